// How the batch tool fails: every output is written completely or not at all, a
// run that wrote nothing exits non-zero with a message naming the file, and no
// destination, however unusable, ends in an abort.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp932.h"
#include "cli_fixture.h"
#include "formats/native_file.h"
#include "model/survey.h"
#include "synthetic/synthetic_survey.h"
#include "scratch_dir.h"

namespace kawax {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

const std::string kSample = std::string(KAWAX_SAMPLES) + "/sample.csv";

// Every entry of `folder` and below, relative and sorted, hidden ones included:
// what a run left on disk.
std::string Listing(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    names.push_back(it->path().lexically_relative(folder).string());
  }
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& n : names) text += n + " ";
  return text;
}

class FailureCli : public testing::CliFixture {
 protected:
  // The work folder of a case, beside the fixture's stdout.txt and stderr.txt.
  std::string work() const { return dir.File("work"); }
};

// Destinations that cannot be used: a message naming the destination, exit 1, and
// nothing written anywhere (no partial folder, no temporary file, no table
// without its chart).
TEST_F(FailureCli, DestinationsThatCannotBeUsed) {
  const std::string w = work();
  std::string deep = w;  // over PATH_MAX, each component allowed
  for (int i = 0; i < 25; ++i) deep += "/" + std::string(200, 'b');
  struct Case {
    std::string args;
    std::string named;  // in the message
  };
  std::vector<Case> cases = {
      {"export-folder -o " + w + "/" + std::string(300, 'a'), w + "/aaa"},
      {"export-folder -o " + deep, w + "/bbb"},
      {"export-folder -o " + w + "/loop", w + "/loop: "},
      {"export-folder -o " + w + "/loop/sections", w + "/loop/sections: "},
      {"export-folder -o " + w + "/table.txt", w + "/table.txt: "},
      // The changed survey cannot be saved: no result list either.
      {"check -o " + w + "/new.txt --save " + w + "/missing/s.csv", w + "/missing/s.csv: "},
      // Files of the folder that cannot be read: no survey of the others.
      {"import-folder -o " + w + "/new.csv " + dir.File("broken"), dir.File("broken/b.csv:")},
  };
#ifdef KAWAX_HAVE_PLOT
  // A chart that cannot be written: the table is not written either (charts only
  // where the batch tool is built with the drawing library).
  const std::string flow = "nonuniform --kp 0.2 --level 10 --q 300 ";
  cases.push_back(
      {flow + "-o " + w + "/new.txt --chart " + w + "/missing/c.png", w + "/missing/c.png: "});
  cases.push_back(
      {flow + "-o " + w + "/missing/t.txt --chart " + w + "/c.svg", w + "/missing/t.txt: "});
  cases.push_back({"compare --with " + kSample + " -o " + w + "/new.txt --chart " + w +
                       "/c.png --volume-chart " + w + "/missing/v.png",
                   w + "/missing/v.png: "});
#endif
  fs::create_directories(w);
  fs::create_symlink("loop", w + "/loop");
  dir.Write("work/table.txt", "old");
  ASSERT_EQ(Run("export-folder -o " + dir.File("broken") + " " + kSample), 0) << err;
  dir.Write("broken/b.csv", "1.0,0,0,0,0,0,2,0,0,0,0,0,0\r\n1,0,0\r\n");
  const std::string before = Listing(w);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const bool survey = c.args.rfind("import-folder", 0) != 0;
    EXPECT_EQ(Run(c.args + (survey ? " " + kSample : "")), 1);
    EXPECT_NE(err.find(c.named), std::string::npos) << err;
    EXPECT_EQ(Listing(w), before);
  }
  EXPECT_EQ(ScratchDir::Read(w + "/table.txt"), "old");
}

