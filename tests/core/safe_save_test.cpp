// Saving: what happens to the target and its folder for every kind of target a
// user meets, an interrupted save, and descriptors.
//
// The cases run in a child process as an ordinary user (nobody) when the tests run
// as root, as CI does: the superuser may write into a read-only folder, so only an
// ordinary user shows the refusal. As root the child also gets a private mount
// namespace with a tiny RAM file system to fill up; elsewhere that case is skipped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/file_bytes.h"
#include "base/platform.h"

namespace kawax {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr const char* kNew = "new bytes\r\n";

void WriteFile(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
  std::string error;
  if (!SaveFileSafely(path, bytes, error)) throw std::runtime_error(error);
  ::chmod(path.c_str(), mode);
}

std::string ReadOrNone(const std::string& path) {
  std::string bytes, error;
  return ReadFileBytes(path, bytes, error) ? bytes : "<none>";
}

// Every entry below `folder`, relative, sorted; links and FIFOs marked.
std::string Listing(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::string name = it->path().lexically_relative(folder).string();
    if (it->is_symlink()) name += "@";
    else if (it->is_fifo()) name += "|";
    else if (it->is_directory()) name += "/";
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

struct SaveCase {
  const char* name;
  // Prepares the case's folder and returns the path to save to.
  std::function<std::string(const std::string& dir)> setup;
  bool saves;
  const char* checked;  // file (relative, or absolute) whose bytes are checked
  std::string bytes;    // expected there afterwards
  std::string listing;  // the folder afterwards
  mode_t mode = 0;      // of `checked` afterwards, when not 0
  SaveOptions options = {};
  const char* reason = "";  // part of the message of a refusal
};

std::string LongName() { return std::string(251, 'x') + ".csv"; }  // 255 bytes

// clang-format off
std::vector<SaveCase> Cases(const std::string& full_fs) {
  return {
      {"plain", [](const std::string& d) { WriteFile(d + "/s.csv", "old", 0604); return d + "/s.csv"; },
       true, "s.csv", kNew, "s.csv", 0604},
      {"new file (umask 027)", [](const std::string& d) { return d + "/s.csv"; },
       true, "s.csv", kNew, "s.csv", 0640},
      {"longest name", [](const std::string& d) { return d + "/" + LongName(); },
       true, nullptr, kNew, LongName()},
      {"symlink", [](const std::string& d) {
         fs::create_directory(d + "/data");
         WriteFile(d + "/data/real.csv", "old", 0600);
         fs::create_symlink("data/real.csv", d + "/link.csv");
         return d + "/link.csv"; },
       true, "data/real.csv", kNew, "data/ data/real.csv link.csv@", 0600},
      {"dangling symlink", [](const std::string& d) {
         fs::create_symlink("made.csv", d + "/link.csv");
         return d + "/link.csv"; },
       true, "made.csv", kNew, "link.csv@ made.csv"},
      {"read-only file", [](const std::string& d) { WriteFile(d + "/s.csv", "old", 0444); return d + "/s.csv"; },
       false, "s.csv", "old", "s.csv", 0444, {}, "読み取り専用"},
      {"read-only file, overwrite confirmed", [](const std::string& d) {
         WriteFile(d + "/s.csv", "old", 0444); return d + "/s.csv"; },
       true, "s.csv", kNew, "s.csv", 0444, {true}},
      {"read-only folder", [](const std::string& d) {
         fs::create_directory(d + "/ro");
         WriteFile(d + "/ro/s.csv", "old");
         ::chmod((d + "/ro").c_str(), 0555);
         return d + "/ro/s.csv"; },
       false, "ro/s.csv", "old", "ro/ ro/s.csv", 0, {}, "アクセス"},
      {"missing folder", [](const std::string& d) { return d + "/missing/s.csv"; },
       false, "missing/s.csv", "<none>", "", 0, {}, "ありません"},
      {"full file system", [full_fs](const std::string&) {
         WriteFile(full_fs + "/s.csv", "old");
         // Fill every block that is left.
         const int fd = ::open((full_fs + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
         const std::string block(4096, 'f');
         while (::write(fd, block.data(), block.size()) > 0) {}
         ::close(fd);
         return full_fs + "/s.csv"; },
       false, nullptr, "old", "filler s.csv", 0, {}, "空き容量"},
      {"directory in the way", [](const std::string& d) {
         fs::create_directory(d + "/s.csv");
         WriteFile(d + "/s.csv/inner", "inner");
         return d + "/s.csv"; },
       false, "s.csv/inner", "inner", "s.csv/ s.csv/inner", 0, {}, "フォルダー"},
      {"FIFO", [](const std::string& d) { ::mkfifo((d + "/pipe").c_str(), 0600); return d + "/pipe"; },
       true, nullptr, kNew, "pipe|"},
      {"device", [](const std::string&) { return std::string("/dev/full"); },
       false, nullptr, "", "", 0, {}, "空き容量"},
  };
  // clang-format on
}

// Runs every case in fresh folders below `base`; returns one line per mismatch.
std::string RunCases(const std::string& base, const std::string& full_fs) {
  std::ostringstream failures;
  ::umask(027);
  const int descriptors = OpenDescriptors();
  int index = 0;
  for (const SaveCase& c : Cases(full_fs)) {
    const bool on_full_fs = std::string(c.name) == "full file system";
    if (on_full_fs && full_fs.empty()) {
      failures << "skipped: " << c.name << " (needs root for a private RAM file system)\n";
      continue;
    }
    const std::string dir = on_full_fs ? full_fs : base + "/case" + std::to_string(index++);
    fs::create_directory(dir);
    const std::string path = c.setup(dir);

    // A FIFO needs a reader for the writer to get through.
    std::string piped;
    std::thread reader;
    if (std::string(c.name) == "FIFO") {
      reader = std::thread([&] { piped = ReadOrNone(path); });
    }
    std::string error;
    const bool saved = SaveFileSafely(path, kNew, error, c.options);
    if (reader.joinable()) reader.join();

    auto fail = [&](const std::string& what) { failures << c.name << ": " << what << "\n"; };
    if (saved != c.saves) fail(std::string(saved ? "saved" : "refused: ") + error);
    if (!saved && error.find(path) == std::string::npos)
      fail("the message does not name the file: " + error);
    if (!saved && error.find(c.reason) == std::string::npos)
      fail("the message does not say why: " + error);
    const std::string checked =
        c.checked ? (c.checked[0] == '/' ? c.checked : dir + "/" + c.checked) : path;
    if (std::string(c.name) == "device") {
      struct stat st;
      if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) fail("the device was replaced");
    } else {
      const std::string bytes = std::string(c.name) == "FIFO" ? piped : ReadOrNone(checked);
      if (bytes != c.bytes) fail("bytes \"" + bytes + "\"");
      if (Listing(dir) != c.listing) fail("folder holds \"" + Listing(dir) + "\"");
    }
    if (c.mode != 0 && ModeOf(checked) != c.mode) fail("mode " + std::to_string(ModeOf(checked)));
    if (fs::is_symlink(dir + "/link.csv") == false &&
        std::string(c.name).find("symlink") != std::string::npos) {
      fail("the link was replaced");
    }
    ::chmod((dir + "/ro").c_str(), 0755);
  }
  if (OpenDescriptors() != descriptors) failures << "descriptors leaked\n";
  return failures.str();
}

// Gives up root for the cases, after mounting a 16 kB RAM file system to fill.
// Returns the full file system's folder, or "" when it could not be made.
std::string BecomeOrdinaryUser(const std::string& base) {
  if (::geteuid() != 0) return {};
  std::string full_fs = base + "/full";
  fs::create_directory(full_fs);
  if (::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", full_fs.c_str(), "tmpfs", 0, "size=16k,uid=65534,gid=65534,mode=0755") !=
          0) {
    full_fs.clear();
  }
  if (::chown(base.c_str(), kNobody, kNobody) != 0 || ::setgroups(0, nullptr) != 0 ||
      ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
    std::fprintf(stderr, "cannot become an ordinary user\n");
    ::_exit(2);
  }
  return full_fs;
}

TEST(SafeSave, EveryKindOfTarget) {
  char base_template[] = "/tmp/kawax-save-XXXXXX";
  ASSERT_NE(::mkdtemp(base_template), nullptr);
  const std::string base = base_template;
  ::chmod(base.c_str(), 0755);

  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    const std::string full_fs = BecomeOrdinaryUser(base);
    const std::string failures = RunCases(base, full_fs);
    if (::write(report[1], failures.data(), failures.size()) < 0) ::_exit(3);
    ::_exit(0);
  }
  ::close(report[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(report[0], buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(n));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  fs::remove_all(base);

  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << text;
  std::string failures, skipped;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    (line.rfind("skipped: ", 0) == 0 ? skipped : failures) += line + "\n";
  }
  EXPECT_EQ(failures, "");
  if (!skipped.empty()) std::cout << skipped;
}

// A save killed half-way (here by the file-size limit, as kill -9 or a power cut
// would) leaves its temporary file; the next save of the same target removes it,
// and leaves those of other targets alone.
TEST(SafeSave, TheNextSaveRemovesWhatAnInterruptedSaveLeft) {
  char base_template[] = "/tmp/kawax-save-XXXXXX";
  ASSERT_NE(::mkdtemp(base_template), nullptr);
  const std::string dir = base_template;
  WriteFile(dir + "/a.csv", "old a");
  WriteFile(dir + "/b.csv", "old b");

  for (const char* target : {"a.csv", "b.csv"}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_DFL);
      const struct rlimit no_core = {0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);
      const struct rlimit limit = {1000, 1000};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      std::string error;
      SaveFileSafely(dir + "/" + target, std::string(100000, 'n'), error);
      ::_exit(0);  // not reached: the write past the limit kills the process
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  }
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  ASSERT_EQ(left.size(), 4u);
  // Recognisable: hidden, named after the target and the program.
  EXPECT_EQ(left[0].rfind(".a.csv.kawax-", 0), 0u) << left[0];
  EXPECT_EQ(left[1].rfind(".b.csv.kawax-", 0), 0u) << left[1];

  std::string error;
  ASSERT_TRUE(SaveFileSafely(dir + "/a.csv", "new a", error)) << error;
  EXPECT_EQ(Listing(dir), left[1] + " a.csv b.csv");
  EXPECT_EQ(ReadOrNone(dir + "/a.csv"), "new a");
  EXPECT_EQ(ReadOrNone(dir + "/b.csv"), "old b");
  fs::remove_all(dir);
}

// Two saves of one file at once: the second, run in the gap between the first's
// creating its temporary file and locking it, takes that file for one an
// interrupted save left and removes it. The first must notice and carry on under
// a new name rather than fail: both succeed, the file is the last one's whole, and
// no temporary file is left.
std::string g_target;
int g_saves_in_gap = 0;

TEST(SafeSave, TwoSavesOfOneFileAtOnceBothSucceed) {
  char base_template[] = "/tmp/kawax-save-XXXXXX";
  ASSERT_NE(::mkdtemp(base_template), nullptr);
  const std::string dir = base_template;
  g_target = dir + "/s.csv";
  WriteFile(g_target, "old");
  g_saves_in_gap = 0;
  static std::string second_error;
  static bool second_saved = false;
  platform::after_temporary_created = [](const std::string& temp) {
    if (g_saves_in_gap++ > 0) return;  // only the first save's first temporary file
    second_saved = SaveFileSafely(g_target, "second", second_error);
    // The first save's file was taken for a stale one.
    EXPECT_FALSE(fs::exists(temp));
  };
  std::string error;
  const bool first_saved = SaveFileSafely(g_target, "first", error);
  platform::after_temporary_created = nullptr;
  EXPECT_TRUE(second_saved) << second_error;
  EXPECT_TRUE(first_saved) << error;
  EXPECT_GE(g_saves_in_gap, 3);  // the second save's own, and the first's second try
  EXPECT_EQ(ReadOrNone(g_target), "first");
  EXPECT_EQ(Listing(dir), "s.csv");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kawax
