// The operating-system side of reading and saving files, for Linux and the other
// POSIX systems. Everything else of the core is plain standard C++.
#include <dirent.h>
#include <dlfcn.h>
#include <locale.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/folder.h"
#include "base/platform.h"
#include "base/printf.h"

namespace kawax {
namespace platform {
namespace {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Switches this thread to the C locale for one call and back again.
class CLocaleScope {
 public:
  CLocaleScope() : previous_(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

int FormatInCLocale(char* buffer, size_t size, const char* format, va_list args) {
  CLocaleScope c_locale;
  return std::vsnprintf(buffer, size, format, args);
}

int ScanInCLocale(const char* text, const char* format, va_list args) {
  CLocaleScope c_locale;
  return std::vsscanf(text, format, args);
}

void (*after_temporary_created)(const std::string& temp) = nullptr;

std::string ErrorText(int error_number) { return strerror_l(error_number, CLocale()); }

void AdviseLargePages(void* data, size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kLargePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

namespace {

// The folder above the running program's (/usr for /usr/bin/kawax-cli, the build
// folder for build/src/kawax-cli), from the kernel's link to the program.
std::string ProgramPrefix() {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return "..";
  path.resize(static_cast<size_t>(n));
  for (int up = 0; up < 2; ++up) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "..";
    path.resize(slash);
  }
  return path.empty() ? "/" : path;
}

std::string& ModuleFolderOverride() {
  static std::string folder;
  return folder;
}

}  // namespace

// More than the drawing module and Qt's libraries map (about 60 MB).
constexpr size_t kModuleRoom = size_t{128} << 20;

void SetModuleFolder(const std::string& folder) { ModuleFolderOverride() = folder; }

void* LoadModuleEntry(const char* name, const char* entry, std::string& path, std::string& detail) {
  const std::string& folder = ModuleFolderOverride();
  path = (folder.empty() ? ProgramPrefix() + "/" + kModuleFolder : folder) + "/" + name;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* found = module ? dlsym(module, entry) : nullptr;
  if (!found) {
    const char* reason = dlerror();
    detail = reason ? reason : "";
    // The modules and the libraries they pull in map tens (GDAL's hundreds) of
    // megabytes: under a memory limit the loader fails to map one of them.
    if (!module && (detail.find("failed to map segment") != std::string::npos ||
                    detail.find("Cannot allocate memory") != std::string::npos ||
                    !HasAddressSpace(kModuleRoom))) {
      throw std::bad_alloc();
    }
  }
  return found;
}

bool HasAddressSpace(size_t bytes) {
  // An inaccessible mapping takes address space without memory; the limit counts it.
  void* room = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) return false;
  munmap(room, bytes);
  return true;
}

}  // namespace platform

namespace {

// Owns a file descriptor: every path out of a function closes it.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Hands the descriptor over; this one closes nothing.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now and returns close's errno (0 when it succeeded).
  int Close() {
    if (fd_ < 0) return 0;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int OpenNoInterrupt(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Writes everything; returns 0 or the errno of the failing write.
int WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, p, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += written;
    left -= static_cast<size_t>(written);
  }
  return 0;
}

// `folder`/`name`, built in one string (these paths are made in loops).
std::string InFolder(const std::string& folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path += folder;
  path += '/';
  path += name;
  return path;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path finally names: symbolic links followed, each relative link read
// from the folder that holds it. The result may not exist (a dangling link).
// Returns 0 or an errno (ELOOP for a cycle).
int FollowLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) return errno;
    link.resize(static_cast<size_t>(n));
    target = (link.front() == '/') ? link : InFolder(FolderOf(target), link);
  }
  return ELOOP;
}

// Temporary names: "." + the start of the target's name + ".kawax-" + a hash of the
// whole name + "-" + six random letters + ".tmp". The visible start tells the user
// what the file was for; the hash ties it to its target however long the name, so
// that the next save of the same target finds the ones an interrupted save left.
constexpr size_t kVisibleNameBytes = 48;

std::string TemporaryPrefix(const std::string& name) {
  size_t visible = std::min(name.size(), kVisibleNameBytes);
  // Never cut a UTF-8 character in two.
  while (visible > 0 && visible < name.size() &&
         (static_cast<unsigned char>(name[visible]) & 0xC0) == 0x80) {
    --visible;
  }
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return "." + name.substr(0, visible) + Format(".kawax-%08x-", hash);
}

constexpr size_t kRandomLetters = 6;
constexpr const char* kTemporarySuffix = ".tmp";

std::string RandomLetters() {
  static std::atomic<std::uint64_t> counter{0};
  struct timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  std::uint64_t x = (static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull +
                     static_cast<std::uint64_t>(now.tv_nsec)) ^
                    (static_cast<std::uint64_t>(::getpid()) << 32) ^
                    (++counter * 0x9E3779B97F4A7C15ull);
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string letters;
  for (size_t i = 0; i < kRandomLetters; ++i) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    letters += kLetters[x % (sizeof kLetters - 1)];
  }
  return letters;
}

// A save holds an exclusive lock on its temporary file until it is renamed; a
// temporary file of the same target that nobody holds is what an interrupted save
// (killed, power cut) left behind.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const size_t length =
      prefix.size() + kRandomLetters + std::char_traits<char>::length(kTemporarySuffix);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() != length || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(length - 4, 4, kTemporarySuffix) != 0) {
      continue;
    }
    const std::string path = InFolder(folder, name);
    Descriptor fd(OpenNoInterrupt(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    struct stat st;
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;  // a save in progress
    // Only the file locked: its save may have renamed it away meanwhile.
    struct stat named;
    if (::lstat(path.c_str(), &named) == 0 && named.st_dev == st.st_dev &&
        named.st_ino == st.st_ino) {
      ::unlink(path.c_str());
    }
  }
  ::closedir(dir);
}

