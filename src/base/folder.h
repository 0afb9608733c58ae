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

// True when `path` (a file, its links followed) would lie directly in `folder`:
// the file an output of a folder's reading would replace there.
bool IsInFolder(const std::string& path, const std::string& folder);

// True when both paths name one existing file (through links and other names).
bool IsSameFile(const std::string& a, const std::string& b);

// A folder written whole or not at all: its files are written into a new hidden
// folder beside it, which is then renamed into place. `Begin` checks that `folder`
// can be one (it is a folder or does not exist yet; its missing parents are
// created) and makes the temporary folder; `Place` puts it into place (renamed as
// it is when `folder` does not exist or is empty, else its files renamed over
// those of `folder` one by one, once all were written). Until `Place` succeeds,
// dropping it removes the temporary folder and what is in it. Messages are cp932
// and name `folder`.
class FolderWrite {
 public:
  FolderWrite() = default;
  ~FolderWrite();
  FolderWrite(const FolderWrite&) = delete;
  FolderWrite& operator=(const FolderWrite&) = delete;

  bool Begin(const std::string& folder, std::string& error);
  // Where to write the file `name`.
  std::string PathOf(const std::string& name) const;
  bool Place(std::string& error);

 private:
  std::string folder_;
  std::string temp_;  // empty once placed
  int held_ = -1;     // the lock on the temporary folder
};

// Makes a new empty folder beside `path` (in the folder that holds it), hidden and
// named after it, and holds it locked through `held` until ReleaseTemporaryFolder;
// such folders of the same target that nobody holds (an interrupted write left
// them) are removed first. Implemented per system (platform_posix.cpp). Returns 0
// or errno.
int MakeTemporaryFolderBeside(const std::string& path, std::string& temp, int& held);
void ReleaseTemporaryFolder(int held);
bool PathExists(const std::string& path);

// `folder`/`name`.
std::string JoinPath(const std::string& folder, const std::string& name);

// The last component of a path ("a/b/13.200k.csv" -> "13.200k.csv").
std::string FileNameOf(const std::string& path);

}  // namespace kawax
