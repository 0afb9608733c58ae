#include "session/display_scale.h"

#include "session/display_range.h"
#include "session/user_interface.h"
#include "session/view_state.h"
#include "base/printf.h"
#include "model/document.h"

namespace kawax {

ScaleDialogModel::ScaleDialogModel(int mode) : mode_(mode) {
  switch (mode) {
    case kScaleAutomatic:
      minimums_ = lengths_ = true;
      minimum_edits_ = length_edits_ = false;
      break;
    case kScaleManual:
      minimums_ = lengths_ = false;
      minimum_edits_ = length_edits_ = true;
      break;
    case kScaleManualLength:
      minimums_ = true;
      lengths_ = false;
      minimum_edits_ = false;
      length_edits_ = true;
      break;
    default:  // the controls stay as created
      break;
  }
}

bool ScaleDialogModel::IsEditEnabled(int edit_id) const {
  if (edit_id == kLMinEdit || edit_id == kHMinEdit) return minimum_edits_;
  if (edit_id == kLLengthEdit || edit_id == kHLengthEdit) return length_edits_;
  return false;
}

void ScaleDialogModel::ClickMinimums(bool ticked) {
  minimums_ = ticked;
  if (ticked) {
    minimum_edits_ = false;
    mode_ = lengths_ ? kScaleAutomatic : kScaleManualLength;
    return;
  }
  minimum_edits_ = true;
  if (lengths_) {
    lengths_ = false;
    length_edits_ = true;
  }
  mode_ = kScaleManual;
}

void ScaleDialogModel::ClickLengths(bool ticked) {
  lengths_ = ticked;
  if (ticked) {
    length_edits_ = false;
    minimums_ = true;
    minimum_edits_ = false;
    mode_ = kScaleAutomatic;
    return;
  }
  length_edits_ = true;
  if (minimums_) {
    minimums_ = false;
    minimum_edits_ = true;
  }
  mode_ = kScaleManual;
}

const std::string& ScaleInputMessage() {
  static const std::string text = "数値を入力してください！";
  return text;
}

bool ScaleDialogModel::Accept(const std::vector<std::string>& texts, std::string& message) const {
  auto empty = [&](size_t i) { return i >= texts.size() || texts[i].empty(); };
  bool ok = true;
  switch (mode_) {
    case kScaleAutomatic:
      break;
    case kScaleManual:
      ok = !empty(0) && !empty(1) && !empty(2) && !empty(3);
      break;
    case kScaleManualLength:
      ok = !empty(2) && !empty(3);
      break;
    default:  // the button does nothing
      return false;
  }
  if (!ok) message = ScaleInputMessage();
  return ok;
}

void DisplayScaleSettings(Document& document, ViewState& view, UserInterface& ui) {
  std::vector<std::string> texts = {
      Format("%d", view.scale_mode), Format("%8.3f", view.scale.l_min),
      Format("%8.3f", view.scale.h_min), Format("%8.3f", view.scale.l_length),
      Format("%8.3f", view.scale.h_length)};
  if (ui.EditDialog(DialogKind::kDisplayScale, texts) && texts.size() == 5) {
    Scan(texts[0], "%d", &view.scale_mode);
    // A text that does not read as a number leaves that setting as it was.
    Scan(texts[1], "%lf", &view.scale.l_min);
    Scan(texts[2], "%lf", &view.scale.h_min);
    Scan(texts[3], "%lf", &view.scale.l_length);
    Scan(texts[4], "%lf", &view.scale.h_length);
  }
  ResetDisplayRange(document.survey(), view);
  if (view.current_section >= 1) ui.Redraw();
}

}  // namespace kawax
