#pragma once
// 表示スケール設定: the choice between an automatic display range and typed
// minimums and lengths, and the coupling of the scale dialog's two check boxes.
#include <string>

#include "session/dialog_texts.h"

namespace kawax {

class Document;
class UserInterface;
struct ViewState;

// The state of the scale dialog: its mode, its two check boxes and which of its four
// edits can be typed into. Automatic lengths with typed minimums cannot be chosen.
class ScaleDialogModel {
 public:
  // The four edits of the dialog (their resource numbers).
  enum class Edit : int { kLMin = 1000, kLLength = 1002, kHMin = 1003, kHLength = 1005 };

  explicit ScaleDialogModel(ScaleMode mode);

  ScaleMode mode() const { return mode_; }
  bool minimums_automatic() const { return minimums_; }  // check box 1117
  bool lengths_automatic() const { return lengths_; }    // check box 1118
  bool IsEditEnabled(Edit edit) const;

  // The user clicked a box, which now shows `ticked`.
  void ClickMinimums(bool ticked);
  void ClickLengths(bool ticked);

  // OK: true when the dialog may close; false when a text the mode needs is empty
  // (`message` then says so). The mode of `texts` is not looked at: it is the model's.
  bool Accept(const ScaleTexts& texts, std::string& message) const;

 private:
  ScaleMode mode_;
  bool minimums_ = false;
  bool lengths_ = false;
  bool minimum_edits_ = true;
  bool length_edits_ = true;
};

// "数値を入力してください！" (cp932)
const std::string& ScaleInputMessage();

// Runs the scale dialog with the view's mode and its four settings ("%8.3f"). On OK
// the mode and every text that reads as a number become the view's settings; on OK
// and cancel alike the display range is recomputed and the view redrawn.
void DisplayScaleSettings(Document& document, ViewState& view, UserInterface& ui);

}  // namespace kawax
