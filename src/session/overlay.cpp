#include "session/overlay.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "session/user_interface.h"
#include "session/view_state.h"
#include "base/file_bytes.h"

namespace kawax {

namespace {

constexpr const char* kTooMany = "重ね合わせは９断面までです。";
constexpr const char* kNoSuchKp = "同じ距離標の断面が存在しません。";

}  // namespace

std::vector<const Section*> Overlays::Shown() const {
  std::vector<const Section*> shown;
  if (!active) return shown;
  const int n = std::clamp(count, 0, kMaxOverlays);
  for (int k = 1; k <= n; ++k) shown.push_back(&section(k));
  return shown;
}

void Overlays::ClearSections() {
  for (Section& section : *sections_) section.Clear();
}

bool Overlays::operator==(const Overlays& other) const {
  return count == other.count && active == other.active && paths == other.paths &&
         indexes == other.indexes && *sections_ == *other.sections_;
}

void Overlays::OnSurveyLoaded() {
  ClearSections();
  count = 0;
  active = false;
}

namespace {

// What tells a file changed on disk: its size and modification time.
struct FileStamp {
  long long size = 0;
  long long modified = 0;
};

std::optional<FileStamp> StampOf(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  return FileStamp{static_cast<long long>(size),
                   static_cast<long long>(time.time_since_epoch().count())};
}

// Reads the section at `place` of the file into `slot`; false with `message` when
// the file no longer holds it there (it has changed since it was indexed).
bool ReadPlace(const std::string& path, const OverlayFileIndex& index,
               const OverlayFileIndex::Place& place, Section& slot, std::string& message) {
  std::string bytes(place.end - place.begin, '\0');
  if (!index.converted.empty()) {
    // A UTF-8 file: the places lie in its converted text.
    bytes = index.converted.substr(place.begin, place.end - place.begin);
  } else {
    // Unbuffered: the section is read in one piece, with no stream buffer to fill.
    std::ifstream file;
    file.rdbuf()->pubsetbuf(nullptr, 0);
    file.open(path, std::ios::binary);
    if (!file || !file.seekg(static_cast<std::streamoff>(place.begin)) ||
        !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
      ReadError error{place.first_line, "ファイルが読み込み中に変わりました。"};
      message = DescribeReadError(path, error);
      return false;
    }
  }
  LineCursor cursor(bytes);
  ReadError error;
  if (!ReadNativeSection(cursor, slot, nullptr, error)) {
    error.line += place.first_line - 1;
    message = DescribeReadError(path, error);
    return false;
  }
  if (std::bit_cast<std::uint32_t>(slot.header.kp) != std::bit_cast<std::uint32_t>(place.kp)) {
    message = DescribeReadError(path, {place.first_line, "ファイルが読み込み中に変わりました。"});
    return false;
  }
  // An overlay is only drawn: its division table and boundary parameters are not
  // kept, so nothing downstream mistakes them for the survey's own.
  slot.division = {};
  slot.ClearBoundaryParams();
  return true;
}

// The section of KP `kp` through `index`; nullopt when the file no longer matches
// the index.
std::optional<OverlayRead> LookUp(const std::string& path, const OverlayFileIndex& index,
                                  Section& slot, float kp, std::string& message) {
  // Exact: a KP written 50.210 is another section than 50.200. Of several sections
  // of the KP the first is taken, as reading from the start would.
  const auto& places = index.sections;
  auto found = std::find_if(places.begin(), places.end(),
                            [kp](const OverlayFileIndex::Place& p) { return p.kp == kp; });
  if (found == places.end()) {
    if (!index.fault.empty()) {
      message = index.fault;
      return OverlayRead::kBroken;
    }
    if (places.empty()) {
      slot.Clear();
      return OverlayRead::kNotFound;
    }
    found = places.end() - 1;  // the slot holds the last section read
  }
  if (!ReadPlace(path, index, *found, slot, message)) return std::nullopt;
  return found->kp == kp ? OverlayRead::kFound : OverlayRead::kNotFound;
}

}  // namespace

namespace {

// IndexOverlayFile, reading each section into `scratch`, which is left holding
// whatever was read last.
bool IndexInto(const std::string& path, OverlayFileIndex& index, Section& scratch,
               std::string& message) {
  index = OverlayFileIndex{};
  // The stamp is taken before the bytes: a file changed while it is read is read
  // again at the next look-up.
  const std::optional<FileStamp> stamp = StampOf(path);
  ByteBuffer bytes;
  if (!ReadFileBytes(path, bytes, message)) return false;
  // Read as a survey file is read: a UTF-8 file converted, a file that is no survey
  // file refused at its first line, the lines with a field that is not a number noted.
  std::string_view text;
  ReadError error;
  ReadNotes notes;
  if (!SurveyFileText(bytes.view(), index.converted, text, &notes, error)) {
    index.fault = DescribeReadError(path, error);
    text = {};
  }
  LineCursor cursor(text);
  while (!cursor.AtEnd()) {
    OverlayFileIndex::Place place;
    place.begin = cursor.Offset();
    place.first_line = cursor.LineNumber();
    if (!ReadNativeSection(cursor, scratch, nullptr, error, false, &notes)) {
      index.fault = DescribeReadError(path, error);
      break;
    }
    place.end = cursor.AtEnd() ? text.size() : cursor.Offset();
    place.kp = scratch.header.kp;
    index.sections.push_back(place);
  }
  index.notes = DescribeReadNotes(path, notes);
  index.path = path;
  if (stamp) {
    index.size = stamp->size;
    index.modified = stamp->modified;
  }
  return true;
}

}  // namespace

bool IndexOverlayFile(const std::string& path, OverlayFileIndex& index, std::string& message) {
  auto scratch = std::make_unique<Section>();
  return IndexInto(path, index, *scratch, message);
}

OverlayRead ReadOverlayFile(const std::string& path, OverlayFileIndex& index, Section& slot,
                            float kp, std::string& message) {
  const std::optional<FileStamp> stamp = StampOf(path);
  const bool stale = index.path != path || !stamp || stamp->size != index.size ||
                     stamp->modified != index.modified;
  // The slot serves as the indexing's scratch section (no allocation of one for
  // every file): the look-up reads the section it ends with into it afterwards, and
  // callers clear it when the file is broken.
  if (stale && !IndexInto(path, index, slot, message)) return OverlayRead::kBroken;
  std::optional<OverlayRead> result = LookUp(path, index, slot, kp, message);
  // A file rewritten without a change of size or time shows at the place of a
  // section another section (or none): indexed afresh, it is looked up once more.
  if (!result && !stale) {
    if (!IndexInto(path, index, slot, message)) return OverlayRead::kBroken;
    result = LookUp(path, index, slot, kp, message);
  }
  if (!result) {
    index = OverlayFileIndex{};
    return OverlayRead::kBroken;
  }
  return *result;
}

bool PrepareNextOverlay(Overlays& overlays, UserInterface& ui) {
  if (!overlays.active) {
    // The paths of overlays before the last load may still be stored; they are
    // beyond the count from now on.
    overlays.ClearSections();
    overlays.count = 0;
    return true;
  }
  if (overlays.count >= kMaxOverlays) {
    ui.ShowMessage(kTooMany);
    return false;
  }
  return true;
}

OverlayAdd AddOverlay(Overlays& overlays, UserInterface& ui, const std::string& path, float kp) {
  if (!PrepareNextOverlay(overlays, ui)) return OverlayAdd::kRefused;
  const int n = overlays.count + 1;
  overlays.count = n;
  auto& stored_path = overlays.paths[static_cast<size_t>(n)];
  stored_path = path;
  Section& slot = overlays.section(n);
  OverlayFileIndex& index = overlays.indexes[static_cast<size_t>(n)];

  OverlayRead result;
  std::string message;
  {
    WaitCursor wait(ui);
    result = ReadOverlayFile(path, index, slot, kp, message);
  }
  switch (result) {
    case OverlayRead::kFound:
      overlays.active = true;
      ui.Redraw();
      // What the file's reading took leniently, once, when the overlay is added.
      if (!index.notes.empty()) ui.ShowMessage(index.notes);
      return OverlayAdd::kAdded;
    case OverlayRead::kNotFound:
      // The slot keeps the last section read, beyond the count.
      ui.ShowMessage(kNoSuchKp);
      overlays.count = n - 1;
      return OverlayAdd::kNotFound;
    case OverlayRead::kBroken: break;
  }
  // Nothing of a file read half-way stays: neither the count, the path nor the
  // slot's partly read section.
  ui.ShowMessage(message);
  overlays.count = n - 1;
  stored_path.clear();
  index = OverlayFileIndex{};
  slot.Clear();
  return OverlayAdd::kBroken;
}

namespace {

// Reads every counted overlay file again for KP `kp` into the slots of `overlays`:
// a file without the KP leaves its overlay drawn empty, an unreadable one leaves it
// cleared. `report(read, message)` hears of each file that was not found or broken.
template <typename Report>
void ReadOverlaysAt(Overlays& overlays, float kp, const Report& report) {
  overlays.ClearSections();
  const int count = std::min(overlays.count, kMaxOverlays);
  for (int n = 1; n <= count; ++n) {
    Section& slot = overlays.section(n);
    std::string message;
    const OverlayRead read =
        ReadOverlayFile(overlays.paths[static_cast<size_t>(n)],
                        overlays.indexes[static_cast<size_t>(n)], slot, kp, message);
    switch (read) {
      case OverlayRead::kFound: continue;
      case OverlayRead::kNotFound:
        slot.header.point_count = 0;  // drawn empty, still counted
        break;
      case OverlayRead::kBroken: slot.Clear(); break;
    }
    report(read, message);
  }
}

}  // namespace

void RefreshOverlays(Overlays& overlays, UserInterface& ui, float kp) {
  if (!overlays.active) return;
  ReadOverlaysAt(overlays, kp, [&ui](OverlayRead read, const std::string& message) {
    ui.ShowMessage(read == OverlayRead::kNotFound ? std::string(kNoSuchKp) : message);
  });
}

PrintedOverlays::PrintedOverlays(const Overlays& shown) {
  overlays_.active = shown.active;
  overlays_.count = shown.count;
  overlays_.paths = shown.paths;
  overlays_.indexes = shown.indexes;
}

std::vector<const Section*> PrintedOverlays::At(float kp) {
  if (!overlays_.active) return {};
  bool missing = false;
  ReadOverlaysAt(overlays_, kp, [&](OverlayRead read, const std::string& message) {
    if (read == OverlayRead::kNotFound) {
      missing = true;
    } else if (std::find(broken_.begin(), broken_.end(), message) == broken_.end()) {
      broken_.push_back(message);
    }
  });
  if (missing) missing_kps_.push_back(kp);
  return overlays_.Shown();
}

std::string PrintedOverlays::Message() const {
  std::string message = SectionListMessage(kNoSuchKp, missing_kps_);
  for (const std::string& broken : broken_) {
    if (!message.empty()) message += "\r\n";
    message += broken;
  }
  return message;
}

}  // namespace kawax
