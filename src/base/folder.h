#pragma once
// Folders of files: listing the files of one kind, creating a folder, joining a
// name to a folder. Paths are the file system's (UTF-8); messages are cp932 and
// name the folder.
#include <string>
#include <string_view>
#include <vector>

namespace kawax {

// The regular files of `folder` whose names end in `extension` (".csv"; letters in
// any case, as files from Windows often have them), sorted by name.
bool ListFolderFiles(const std::string& folder, std::string_view extension,
                     std::vector<std::string>& paths, std::string& error);

// Creates `folder` and any missing parent; true when it exists afterwards.
bool MakeFolder(const std::string& folder, std::string& error);

bool IsFolder(const std::string& path);
bool PathExists(const std::string& path);

// `folder`/`name`.
std::string JoinPath(const std::string& folder, const std::string& name);

// The last component of a path ("a/b/13.200k.csv" -> "13.200k.csv").
std::string FileNameOf(const std::string& path);

}  // namespace kawax
