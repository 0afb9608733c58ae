/*
 * Models the display scale dialog and applies what it returns. The dialog has two tick boxes, for
 * automatic minimums and automatic lengths, and a ticked box disables its two edits. The scale
 * mode follows from the two ticks. Accept checks that the edits the mode reads hold numbers.
 * DisplayScaleSettings fills the texts from the current settings, stores what comes back and then
 * recomputes the display range.
 */
#include "session/display_scale.h"

#include "session/display_range.h"
#include "session/user_interface.h"
#include "session/view_state.h"
#include "base/fast_number.h"
#include "base/printf.h"
#include "base/typed_number.h"
#include "model/document.h"

namespace kawax {

ScaleDialogModel::ScaleDialogModel(ScaleMode mode) : mode_(mode) {
  switch (mode) {
    case ScaleMode::kAutomatic:
      minimums_ = lengths_ = true;
      minimum_edits_ = length_edits_ = false;
      break;
    case ScaleMode::kManual:
      minimums_ = lengths_ = false;
      minimum_edits_ = length_edits_ = true;
      break;
    case ScaleMode::kManualLength:
      minimums_ = true;
      lengths_ = false;
      minimum_edits_ = false;
      length_edits_ = true;
      break;
    default:  // the controls stay as created
      break;
  }
}

bool ScaleDialogModel::IsEditEnabled(Edit edit) const {
  switch (edit) {
    case Edit::kLMin:
    case Edit::kHMin: return minimum_edits_;
    case Edit::kLLength:
    case Edit::kHLength: return length_edits_;
  }
  return false;
}

// No mode takes typed minimums with automatic lengths, so unticking the minimums also unticks the
// lengths and gives the manual mode.
void ScaleDialogModel::ClickMinimums(bool ticked) {
  minimums_ = ticked;
  if (ticked) {
    minimum_edits_ = false;
    mode_ = lengths_ ? ScaleMode::kAutomatic : ScaleMode::kManualLength;
    return;
  }
  minimum_edits_ = true;
  if (lengths_) {
    lengths_ = false;
    length_edits_ = true;
  }
  mode_ = ScaleMode::kManual;
}

// Automatic lengths come only with automatic minimums. Ticking lengths therefore ticks minimums
// too, and unticking lengths from that pair always ends in the manual mode.
void ScaleDialogModel::ClickLengths(bool ticked) {
  lengths_ = ticked;
  if (ticked) {
    length_edits_ = false;
    minimums_ = true;
    minimum_edits_ = false;
    mode_ = ScaleMode::kAutomatic;
    return;
  }
  length_edits_ = true;
  if (minimums_) {
    minimums_ = false;
    minimum_edits_ = true;
  }
  mode_ = ScaleMode::kManual;
}

const std::string& ScaleInputMessage() {
  static const std::string text = "数値を入力してください！";
  return text;
}

// Empty edits are reported first with one shared message, and then each read edit that is not a
// number is reported by its own name. An unknown mode returns false and leaves `message` as it
// was.
bool ScaleDialogModel::Accept(const ScaleTexts& texts, std::string& message) const {
  bool ok = true;
  switch (mode_) {
    case ScaleMode::kAutomatic: break;
    case ScaleMode::kManual:
      ok = !texts.l_min.empty() && !texts.h_min.empty() && !texts.l_length.empty() &&
           !texts.h_length.empty();
      break;
    case ScaleMode::kManualLength: ok = !texts.l_length.empty() && !texts.h_length.empty(); break;
    default:  // the button does nothing
      return false;
  }
  if (!ok) {
    message = ScaleInputMessage();
    return false;
  }
  // What the mode reads must be numbers (full-width forms read as ASCII).
  const struct {
    const std::string& text;
    const char* name;
    bool read;
  } fields[] = {
      {texts.l_min, "Ｌ最小値(m)", mode_ == ScaleMode::kManual},
      {texts.h_min, "Ｈ最小値(m)", mode_ == ScaleMode::kManual},
      {texts.l_length, "Ｌ長さ(m)", mode_ != ScaleMode::kAutomatic},
      {texts.h_length, "Ｈ長さ(m)", mode_ != ScaleMode::kAutomatic},
  };
  for (const auto& f : fields) {
    double value = 0;
    // Edits the mode does not read are not checked, so the automatic mode accepts any text.
    if (f.read && ReadTypedNumber(f.text, value) != TypedNumber::kNumber) {
      message = NotANumberMessage(f.name, f.text);
      return false;
    }
  }
  return true;
}

void DisplayScaleSettings(Document& document, ViewState& view, UserInterface& ui) {
  // The edits start from the settings with three decimals, so an edit left alone reads back its
  // value rounded to the millimetre.
  ScaleTexts texts{view.plot.scale_mode, Format("%8.3f", view.plot.scale.l_min),
                   Format("%8.3f", view.plot.scale.h_min),
                   Format("%8.3f", view.plot.scale.l_length),
                   Format("%8.3f", view.plot.scale.h_length)};
  if (Ask(ui, texts)) {
    view.plot.scale_mode = texts.mode;
    // A text that does not read as a number (one the program can hold) leaves that
    // setting as it was.
    const auto read = [](const std::string& text, double& setting) {
      ReadTypedNumber(text, setting);
    };
    read(texts.l_min, view.plot.scale.l_min);
    read(texts.h_min, view.plot.scale.h_min);
    read(texts.l_length, view.plot.scale.l_length);
    read(texts.h_length, view.plot.scale.h_length);
  }
  // Runs on cancel as well, so closing the dialog still recomputes the range from the current
  // settings and resets the current point, the pan and the zoom.
  ResetDisplayRange(document.survey(), view);
  if (view.current.section >= 1) ui.Redraw();
}

}  // namespace kawax
