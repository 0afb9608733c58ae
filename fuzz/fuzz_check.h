#pragma once
// What the fuzz targets share: a check that aborts (the fuzzer's crash) with the
// condition it found false, and the way an input carries several files.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// Like assert, but never compiled out: a false invariant is a finding.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

namespace kawax::fuzz {

// The number of lines SplitLines gives for `bytes` (a last line without a line end
// counts, a line end at the very end adds none), counted without building them:
// the targets bound a faulty line's number by it for every input that fails.
inline size_t LineCount(std::string_view bytes) {
  const auto ends = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  return ends + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

// Splits an input into the files it carries, at lines that are exactly `marker`
// ("--supp--", "--flow--"): part 0 is what comes before the first marker. A
// dictionary entry for each marker lets the fuzzer find them.
inline std::vector<std::string_view> SplitAtMarkers(
    std::string_view input, std::initializer_list<std::string_view> markers) {
  std::vector<std::string_view> parts(markers.size() + 1);
  size_t part = 0, start = 0, line = 0;
  while (line <= input.size()) {
    size_t end = input.find('\n', line);
    if (end == std::string_view::npos) end = input.size();
    std::string_view text = input.substr(line, end - line);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    size_t index = 1;
    for (std::string_view marker : markers) {
      if (text == marker && index > part) {
        parts[part] = input.substr(start, line - start);
        part = index;
        start = std::min(end + 1, input.size());
        break;
      }
      ++index;
    }
    line = end + 1;
  }
  parts[part] = input.substr(start);
  return parts;
}

// The path of a file `name` that the code under test must read from disk, in a
// folder of this process's own. The folder is in memory (/dev/shm) where there is
// one: writing a file to disk for every input would cost more than the read under
// test. Files and folder go at a normal exit; a fuzzer that kills the process
// leaves a few bytes behind.
inline std::string ScratchPath(const char* name) {
  struct Folder {
    char path[32] = "/dev/shm/kawax-fuzz-XXXXXX";
    std::vector<std::string> files;
    Folder() {
      if (!::mkdtemp(path)) {
        std::snprintf(path, sizeof path, "%s", "/tmp/kawax-fuzz-XXXXXX");
        if (!::mkdtemp(path)) std::abort();
      }
    }
    ~Folder() {
      for (const std::string& file : files) std::remove(file.c_str());
      ::rmdir(path);
    }
  };
  static Folder folder;
  std::string path = std::string(folder.path) + "/" + name;
  bool known = false;
  for (const std::string& file : folder.files) known = known || file == path;
  if (!known) folder.files.push_back(path);
  return path;
}

}  // namespace kawax::fuzz
