#pragma once
// Whole-file reading and safe writing. Every writer of the program saves through
// SaveFileSafely: the bytes go to a temporary file beside the target, which replaces
// the target only once everything was written, so a failed save leaves the old file.
//
// The functions that call the operating system (reading, saving, the read-only test
// and standard output) are implemented in one file per system, platform_posix.cpp
// for Linux; a port implements them in one new file.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kawax {

// Reads the file's bytes. On failure returns false with `error` naming the file.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);

// Bytes whose memory is not zeroed before it is filled: a string sized for a
// 12 MB survey is zeroed first, only for the read to overwrite every byte.
class ByteBuffer {
 public:
  char* data() { return data_.get(); }
  const char* data() const { return data_.get(); }
  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  std::string_view view() const { return {data_.get(), size_}; }

  void clear() { size_ = 0; }
  // Room for `n` bytes, the present ones kept.
  void reserve(size_t n) {
    if (n > capacity_) Grow(n);
  }
  // The size `n`; bytes beyond the old size are left as they are, not zeroed.
  void resize(size_t n) {
    reserve(n);
    size_ = n;
  }
  void append(const char* bytes, size_t n);

 private:
  void Grow(size_t n);

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// The same into such a buffer.
bool ReadFileBytes(const std::string& path, ByteBuffer& bytes, std::string& error);

struct SaveOptions {
  // Replace a file the user may not write (the desktop program asks first).
  bool overwrite_read_only = false;
};

// Writes `bytes` to `path`, which keeps being what it is:
// - a symbolic link stays a link and the file it points to gets the bytes (a
//   dangling link gets its target created);
// - a device, FIFO or other special file is written directly, never replaced;
// - a regular file is replaced through a temporary file beside it ("." + name +
//   ".kawax-…", short whatever the name's length), flushed to disk and renamed over
//   it, keeping its mode; the folder is flushed after the rename. A temporary file
//   left by an interrupted save of the same target is removed;
// - a read-only file is refused unless `options` say otherwise; a directory is
//   refused.
// On failure returns false with `error` naming the file and the reason; the old
// file stays as it was and no temporary file is left.
bool SaveFileSafely(const std::string& path, std::string_view bytes, std::string& error,
                    const SaveOptions& options = {});

// A save in two steps, for a command whose outputs are written all or none:
// PrepareSave does what SaveFileSafely does up to the rename (the bytes flushed to
// a locked temporary file beside the target; a special file is only checked), and
// Commit renames the temporary file into place (writes the special file). A
// prepared save dropped without its commit removes its temporary file. The bytes
// must stay alive until the commit.
// Takes the bytes of a file piece by piece; false once they could not be written.
using ByteSink = std::function<bool(std::string_view piece)>;

class PreparedSave {
 public:
  PreparedSave();
  ~PreparedSave();
  PreparedSave(PreparedSave&&) noexcept;
  PreparedSave& operator=(PreparedSave&&) noexcept;

  // False with `error` naming the file; the target is unchanged in either case
  // but that of a special file written half-way.
  bool Commit(std::string& error);

  struct State;

 private:
  friend bool PrepareSave(const std::string&, std::string_view, PreparedSave&, std::string&,
                          const SaveOptions&);
  friend void PrepareStandardOutput(std::string_view, PreparedSave&);
  friend bool PrepareStreamedSave(const std::string&,
                                  const std::function<bool(const ByteSink&, std::string&)>&,
                                  PreparedSave&, std::string&, const SaveOptions&);
  std::unique_ptr<State> state_;
};

bool PrepareSave(const std::string& path, std::string_view bytes, PreparedSave& save,
                 std::string& error, const SaveOptions& options = {});

// PrepareSave for a file too large to hold in memory: `produce` hands its bytes to
// the sink it is given, which writes them to the temporary file (a special file
// gets them at the commit). False with `error` naming the file when the file could
// not be made or written, or when `produce` fails (its own `error` kept).
bool PrepareStreamedSave(
    const std::string& path,
    const std::function<bool(const ByteSink& sink, std::string& error)>& produce,
    PreparedSave& save, std::string& error, const SaveOptions& options = {});
// Standard output, written at the commit.
void PrepareStandardOutput(std::string_view bytes, PreparedSave& save);

// A batch output: "-" is standard output, any other path a file saved safely.
struct OutputFile {
  std::string path;
  std::string_view bytes;
};

// Writes several outputs of one command all or none: every file is written to its
// temporary file before the first is renamed into place, so a failure (a folder
// that cannot be written, a full disk) leaves every target as it was.
bool WriteOutputFiles(const std::vector<OutputFile>& files, std::string& error);

// True when `path` (its link target for a link) is an existing file that the user
// may not write, or that is marked read-only: SaveFileSafely refuses it by default.
bool IsReadOnlyFile(const std::string& path);

// Writes `bytes` unchanged to standard output (the batch tool's "-o -").
bool WriteStandardOutput(std::string_view bytes, std::string& error);

// Writes a batch output: "-" is standard output, any other path is saved safely.
bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error);

// "path: what (why)" in cp932, `why` from the system's error number.
std::string DescribeFileError(const std::string& path, const char* what, int error_number);

// Splits a text into lines at LF, dropping the CR of each CR LF. A last line
// without a line end counts; a line end at the very end adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view bytes);

}  // namespace kawax