// Devices, FIFOs and the like are written in place: renaming a file over them would
// replace the device node instead of writing to it.
bool WriteSpecialFile(const std::string& path, const std::string& target, std::string_view bytes,
                      std::string& error) {
  Descriptor fd(OpenNoInterrupt(target.c_str(), O_WRONLY | O_NOCTTY));
  if (!fd.valid()) {
    error = DescribeFileError(path, "ファイルを開けません。", errno);
    return false;
  }
  int err = WriteAll(fd.get(), bytes);
  if (err == 0) err = fd.Close();
  if (err != 0) {
    error = DescribeFileError(path, "ファイルに書き込めません。", err);
    return false;
  }
  return true;
}

bool MarkedReadOnly(const std::string& target, const struct stat& st) {
  // The write bits too, not only access(): the superuser may write anything, yet a
  // file marked read-only is not one the user meant to overwrite.
  return (st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0;
}

// Reads a file into a std::string or a ByteBuffer.
template <typename Bytes>
bool ReadFileInto(const std::string& path, Bytes& bytes, std::string& error) {
  Descriptor fd(OpenNoInterrupt(path.c_str(), O_RDONLY));
  if (!fd.valid()) {
    error = DescribeFileError(path, "ファイルを開けません。", errno);
    return false;
  }
  bytes.clear();
  // The bytes are read straight into the buffer, sized once from the file's size:
  // growing it chunk by chunk, or reading through a buffer, copies a large survey
  // again and faults in fresh pages for each copy (the overlay refresh reads up to
  // nine files at each step to another section).
  struct stat st;
  if (::fstat(fd.get(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      error = DescribeFileError(path, "ファイルを読み込めません。", EISDIR);
      return false;
    }
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
      bytes.reserve(static_cast<size_t>(st.st_size));
      platform::AdviseLargePages(bytes.data(), bytes.capacity());
      bytes.resize(static_cast<size_t>(st.st_size));
    }
  }
  size_t filled = 0;
  char probe[65536];  // past the expected size: the end of the file, or more bytes
  for (;;) {
    const bool room = filled < bytes.size();
    char* into = room ? bytes.data() + filled : probe;
    const size_t wanted = room ? bytes.size() - filled : sizeof probe;
    const ssize_t n = ::read(fd.get(), into, wanted);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      bytes.clear();
      error = DescribeFileError(path, "ファイルを読み込めません。", errno);
      return false;
    }
    if (room) {
      filled += static_cast<size_t>(n);
    } else {
      bytes.append(probe, static_cast<size_t>(n));  // the file grew, or is not a regular file
      filled = bytes.size();
    }
  }
  bytes.resize(filled);  // the file shrank while it was read
  return true;
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error) {
  return ReadFileInto(path, bytes, error);
}

bool ReadFileBytes(const std::string& path, ByteBuffer& bytes, std::string& error) {
  return ReadFileInto(path, bytes, error);
}

bool IsReadOnlyFile(const std::string& path) {
  std::string target;
  if (FollowLinks(path, target) != 0) return false;
  struct stat st;
  return ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && MarkedReadOnly(target, st);
}

// What a prepared save holds until its commit: the temporary file (locked, bytes
// flushed) for a regular file, else the bytes to write into the special file or to
// standard output.
struct PreparedSave::State {
  enum class Kind { kReplace, kSpecial, kStandardOutput };
  Kind kind = Kind::kReplace;
  std::string path;    // as the user named it, for messages
  std::string target;  // the file finally named, links followed
  std::string temp;    // the temporary file (kReplace)
  int fd = -1;         // its descriptor, holding the lock
  std::string_view bytes;
  std::string owned_bytes;  // a streamed save's bytes for a special file

