#pragma once
// Whole-file reading and safe writing. Every writer of the program saves through
// SaveFileSafely: the bytes go to a temporary file beside the target, which replaces
// the target only once everything was written, so a failed save leaves the old file.
#include <string>
#include <string_view>
#include <vector>

namespace kawax {

// Reads the file's bytes. On failure returns false with `error` naming the file.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);

// Writes `bytes` to `path` through a temporary file and a rename. On failure
// returns false with `error` naming the file and the reason; the old file stays.
bool SaveFileSafely(const std::string& path, std::string_view bytes, std::string& error);

// Splits a text into lines at LF, dropping the CR of each CR LF. A last line
// without a line end counts; a line end at the very end adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view bytes);

}  // namespace kawax
