// The form's editing buttons: what the user types into a field reaches the point
// when 変更 is clicked, and the plot, the buttons and the menus follow.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "app/main_window.h"
#include "session/command_flags.h"
#include "base/cp932.h"
#include "session/display_range.h"
#include "session/undo.h"
#include "modal_closer.h"
#include "view/section_view.h"

namespace kawax::app {
namespace {

// Selects the field's whole text first, so the first key press replaces it. Only key presses are
// sent, with no releases. The key code is right only for digits and '.', for example '8' gives
// Qt::Key_0 + 8 = Qt::Key_8, but each event also carries the character as its text.
void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  for (QChar c : text) {
    const int key = c == QLatin1Char('.') ? Qt::Key_Period : Qt::Key_0 + (c.unicode() - '0');
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
  }
}

// Takes an undo snapshot before setting the check flag and redrawing, so that once this runs, Undo
// is enabled.
void StubCheck(Document& document, ViewState& view, UserInterface& ui) {
  TakeUndoSnapshot(document, view);
  view.flags.OnCheckCommand(Flag::kCheck);
  ui.Redraw();
}

// Opens the sample with the left stake as the current point, types a new height into the H field
// and clicks 変更, then checks that the point, the header, the plot, the form and the menus all
// follow, and that 戻す undoes it.
TEST(PointEditingGui, TypingAHeightAndClickingChangeMovesThePoint) {
  testing::ModalCloser closer;
  MainWindow frame;
  frame.show();
  ASSERT_TRUE(frame.OpenFile(QStringLiteral(KAWAX_SAMPLES "/sample.csv")));
  // With this handler in place, triggering the check command enables Undo. That lets the test see
  // a later edit turn Undo off again.
  frame.SetCommandHandler(command::kConsistencyCheck, &StubCheck);
  frame.Action(command::kConsistencyCheck)->trigger();
  ASSERT_TRUE(frame.Action(command::kUndo)->isEnabled());

  view::SectionView* form = frame.form();
  const ViewState& state = frame.view_state();
  const int p = state.current.point;
  const Section& section = frame.document().survey().section(1);
  ASSERT_EQ(section.point(p).legend, 1);  // the left stake
  // Copies the picture so the comparisons after 変更 and 戻す are made against these pixels.
  const QImage before = form->Picture().copy();

  TypeInto(qobject_cast<QLineEdit*>(form->Widget(Control::kH)), QStringLiteral("18.5"));
  qobject_cast<QPushButton*>(form->Widget(Control::kChange))->click();

  EXPECT_FLOAT_EQ(section.point(p).h, 18.5f);
  // The point carries legend 1, so the header's left stake height changes along with it. The stake
  // field shows the value right-justified in eight characters with three decimals.
  EXPECT_FLOAT_EQ(section.header.left_stake_height, 18.5f);
  EXPECT_TRUE(frame.document().modified);
  EXPECT_NE(form->Picture(), before);
  EXPECT_EQ(qobject_cast<QLineEdit*>(form->Widget(Control::kLeftStake))->text(),
            QStringLiteral("  18.500"));
  EXPECT_TRUE(form->Widget(Control::kRevert)->isEnabled());
  EXPECT_FALSE(frame.Action(command::kUndo)->isEnabled());
  EXPECT_TRUE(frame.Action(command::kConsistencyCheck)->isEnabled());

  // 戻す puts it back and offers nothing more.
  qobject_cast<QPushButton*>(form->Widget(Control::kRevert))->click();
  // 17.0 is the sample's height for this point, so 戻す restores the value saved before the edit.
  EXPECT_FLOAT_EQ(section.point(p).h, 17.0f);
  EXPECT_EQ(form->Picture(), before);
  EXPECT_FALSE(form->Widget(Control::kRevert)->isEnabled());
  // An empty list means no modal box came up during the edit or the revert.
  EXPECT_TRUE(closer.texts.isEmpty());
}

// A character without a cp932 form would be saved as "?" bytes: 変更 refuses it,
// names it, and stores nothing; the field keeps what was typed for the user to fix.
TEST(PointEditingGui, AStructureTextCharacterOutsideCp932IsRefused) {
  testing::ModalCloser closer;
  MainWindow frame;
  frame.show();
  ASSERT_TRUE(frame.OpenFile(QStringLiteral(KAWAX_SAMPLES "/sample.csv")));
  const Section& section = frame.document().survey().section(1);
  const std::string stored = section.structure_text;
  auto* text = qobject_cast<QLineEdit*>(frame.form()->Widget(Control::kStructureText));
  auto* change = qobject_cast<QPushButton*>(frame.form()->Widget(Control::kChange));
  const QString emoji = QString::fromUtf8("\xF0\x9F\x8C\x89");  // U+1F309, a bridge at night
  auto type = [&](const QString& typed) {
    text->setFocus();
    text->selectAll();
    // Key code 0 with a text string delivers the whole string in one press, surrogate pair
    // included, and the line edit inserts it.
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
    QApplication::sendEvent(text, &key);
  };

  type(QStringLiteral("橋") + emoji + QStringLiteral("梁"));
  change->click();
  // Exactly one box appears, naming the character and its U+ code point. Nothing is stored, and
  // the document stays unmodified.
  ASSERT_EQ(closer.texts.size(), 1);
  EXPECT_TRUE(closer.texts[0].contains(emoji)) << closer.texts[0].toStdString();
  EXPECT_TRUE(closer.texts[0].contains(QStringLiteral("U+1F309")));
  EXPECT_EQ(section.structure_text, stored);
  EXPECT_FALSE(frame.document().modified);
  EXPECT_EQ(text->text(), QStringLiteral("橋") + emoji + QStringLiteral("梁"));

  // Text that cp932 can encode raises no further box and is stored in cp932.
  type(QStringLiteral("橋梁"));
  change->click();
  EXPECT_EQ(closer.texts.size(), 1);
  EXPECT_EQ(Cp932ToUtf8(section.structure_text), "橋梁");
  EXPECT_TRUE(frame.document().modified);
}

// Presses and releases report the left button as the one that changed, while moves report none.
// The buttons argument is the state held during the event.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

TEST(PointEditingGui, DraggingTheCurrentPointOnThePlot) {
  testing::ModalCloser closer;
  MainWindow frame;
  frame.show();
  ASSERT_TRUE(frame.OpenFile(QStringLiteral(KAWAX_SAMPLES "/sample.csv")));
  view::SectionView* form = frame.form();
  const ViewState& state = frame.view_state();
  const Section& section = frame.document().survey().section(1);
  const int p = state.current.point;  // the left stake
  const QSize size = form->PictureSize();
  // Pan 0,0 with the form's picture size gives the plot's L/H-to-pixel mapping just after loading,
  // so 'on' is the current point's pixel.
  const PlotTransform transform(state.plot.range, size.width(), size.height(), 0, 0);
  const QPoint on(transform.PointX(section, p), transform.Y(section.point(p).h));
  QWidget* plot = form->Widget(Control::kPlot);

  SendMouse(plot, QEvent::MouseButtonPress, on, Qt::LeftButton);
  ASSERT_TRUE(state.mouse.dragging);
  SendMouse(plot, QEvent::MouseMove, on + QPoint(0, 30), Qt::LeftButton);
  // HAt maps the pixel row back to a height, so the dragged point's H equals it exactly while the
  // button is still held.
  const float dropped = transform.HAt(on.y() + 30);
  EXPECT_FLOAT_EQ(section.point(p).h, dropped);
  SendMouse(plot, QEvent::MouseButtonRelease, on + QPoint(0, 30), Qt::NoButton);

  EXPECT_FALSE(state.mouse.dragging);
  // Screen y grows downward, so 30 pixels lower gives a height below 17.
  EXPECT_LT(dropped, 17.0f);
  EXPECT_FLOAT_EQ(section.header.left_stake_height, dropped);
  EXPECT_TRUE(frame.document().modified);
  // The drag has already stored its change, so 変更 has nothing to apply, while 戻す stays available.
  EXPECT_FALSE(form->Widget(Control::kChange)->isEnabled());
  EXPECT_TRUE(form->Widget(Control::kRevert)->isEnabled());

  // A press away from the current point starts no drag.
  SendMouse(plot, QEvent::MouseButtonPress, on + QPoint(40, 0), Qt::LeftButton);
  EXPECT_FALSE(state.mouse.dragging);
  SendMouse(plot, QEvent::MouseButtonRelease, on + QPoint(40, 0), Qt::NoButton);
  EXPECT_TRUE(closer.texts.isEmpty());
}

}  // namespace
}  // namespace kawax::app