  ~State() {
    if (fd >= 0) {
      ::unlink(temp.c_str());
      ::close(fd);
    }
  }
};

PreparedSave::PreparedSave() = default;
PreparedSave::~PreparedSave() = default;
PreparedSave::PreparedSave(PreparedSave&&) noexcept = default;
PreparedSave& PreparedSave::operator=(PreparedSave&&) noexcept = default;

namespace {

// Locks the fresh temporary file and makes sure its name still leads to it. Between
// the open and the lock another save of the same target may take the file for one
// an interrupted save left and remove it; the lock waits out that save's brief hold,
// and the name tells whether it removed the file. False when it did: the caller
// starts again with a new name.
bool LockedUnderItsName(int fd, const std::string& temp) {
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  // A file system without locks: no save can take the file for a stale one either.
  struct stat held, named;
  if (::fstat(fd, &held) != 0) return true;
  if (::lstat(temp.c_str(), &named) != 0) return errno != ENOENT;
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

namespace {

// What PrepareSave does before the bytes: the target checked and, for a regular
// file, its locked temporary file made with the old file's mode. False with
// `error`; `state` then owns nothing to remove.
bool PrepareTarget(const std::string& path, std::unique_ptr<PreparedSave::State>& state,
                   std::string& error, const SaveOptions& options) {
  state = std::make_unique<PreparedSave::State>();
  state->path = path;
  std::string& target = state->target;
  if (const int err = FollowLinks(path, target); err != 0) {
    error = DescribeFileError(path, "ファイルを保存できません。", err);
    return false;
  }
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (S_ISDIR(old.st_mode)) {
      error = DescribeFileError(path, "ファイルを保存できません。", EISDIR);
      return false;
    }
    if (!S_ISREG(old.st_mode)) {
      state->kind = PreparedSave::State::Kind::kSpecial;
      return true;
    }
    if (!options.overwrite_read_only && MarkedReadOnly(target, old)) {
      error = Utf8ToCp932(path) + ": 読み取り専用のファイルのため保存できません。";
      return false;
    }
  }

  const std::string folder = FolderOf(target);
  const std::string prefix = TemporaryPrefix(NameOf(target));
  RemoveStaleTemporaries(folder, prefix);

  // O_EXCL with a fresh random name: never another file's. The mode 0666 goes
  // through the umask as for any new file; the old file's mode replaces it below.
  std::string& temp = state->temp;
  Descriptor fd;
  for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
    temp = InFolder(folder, prefix);
    temp += RandomLetters();
    temp += kTemporarySuffix;
    fd.Reset(OpenNoInterrupt(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
    if (!fd.valid()) {
      if (errno != EEXIST) break;
      continue;
    }
    if (platform::after_temporary_created) platform::after_temporary_created(temp);
    if (!LockedUnderItsName(fd.get(), temp)) fd.Reset(-1);
  }
  if (!fd.valid()) {
    error = DescribeFileError(path, "ファイルを作成できません。", errno);
    return false;
  }
  // From here the state removes the temporary file on every way out but the commit.
  state->fd = fd.Release();

  if (exists) {
    ::fchmod(state->fd, old.st_mode & 07777);
    // Keep the owner as well where the system lets us (the superuser saving a
    // user's file); an ordinary user can only keep their own.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(state->fd, old.st_uid, old.st_gid);
    }
  }
  return true;
}

}  // namespace

bool PrepareSave(const std::string& path, std::string_view bytes, PreparedSave& save,
                 std::string& error, const SaveOptions& options) {
  save = PreparedSave();
  std::unique_ptr<PreparedSave::State> state;
  if (!PrepareTarget(path, state, error, options)) return false;
  state->bytes = bytes;
  if (state->kind == PreparedSave::State::Kind::kReplace) {
    int err = WriteAll(state->fd, bytes);
    if (err == 0 && ::fsync(state->fd) != 0) err = errno;
    if (err != 0) {
      error = DescribeFileError(path, "ファイルに書き込めません。", err);
      return false;
    }
  }
  save.state_ = std::move(state);
  return true;
}

bool PrepareStreamedSave(
    const std::string& path,
    const std::function<bool(const ByteSink& sink, std::string& error)>& produce,
    PreparedSave& save, std::string& error, const SaveOptions& options) {
  save = PreparedSave();
  std::unique_ptr<PreparedSave::State> state;
  if (!PrepareTarget(path, state, error, options)) return false;
  PreparedSave::State& s = *state;
  // The pieces are gathered into writes of a megabyte: a writer may hand over a
  // few bytes at a time. A special file gets the whole at the commit.
  constexpr size_t kWriteSize = size_t{1} << 20;
  std::string& pending = s.owned_bytes;
  int err = 0;
  const bool replace = s.kind == PreparedSave::State::Kind::kReplace;
  const ByteSink sink = [&](std::string_view piece) {
    if (err != 0) return false;
    pending.append(piece);
    if (replace && pending.size() >= kWriteSize) {
      err = WriteAll(s.fd, pending);
      pending.clear();
    }
    return err == 0;
  };
  std::string produced_error;
  const bool produced = produce(sink, produced_error);
  if (replace && err == 0) {
    err = WriteAll(s.fd, pending);
    pending.clear();
    if (err == 0 && ::fsync(s.fd) != 0) err = errno;
  }
  if (err != 0) {
    error = DescribeFileError(path, "ファイルに書き込めません。", err);
    return false;
  }
  if (!produced) {
    error = produced_error;
    return false;
  }
  s.bytes = s.owned_bytes;
  save.state_ = std::move(state);
  return true;
}

void PrepareStandardOutput(std::string_view bytes, PreparedSave& save) {
  save = PreparedSave();
  auto state = std::make_unique<PreparedSave::State>();
  state->kind = PreparedSave::State::Kind::kStandardOutput;
  state->path = "-";
  state->bytes = bytes;
  save.state_ = std::move(state);
}

bool PreparedSave::Commit(std::string& error) {
  if (!state_) return true;
  const std::unique_ptr<State> state = std::move(state_);
  switch (state->kind) {
    case State::Kind::kStandardOutput: return WriteStandardOutput(state->bytes, error);
    case State::Kind::kSpecial:
      return WriteSpecialFile(state->path, state->target, state->bytes, error);
    case State::Kind::kReplace: break;
  }
  if (::rename(state->temp.c_str(), state->target.c_str()) != 0) {
    error = DescribeFileError(state->path, "ファイルを保存できません。", errno);
    return false;  // the state removes the temporary file
  }
  ::close(state->fd);
  state->fd = -1;
  // The rename is only durable once the folder is on disk too. Not all file systems
  // can flush a folder; the file is saved either way.
  Descriptor dir(OpenNoInterrupt(FolderOf(state->target).c_str(), O_RDONLY | O_DIRECTORY));
  if (dir.valid()) ::fsync(dir.get());
  return true;
}

bool SaveFileSafely(const std::string& path, std::string_view bytes, std::string& error,
                    const SaveOptions& options) {
  PreparedSave save;
  return PrepareSave(path, bytes, save, error, options) && save.Commit(error);
}

int MakeTemporaryFolderBeside(const std::string& path, std::string& temp, int& held) {
  const std::string folder = FolderOf(path);
  const std::string prefix = TemporaryPrefix(NameOf(path));
  // A temporary folder of the same target that nobody holds locked is what an
  // interrupted write (killed, power cut) left behind.
  if (DIR* dir = ::opendir(folder.c_str())) {
    std::vector<std::string> left;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.size() == prefix.size() + kRandomLetters &&
          name.compare(0, prefix.size(), prefix) == 0) {
        left.push_back(InFolder(folder, name));
      }
    }
    ::closedir(dir);
    for (const std::string& name : left) {
      Descriptor fd(OpenNoInterrupt(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
      if (!fd.valid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
      std::error_code ignored;
      std::filesystem::remove_all(name, ignored);
    }
  }
  // mkdir rather than mkdtemp: the folder gets the mode a new folder gets (the umask
  // applied), which it keeps once renamed into place. Locked at once, and checked
  // as the temporary files of a save are (LockedUnderItsName).
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = InFolder(folder, prefix);
    name += RandomLetters();
    if (::mkdir(name.c_str(), 0777) != 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    Descriptor fd(OpenNoInterrupt(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    if (!fd.valid()) return errno;
    if (!LockedUnderItsName(fd.get(), name)) continue;
    temp = name;
    held = fd.Release();
    return 0;
  }
  return EEXIST;
}

void ReleaseTemporaryFolder(int held) {
  if (held >= 0) ::close(held);
}

bool WriteStandardOutput(std::string_view bytes, std::string& error) {
  // What the C library holds goes first, and its failure is this output's failure.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    error = DescribeFileError("-", "標準出力に書き込めません。", errno);
    return false;
  }
  if (const int err = WriteAll(STDOUT_FILENO, bytes); err != 0) {
    error = DescribeFileError("-", "標準出力に書き込めません。", err);
    return false;
  }
  return true;
}

}  // namespace kawax
