#include "base/folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/cp932.h"
#include "base/file_bytes.h"

namespace kawax {
namespace {

namespace fs = std::filesystem;

std::string FolderError(const std::string& folder, const char* what, const std::error_code& ec) {
  // The reasons of the file messages, in Japanese where there is one.
  return DescribeFileError(folder, what, ec.value());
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
  // With an error code: a folder that cannot be examined (a name too long, a link
  // loop, a parent without search permission) is a message, not a throw.
  std::error_code type_ec;
  if (fs::is_directory(folder, type_ec)) return true;
  if (!ec) ec = type_ec ? type_ec : std::make_error_code(std::errc::not_a_directory);
  error = FolderError(folder, "フォルダを作成できません。", ec);
  return false;
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool IsInFolder(const std::string& path, const std::string& folder) {
  std::error_code ec;
  const fs::path file = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return false;
  return fs::equivalent(file.parent_path(), folder, ec) && !ec;
}

namespace {

// The folder's path without a trailing separator ("out/" -> "out"), so that its
// parent is the folder that holds it.
std::string WithoutTrailingSlash(const std::string& folder) {
  fs::path p = fs::path(folder).lexically_normal();
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p.string();
}

}  // namespace

FolderWrite::~FolderWrite() {
  if (!temp_.empty()) {
    std::error_code ignored;
    fs::remove_all(temp_, ignored);
  }
  ReleaseTemporaryFolder(held_);
}

bool FolderWrite::Begin(const std::string& folder, std::string& error) {
  folder_ = folder;
  const std::string target = WithoutTrailingSlash(folder);
  std::error_code ec;
  const fs::file_status status = fs::status(target, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    error = FolderError(folder, "フォルダに保存できません。", ec);
    return false;
  }
  if (fs::exists(status) && !fs::is_directory(status)) {
    error = Utf8ToCp932(folder) + ": フォルダではないため、この名前のフォルダに保存できません。";
    return false;
  }
  const fs::path parent = fs::path(target).parent_path();
  if (!parent.empty() && !MakeFolder(parent.string(), error)) return false;
  if (const int err = MakeTemporaryFolderBeside(target, temp_, held_); err != 0) {
    temp_.clear();
    error = DescribeFileError(folder, "作業用のフォルダを作成できません。", err);
    return false;
  }
  return true;
}

std::string FolderWrite::PathOf(const std::string& name) const { return JoinPath(temp_, name); }

bool FolderWrite::Place(std::string& error) {
  const std::string target = WithoutTrailingSlash(folder_);
  std::error_code ec;
  // A new folder, or an empty one, is replaced in one rename.
  fs::rename(temp_, target, ec);
  if (!ec) {
    temp_.clear();
    return true;
  }
  if (ec != std::errc::directory_not_empty && ec != std::errc::file_exists) {
    error = FolderError(folder_, "フォルダに保存できません。", ec);
    return false;
  }
  // An existing folder keeps its other files: each new file replaces its old one.
  std::vector<fs::path> names;
  for (fs::directory_iterator it(temp_, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    names.push_back(it->path().filename());
  }
  for (const fs::path& name : names) {
    if (ec) break;
    fs::rename(fs::path(temp_) / name, fs::path(target) / name, ec);
  }
  if (ec) {
    error = FolderError(folder_, "フォルダに保存できません。", ec);
    return false;
  }
  fs::remove(temp_, ec);
  temp_.clear();
  return true;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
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
