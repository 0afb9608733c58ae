#include "base/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/cp932.h"

namespace kawax {
namespace {

// Error texts are cp932 like every message the core shows; file names are UTF-8.
std::string FileError(const std::string& path, const char* what, int err) {
  return Utf8ToCp932(path) + ": " + what + " (" + std::strerror(err) + ")";
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = FileError(path, "ファイルを開けません。", errno);
    return false;
  }
  bytes.clear();
  // Growing the string chunk by chunk costs twenty times the read itself on a large
  // survey (every growth copies and faults in fresh pages); the overlay refresh reads
  // up to nine files at each step to another section.
  struct stat file_stat;
  if (fstat(fileno(f), &file_stat) == 0 && file_stat.st_size > 0) {
    bytes.reserve(static_cast<size_t>(file_stat.st_size));
  }
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) {
    error = FileError(path, "ファイルを読み込めません。", err);
    return false;
  }
  return true;
}

bool SaveFileSafely(const std::string& path, std::string_view bytes, std::string& error) {
  std::string temp = path + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = FileError(path, "ファイルを作成できません。", errno);
    return false;
  }
  // mkstemp creates the file readable by its owner only; give it the mode the old
  // file had, or the mode a new file would get.
  struct stat old_stat;
  mode_t mode;
  if (stat(path.c_str(), &old_stat) == 0) {
    mode = old_stat.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);

  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t w = write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      close(fd);
      unlink(temp.c_str());
      error = FileError(path, "ファイルに書き込めません。", err);
      return false;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  if (fsync(fd) != 0 || close(fd) != 0) {
    int err = errno;
    unlink(temp.c_str());
    error = FileError(path, "ファイルに書き込めません。", err);
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    unlink(temp.c_str());
    error = FileError(path, "ファイルを保存できません。", err);
    return false;
  }
  return true;
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  lines.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace kawax
