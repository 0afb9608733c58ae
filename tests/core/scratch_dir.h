#pragma once
// A fresh directory under the system's temporary directory for tests that write
// files, removed with everything in it when the test ends.
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "base/file_bytes.h"

namespace kawax::testing {

class ScratchDir {
 public:
  ScratchDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("kawax-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // The path of `name` inside the directory.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  // Writes `bytes` to `name` and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = File(name);
    std::string error;
    if (!SaveFileSafely(path, bytes, error)) throw std::runtime_error(error);
    return path;
  }

  static std::string Read(const std::string& path) {
    std::string bytes, error;
    if (!ReadFileBytes(path, bytes, error)) return "<unreadable>";
    return bytes;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace kawax::testing
