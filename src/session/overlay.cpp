#include "session/overlay.h"

#include <algorithm>

#include "session/user_interface.h"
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

void Overlays::OnSurveyLoaded() {
  ClearSections();
  count = 0;
  active = false;
}

OverlayRead ReadOverlaySection(LineCursor& cursor, Section& slot, float kp, ReadError& error) {
  while (!cursor.AtEnd()) {
    if (!ReadNativeSection(cursor, slot, error)) return OverlayRead::kBroken;
    // An overlay is only drawn: its division table and boundary parameters are not
    // kept, so nothing downstream mistakes them for the survey's own.
    slot.division = {};
    slot.ClearBoundaryParams();
    // Exact: a KP written 50.210 is another section than 50.200.
    if (slot.header.kp == kp) return OverlayRead::kFound;
  }
  return OverlayRead::kNotFound;
}

OverlayRead ReadOverlayFile(const std::string& path, Section& slot, float kp,
                            std::string& message) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, message)) return OverlayRead::kBroken;
  LineCursor cursor{SplitLines(bytes)};
  ReadError error;
  const OverlayRead result = ReadOverlaySection(cursor, slot, kp, error);
  if (result == OverlayRead::kBroken) message = DescribeReadError(path, error);
  return result;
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

  OverlayRead result;
  std::string message;
  {
    WaitCursor wait(ui);
    result = ReadOverlayFile(path, slot, kp, message);
  }
  switch (result) {
    case OverlayRead::kFound:
      overlays.active = true;
      ui.Redraw();
      return OverlayAdd::kAdded;
    case OverlayRead::kNotFound:
      // The slot keeps the last section read, beyond the count.
      ui.ShowMessage(kNoSuchKp);
      overlays.count = n - 1;
      return OverlayAdd::kNotFound;
    case OverlayRead::kBroken:
      break;
  }
  // Nothing of a file read half-way stays: neither the count, the path nor the
  // slot's partly read section.
  ui.ShowMessage(message);
  overlays.count = n - 1;
  stored_path.clear();
  slot.Clear();
  return OverlayAdd::kBroken;
}

void RefreshOverlays(Overlays& overlays, UserInterface& ui, float kp) {
  if (!overlays.active) return;
  overlays.ClearSections();
  const int count = std::min(overlays.count, kMaxOverlays);
  for (int n = 1; n <= count; ++n) {
    Section& slot = overlays.section(n);
    std::string message;
    switch (ReadOverlayFile(overlays.paths[static_cast<size_t>(n)], slot, kp, message)) {
      case OverlayRead::kFound:
        break;
      case OverlayRead::kNotFound:
        ui.ShowMessage(kNoSuchKp);
        slot.header.point_count = 0;  // drawn empty, still counted
        break;
      case OverlayRead::kBroken:
        ui.ShowMessage(message);
        slot.Clear();
        break;
    }
  }
}

}  // namespace kawax
