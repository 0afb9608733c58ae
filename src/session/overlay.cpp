#include "session/overlay.h"

#include <algorithm>

#include "session/user_interface.h"
#include "base/file_bytes.h"

namespace kawax {

namespace {

constexpr const char* kTooMany = "重ね合わせは９断面までです。";
constexpr const char* kNoSuchKp = "同じ距離標の断面が存在しません。";

// Slots 491..499 back to the empty state; the count and paths stay.
void ClearOverlaySlots(Survey& survey) {
  for (int n = 1; n <= kMaxOverlays; ++n) survey.section(kOverlayBase + n).Clear();
}

}  // namespace

OverlayRead ReadOverlaySection(LineCursor& cursor, Section& slot, float kp, ReadError& error) {
  while (!cursor.AtEnd()) {
    if (!ReadNativeSection(cursor, slot, nullptr, error)) return OverlayRead::kBroken;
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

bool PrepareNextOverlay(Survey& survey, UserInterface& ui) {
  if (!survey.overlay_active) {
    // The paths of overlays before the last load may still be stored; they are
    // beyond the count from now on.
    survey.ClearOverlays();
    return true;
  }
  if (survey.overlay_count >= kMaxOverlays) {
    ui.ShowMessage(kTooMany);
    return false;
  }
  return true;
}

OverlayAdd AddOverlay(Document& document, UserInterface& ui, const std::string& path, float kp) {
  Survey& survey = document.survey();
  if (!PrepareNextOverlay(survey, ui)) return OverlayAdd::kRefused;
  const int n = survey.overlay_count + 1;
  survey.overlay_count = n;
  auto& stored_path = survey.overlay_paths[static_cast<size_t>(n)];
  stored_path = path;
  Section& slot = survey.section(kOverlayBase + n);

  OverlayRead result;
  std::string message;
  {
    WaitCursor wait(ui);
    result = ReadOverlayFile(path, slot, kp, message);
  }
  switch (result) {
    case OverlayRead::kFound:
      survey.overlay_active = true;
      ui.Redraw();
      return OverlayAdd::kAdded;
    case OverlayRead::kNotFound:
      // The slot keeps the last section read, beyond the count.
      ui.ShowMessage(kNoSuchKp);
      survey.overlay_count = n - 1;
      return OverlayAdd::kNotFound;
    case OverlayRead::kBroken:
      break;
  }
  // Nothing of a file read half-way stays: neither the count, the path nor the
  // slot's partly read section.
  ui.ShowMessage(message);
  survey.overlay_count = n - 1;
  stored_path.clear();
  slot.Clear();
  return OverlayAdd::kBroken;
}

void RefreshOverlays(Document& document, UserInterface& ui, float kp) {
  Survey& survey = document.survey();
  if (!survey.overlay_active) return;
  ClearOverlaySlots(survey);
  const int count = std::min(survey.overlay_count, kMaxOverlays);
  for (int n = 1; n <= count; ++n) {
    Section& slot = survey.section(kOverlayBase + n);
    std::string message;
    switch (ReadOverlayFile(survey.overlay_paths[static_cast<size_t>(n)], slot, kp, message)) {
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
