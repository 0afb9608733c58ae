#pragma once
// Where the form's controls go: their template rectangles in dialog units, turned
// into pixels for the form's font, and the pixel layout that spreads the extra width
// and height of a larger window over the rows.
#include <QRect>
#include <QString>
#include <vector>

#include "session/form_controls.h"

namespace kawax::view {

enum class ControlKind {
  kEdit,          // right-aligned
  kLeftEdit,      // left-aligned
  kReadOnlyEdit,  // right-aligned, read-only
  kLeftReadOnlyEdit,
  kButton,
  kLabel,
  kRightLabel,  // the adjust caption: its leading blanks may fall off its left edge
  kCentredLabel,
  kGroupBox,
  kFrame,  // the plot frame
};

struct ControlPlacement {
  Control id;  // its number is the widget's object name
  ControlKind kind;
  const char* text;  // UTF-8
  QRect dialog_units;
  bool disabled = false;  // disabled in the template
};

// Every control of the form, in tab order.
const std::vector<ControlPlacement>& FormControls();

// Pixels of a dialog-unit rectangle for the form's font (ＭＳ Ｐゴシック 9 pt, whose
// dialog base units are 7 x 12 pixels), rounded as the dialog manager rounds.
QRect DialogUnitsToPixels(const QRect& dialog_units);

// The pixel rectangle of control `id` for a form client size of cx x cy, or a null
// rectangle when the control keeps its template position.
QRect LayoutRect(Control id, int cx, int cy);

}  // namespace kawax::view
