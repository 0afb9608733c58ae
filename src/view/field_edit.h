#pragma once
// The edit fields of the form and how their texts are made to fit. The form keeps
// the pixel rectangles of its template, and the narrow ones hold eight characters
// ("  20.000", "1000.000"), which the style's two-pixel frame and the proportional
// form font do not leave room for: the fields draw a one-pixel border instead, write
// in a slightly smaller, condensed font, and shrink that font where even then the
// widest text would not show whole.
#include <QLineEdit>
#include <QString>

#include "session/form_controls.h"

class QLabel;

namespace kawax::view {

class FieldEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit FieldEdit(QWidget* parent);

  // The pixels the text gets: the width less the margins the line edit keeps on
  // either side and one pixel for the cursor.
  int TextRoom() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

// The widest text the field `control` shows, leading blanks left out (a right-aligned field
// shows its end, so its blanks are what a narrow field drops first); empty for the
// fields of free text.
QString WidestFieldText(Control control);

// The field font at the largest pixel size, not above the field font's own, at which
// `text` fits `room` pixels.
QFont FittedFieldFont(const QString& text, int room);

// Widens `label` to its whole text where the controls to its right leave room
// (up to `right_limit`, the x of the nearest of them), and shrinks its font where
// they do not. A right-aligned label only needs room for its text without leading
// blanks, which it drops at its left edge.
void FitCaption(QLabel& label, int right_limit);

}  // namespace kawax::view
