#include "base/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "base/cp932.h"
#include "base/platform.h"

namespace kawax {
namespace {

// The reasons users meet most, in the language of every other message; the
// system's own text (in English, whatever the locale) for the rest.
const char* ReasonText(int error_number) {
  switch (error_number) {
    case ENOENT: return "ファイルまたはフォルダーがありません";
    case EACCES:
    case EPERM: return "アクセスが許可されていません";
    case ENOSPC: return "ディスクの空き容量が足りません";
    case EDQUOT: return "ディスクの使用量の上限を超えています";
    case EROFS: return "書き込みできないディスクです";
    case EISDIR: return "フォルダーです";
    case ENOTDIR: return "パスの途中がフォルダーではありません";
    case ELOOP: return "リンクが循環しています";
    case ENAMETOOLONG: return "名前が長すぎます";
    case EIO: return "入出力エラーです";
    case ENXIO: return "読み取る相手がいません";
    default: return nullptr;
  }
}

}  // namespace

void ByteBuffer::Grow(size_t n) {
  // Grown by half again at least, so that appending piece by piece stays linear.
  const size_t capacity = std::max(n, capacity_ + capacity_ / 2);
  auto grown = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
  data_ = std::move(grown);
  capacity_ = capacity;
}

void ByteBuffer::append(const char* bytes, size_t n) {
  reserve(size_ + n);
  std::memcpy(data_.get() + size_, bytes, n);
  size_ += n;
}

std::string DescribeFileError(const std::string& path, const char* what, int error_number) {
  const char* reason = ReasonText(error_number);
  std::string why;
  if (reason) {
    why = reason;
  } else {
    why = platform::ErrorText(error_number);
  }
  // File names are UTF-8 on disk; messages are cp932 like every text of the core.
  return Utf8ToCp932(path) + ": " + what + " (" + why + ")";
}

bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
  if (path == "-") return WriteStandardOutput(bytes, error);
  return SaveFileSafely(path, bytes, error);
}

bool WriteOutputFiles(const std::vector<OutputFile>& files, std::string& error) {
  std::vector<PreparedSave> saves(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].path == "-") {
      PrepareStandardOutput(files[i].bytes, saves[i]);
    } else if (!PrepareSave(files[i].path, files[i].bytes, saves[i], error)) {
      return false;  // the prepared ones remove their temporary files
    }
  }
  for (PreparedSave& save : saves) {
    if (!save.Commit(error)) return false;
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
