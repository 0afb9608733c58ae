#include "view/field_edit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "view/fonts.h"

namespace kawax::view {
namespace {

// QLineEdit keeps this many pixels free inside its contents on the left and right.
constexpr int kLineEditMargin = 2;
// Fonts are not made smaller than this to fit.
constexpr int kSmallestPixelSize = 8;

}  // namespace

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  setTextMargins(0, 0, 0, 0);
  setFont(FieldFont());
}

int FieldEdit::TextRoom() const { return width() - 2 * kLineEditMargin - 1; }

bool FieldEdit::event(QEvent* event) {
  // Ctrl+Z undoes the field's own typing first; with nothing of it left to undo,
  // the key goes to the window, whose 元に戻す undoes the last command, as users
  // of other programs expect (a line edit would otherwise take the key for good).
  if (event->type() == QEvent::ShortcutOverride && !isUndoAvailable() &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
    event->ignore();
    return true;
  }
  return QLineEdit::event(event);
}

void FieldEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  // The border in the pixels the missing frame leaves; the field with the keyboard
  // focus shows it in the highlight colour.
  QPainter painter(this);
  const QPalette::ColorRole role =
      hasFocus() ? QPalette::Highlight : (isEnabled() ? QPalette::Dark : QPalette::Mid);
  painter.setPen(palette().color(role));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QString WidestFieldText(Control control) {
  const int id = ControlId(control);
  // Values of eight characters: heights and distances of 1000 m and more, KPs to
  // the thousand, negative values of three digits.
  static const QString kEight = QStringLiteral("8888.888");
  switch (id) {
    case 1000:
    case 1004:
    case 1005:
    case 1035:
    case 1036:
    case 1037:
    case 1038:
    case 1039:
    case 1041:
    case 1042:
    case 1043:
    case 1044:
    case 1052:
    case 1053: return kEight;
    case 1001:
    case 1040: return QStringLiteral("999");           // at most 999 points
    case 1002: return QStringLiteral("ﾀﾞﾝﾒﾝｷｮｳｶｲ_9");  // the longest point label
    case 1003: return QStringLiteral("888");
    case 1019: return QStringLiteral("-99.000");    // the L offset stays within -99..99
    case 1020: return QStringLiteral("10.00");      // the L scale within 0.1..10
    case 1021: return QStringLiteral("1000.0");     // a step as the user types it
    case 1030: return QStringLiteral("88888.888");  // areas of large rivers in m2
    case 1045:
    case 1093: return QStringLiteral("8");
    case 1046: return QStringLiteral("88888888");  // YYYYMMDD
    case 1050: return QStringLiteral("1/8888.888");
    default: break;
  }
  if (id >= 1094 && id <= 1103) return kEight;
  return {};
}

QFont FittedFieldFont(const QString& text, int room) {
  QFont font = FieldFont();
  for (int size = font.pixelSize(); size > kSmallestPixelSize; --size) {
    font.setPixelSize(size);
    if (QFontMetrics(font).horizontalAdvance(text) <= room) return font;
  }
  font.setPixelSize(kSmallestPixelSize);
  return font;
}

void FitCaption(QLabel& label, int right_limit) {
  QString text = label.text();
  if (label.alignment() & Qt::AlignRight) {
    while (!text.isEmpty() && text.front().isSpace()) text.remove(0, 1);
  }
  QFont font = label.parentWidget() ? label.parentWidget()->font() : label.font();
  const int room = std::max(label.width(), right_limit - 2 - label.x());
  int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  int needed = QFontMetrics(font).horizontalAdvance(text) + 1;
  while (needed > room && size > kSmallestPixelSize) {
    font.setPixelSize(--size);
    needed = QFontMetrics(font).horizontalAdvance(text) + 1;
  }
  label.setFont(font);
  if (needed > label.width()) label.resize(std::min(needed, room), label.height());
}

}  // namespace kawax::view