// A folder without search permission, as an ordinary user meets it (the superuser
// passes any permission, so as root the tool runs as nobody).
TEST_F(FailureCli, FolderWithoutSearchPermission) {
  const std::string locked = dir.File("locked");
  fs::create_directories(locked + "/in");
  ::chmod(locked.c_str(), 0700);
  ::chmod(dir.File("").c_str(), 0755);
  const std::string as_user = ::geteuid() == 0 ? "--reuid=65534 --regid=65534 --clear-groups " : "";
  if (!as_user.empty() && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv";
  const std::string command = std::string(as_user.empty() ? "" : "/usr/bin/setpriv ") + as_user;
  const int status = std::system((command + KAWAX_CLI + " export-folder -o " + locked +
                                  "/in/sections " + kSample + " 2>" + dir.File("stderr.txt"))
                                     .c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ScratchDir::Read(dir.File("stderr.txt")).find(locked + "/in/sections: "), 0u);
  EXPECT_EQ(Listing(locked), "in ");
}

// Standard output that cannot take the result (a full disk): a message and exit 1,
// whether the result fits stdio's buffer or not, and whatever way it is written.
TEST_F(FailureCli, StandardOutputThatCannotBeWritten) {
  for (const std::string& args : {
           "deepest " + kSample,                                 // a few hundred bytes of UTF-8
           "deepest -o - " + kSample,                            // the same as cp932
           "save -o - " + kSample,                               // larger than stdio's buffer
           "nonuniform --kp 0.2 --level 10 --q 300 " + kSample,  // with the charts' writer
           std::string("--help"),
       }) {
    SCOPED_TRACE(args);
    EXPECT_EQ(RunWithOutput(args, "/dev/full"), 1);
    EXPECT_NE(err.find(Cp932ToUtf8("標準出力に書き込めません。")), std::string::npos) << err;
  }
}

// An import-folder output among the files it reads is refused before anything is
// read, whether it names one of them, a new file there, or reaches there through a
// link; the files stay as they were.
TEST_F(FailureCli, OutputsOverInputs) {
  const std::string folder = dir.File("sections");
  ASSERT_EQ(Run("export-folder -o " + folder + " " + kSample), 0) << err;
  fs::create_symlink(folder, dir.File("link"));
  fs::create_symlink(folder + "/0.200k.csv", dir.File("file-link.csv"));
  const std::string one = ScratchDir::Read(folder + "/0.200k.csv");
  const std::string before = Listing(folder);
  for (const std::string& out : {folder + "/0.200k.csv", folder + "/survey.csv",
                                 dir.File("link/survey.csv"), dir.File("file-link.csv")}) {
    SCOPED_TRACE(out);
    EXPECT_EQ(Run("import-folder -o " + out + " " + folder), 1);
    EXPECT_EQ(err.find(out + ": "), 0u) << err;
    EXPECT_EQ(Listing(folder), before);
    EXPECT_EQ(ScratchDir::Read(folder + "/0.200k.csv"), one);
  }
  // Beside the folder is where the survey goes.
  EXPECT_EQ(Run("import-folder -o " + dir.File("survey.csv") + " " + folder), 0) << err;
}

// Values no survey has: stakes beyond any zone, stakes of no KP of the survey, and
// height corrections of kilometres or given twice. Refused with a message naming
// the file (and line) or the option; nothing written.
TEST_F(FailureCli, ValuesOutOfRange) {
  const std::string out = dir.File("out");
  const std::string far =
      dir.Write("far.csv", "EPSG,6677\r\n0.0,0,0,10,10\r\n0.2,0,0,10,9999999\r\n");
  const std::string other = dir.Write("other.csv", "EPSG,6677\r\n99.0,0,0,10,10\r\n");
  const struct {
    std::string args;
    int status;
    std::string message;  // its start
  } cases[] = {
      {"export-riv --stakes " + far, 1, far + ":3: "},
      {"export-geojson --stakes " + far, 1, far + ":3: "},
      {"export-riv --stakes " + other, 1, other + ": "},
      {"export-geojson --stakes " + other, 1, other + ": "},
      {"compare --with " + kSample + " --offset " + kSample + "=1e7", 2,
       "kawax-cli: option '--offset' needs a height within"},
      {"compare --with " + kSample + " --offset " + kSample + "=-10000.5", 2,
       "kawax-cli: option '--offset' needs a height within"},
      {"compare --with " + kSample + " --offset " + kSample + "=1 --offset " + kSample + "=1", 2,
       "kawax-cli: option '--offset' gives"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Run(c.args + " -o " + out + " " + kSample), c.status);
    EXPECT_EQ(err.find(c.message), 0u) << err;
    EXPECT_FALSE(fs::exists(out));
  }
  // The largest correction is taken.
  EXPECT_EQ(Run("compare --with " + kSample + " --offset " + kSample + "=-10000 -o " + out + " " +
                kSample),
            0)
      << err;
}

// A map file that cannot be written whole (a file size limit, as a full disk) fails
// with a message naming it and leaves nothing, though the GeoJSON goes to its file
// as GDAL writes it, whose own writes report no failure.
TEST_F(FailureCli, MapFileCutShortIsAFailure) {
  std::string stakes = "EPSG,6677\r\n";
  for (int i = 0; i <= 30; ++i) {
    stakes += std::to_string(i * 0.2) + "," + std::to_string(-10000 + 200 * i) + ",19940," +
              std::to_string(-10000 + 200 * i) + ",20060\r\n";
  }
  const std::string stake_file = dir.Write("stakes.csv", stakes);
  const std::string w = work();
  const std::string err_path = dir.File("stderr.txt");
  for (const char* name : {"g.geojson", "g.gpkg"}) {
    SCOPED_TRACE(name);
    fs::create_directories(w);
    const std::string out = w + "/" + name;
    std::string cli = KAWAX_CLI, command = "export-geojson", points = "--points",
                stakes_option = "--stakes", o = "-o", sample = kSample;
    std::string out_arg = out, stake_arg = stake_file;
    char* argv[] = {cli.data(),           command.data(),   points.data(),
                    stakes_option.data(), stake_arg.data(), o.data(),
                    out_arg.data(),       sample.data(),    nullptr};
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(err, STDERR_FILENO);
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG
      const struct rlimit limit = {64 << 10, 64 << 10};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::execv(argv[0], argv);
      ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ScratchDir::Read(err_path).find(out + ": "), 0u) << ScratchDir::Read(err_path);
    EXPECT_EQ(Listing(w), "");
    fs::remove_all(w);
  }
}

