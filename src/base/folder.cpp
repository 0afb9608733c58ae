#include "base/folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/cp932.h"

namespace kawax {
namespace {

namespace fs = std::filesystem;

std::string FolderError(const std::string& folder, const char* what, const std::error_code& ec) {
  return Utf8ToCp932(folder) + ": " + what + " (" + ec.message() + ")";
}

bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), name.end() - static_cast<long>(ending.size()),
                    [](char a, char b) {
                      auto lower = [](char c) {
                        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                      };
                      return lower(a) == lower(b);
                    });
}

}  // namespace

bool ListFolderFiles(const std::string& folder, std::string_view extension,
                     std::vector<std::string>& paths, std::string& error) {
  paths.clear();
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    error = FolderError(folder, "フォルダを開けません。", ec);
    return false;
  }
  // Stepped with error codes: a folder that fails half-way is a message, not a throw.
  while (it != fs::directory_iterator()) {
    const fs::directory_entry& entry = *it;
    const std::string name = entry.path().filename().string();
    std::error_code type_ec;
    if (entry.is_regular_file(type_ec) && EndsWithIgnoringCase(name, extension)) {
      paths.push_back(entry.path().string());
    }
    it.increment(ec);
    if (ec) break;
  }
  if (ec) {
    error = FolderError(folder, "フォルダを読み込めません。", ec);
    return false;
  }
  std::sort(paths.begin(), paths.end());
  return true;
}

bool MakeFolder(const std::string& folder, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (fs::is_directory(folder)) return true;
  error = FolderError(folder, "フォルダを作成できません。",
                      ec ? ec : std::make_error_code(std::errc::not_a_directory));
  return false;
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool PathExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return (fs::path(folder) / name).string();
}

std::string FileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace kawax