#ifdef KAWAX_HAVE_PLOT
// The commands that draw, write a map file or save the full-capacity survey under
// an address-space limit, in a child process: each either succeeds with all its
// outputs or says "メモリが足りません" with exit 1 and leaves nothing behind. It
// never aborts (Qt's PDF engine cannot throw through its frames), crashes (fontconfig
// when an allocation fails while it reads its configuration) or hangs (Qt's raster
// engine waiting for a pool thread that could not start). The limits fall where each
// of those happened: below the drawing module's libraries, in fontconfig, at the
// pool's threads, and where the drawing fits.
TEST_F(FailureCli, DrawingUnderAMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs the whole address space";
#endif
  const auto survey = MakeSurvey();
  synthetic::MakeFullSurvey(*survey);
  std::string error;
  const std::string full = dir.File("full.csv");
  ASSERT_TRUE(SaveNativeFile(full, *survey, error)) << error;
  std::string stakes = "EPSG,6677\r\n";
  for (int s = 1; s <= survey->section_count; ++s) {
    stakes += std::to_string(survey->section(s).header.kp) + "," +
              std::to_string(-50000 + 200 * s) + ",0," + std::to_string(-50000 + 200 * s) +
              ",100\r\n";
  }
  const std::string stake_file = dir.Write("stakes.csv", stakes);
  const std::string w = work();
  fs::create_directories(w);
  const std::string flow = "--kp 0.2 --level 10 --q 300 -o " + w + "/t.txt --chart ";
  const struct {
    std::string args;
    std::vector<std::string> outputs;
  } cases[] = {
      {"print -o " + w + "/p.pdf", {"p.pdf"}},
      {"profile -o " + w + "/p.pdf", {"p.pdf"}},
      {"profile -o " + w + "/p.png", {"p.png"}},
      {"profile -o " + w + "/p.svg", {"p.svg"}},
      {"nonuniform " + flow + w + "/c.png", {"c.png", "t.txt"}},
      {"quasi2d " + flow + w + "/c.pdf", {"c.pdf", "t.txt"}},
      {"export-geojson --points --stakes " + stake_file + " -o " + w + "/g.geojson", {"g.geojson"}},
      {"save -o " + w + "/s.csv", {"s.csv"}},
  };
  const std::string err_path = dir.File("stderr.txt");
  for (const rlim_t megabytes : {64, 84, 104, 140}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.args + " under " + std::to_string(megabytes) + " MB");
      std::vector<std::string> words = {KAWAX_CLI};
      std::istringstream split(c.args + " " + full);
      for (std::string word; split >> word;) words.push_back(word);
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, STDERR_FILENO);
        const struct rlimit no_core = {0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        const struct rlimit limit = {megabytes << 20, megabytes << 20};
        ::setrlimit(RLIMIT_AS, &limit);
        // Only a guard against a hang, far beyond any run on a loaded machine.
        ::alarm(120);
        ::execv(argv[0], argv.data());
        ::_exit(127);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
      const std::string message = ScratchDir::Read(err_path);
      std::string expected;
      if (WEXITSTATUS(status) == 1) {
        EXPECT_NE(message.find(Cp932ToUtf8("メモリが足りません")), std::string::npos) << message;
      } else {
        EXPECT_EQ(WEXITSTATUS(status), 0) << message;
        for (const std::string& o : c.outputs) expected += o + " ";
      }
      EXPECT_EQ(Listing(w), expected);
      fs::remove_all(w);
      fs::create_directories(w);
    }
  }
}
#endif

}  // namespace
}  // namespace kawax
