// The form's navigation buttons reach the core: a click moves to another section
// and shows its fields, a typed KP is read, a click on a hold button is one step and
// a held one steps until it is released.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "session/view_state.h"
#include "session/navigation.h"
#include "base/cp932.h"
#include "base/printf.h"
#include "model/document.h"
#include "modal_closer.h"
#include "synthetic/synthetic_survey.h"
#include "ui/qt_user_interface.h"
#include "view/section_view.h"

namespace kawax::view {
namespace {

class FormNavigation : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.redraw = [this] { form.UpdateSectionDisplay(); };
    form.SetUserInterface(&ui);
    form.show();
    form.resize(982, 620);
    QApplication::processEvents();
    synthetic::MakeSampleSurvey(document.survey());
    ShowLoadedSurvey(document, state, ui, LoadKind::kNative);
  }
  QString Text(Control id) const { return qobject_cast<QLineEdit*>(form.Widget(id))->text(); }
  QPushButton* Button(Control id) const { return qobject_cast<QPushButton*>(form.Widget(id)); }
  static QString Shown(const std::string& cp932) {
    return QString::fromStdString(Cp932ToUtf8(cp932));
  }
  void Mouse(QEvent::Type type, Control id) {
    QPushButton* button = Button(id);
    const QPointF at(button->width() / 2.0, button->height() / 2.0);
    QMouseEvent event(type, at, button->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(button, &event);
  }
  // Lets the event loop run for `ms` milliseconds or until `done` holds.
  template <typename Done>
  static void RunEvents(int ms, Done done) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && !done()) QApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  testing::ModalCloser closer;  // the deepest-bed message of sections without one
  Document document;
  ViewState state;
  SectionView form{document, state};
  ui::QtUserInterface ui{&form};
};

TEST_F(FormNavigation, NextShowsTheSecondSectionsFields) {
  ASSERT_GE(document.survey().section_count, 2);
  const Section& second = document.survey().section(2);
  ASSERT_NE(second.header.kp, document.survey().section(1).header.kp);
  Button(Control::kNextSection)->click();
  EXPECT_EQ(state.current.section, 2);
  EXPECT_EQ(Text(Control::kKp), Shown(Format("%8.3f", static_cast<double>(second.header.kp))));
  EXPECT_EQ(Text(Control::kPointCount), Shown(Format("%8d", second.header.point_count)));
  EXPECT_EQ(Text(Control::kPointNumber), Shown(Format("%8d", state.current.point)));
  EXPECT_EQ(Text(Control::kArea), QStringLiteral("　　　"));
  EXPECT_FALSE(Button(Control::kRevert)->isEnabled());

  Button(Control::kPreviousSection)->click();
  EXPECT_EQ(state.current.section, 1);

  // A KP typed into its field, then "飛ぶ": above every section goes to the last.
  auto* kp = qobject_cast<QLineEdit*>(form.Widget(Control::kKp));
  kp->selectAll();
  for (QChar ch : QStringLiteral("9999")) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(kp, &key);
  }
  Button(Control::kGoToKp)->click();
  EXPECT_EQ(state.current.section, document.survey().section_count);

  // The adjust mode switch shows the scale step and its caption.
  Button(Control::kAdjustMode)->click();
  EXPECT_EQ(Text(Control::kAdjustStep), QStringLiteral(" 0.010"));
  EXPECT_EQ(qobject_cast<QLabel*>(form.Widget(Control::kAdjustCaption))->text(),
            QStringLiteral("　縮　率　："));
}

// Enter in the KP or point-number field jumps as 飛ぶ does; a text that is not a
// number gets a message and the field shows the current value again.
TEST_F(FormNavigation, EnterInTheKpAndPointFieldsJumps) {
  auto* kp = qobject_cast<QLineEdit*>(form.Widget(Control::kKp));
  auto* point = qobject_cast<QLineEdit*>(form.Widget(Control::kPointNumber));
  auto type_and_enter = [](QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &typed);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
  };
  const Survey& survey = document.survey();
  const float third = survey.section(3).header.kp;
  type_and_enter(kp, QString::number(static_cast<double>(third) - 0.001, 'f', 3));
  EXPECT_EQ(state.current.section, 3);
  EXPECT_EQ(kp->text(), Shown(Format("%8.3f", static_cast<double>(third))));

  type_and_enter(point, QStringLiteral("4"));
  EXPECT_EQ(state.current.point, 4);

  closer.texts.clear();
  type_and_enter(kp, QStringLiteral("ＫＰ"));
  EXPECT_EQ(state.current.section, 3);
  EXPECT_EQ(kp->text(), Shown(Format("%8.3f", static_cast<double>(third))));
  type_and_enter(point, QStringLiteral("x"));
  EXPECT_EQ(state.current.point, 4);
  EXPECT_EQ(point->text(), Shown(Format("%8d", 4)));
  ASSERT_EQ(closer.texts.size(), 2);
  EXPECT_EQ(closer.texts[0], QStringLiteral("距離標ＫＰには数値を入力して下さい"));
  EXPECT_EQ(closer.texts[1], QStringLiteral("測点Ｎｏ．には数値を入力して下さい"));
}

TEST_F(FormNavigation, AClickIsOneStep) {
  struct Case {
    Control button;
    int point, pan_x, pan_y;
  };
  // From point 1: ＞＞ one point on, ＜＜ nowhere (already at 1), the pan buttons one step.
  const Case cases[] = {{Control::kPointForward, 2, 0, 0},
                        {Control::kPointBack, 1, 0, 0},
                        {Control::kPanBack, 1, 10, 0},
                        {Control::kPanDown, 1, 0, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ControlId(c.button));
    state.current.point = 1;
    state.plot.pan_x = state.plot.pan_y = 0;
    Mouse(QEvent::MouseButtonPress, c.button);
    Mouse(QEvent::MouseButtonRelease, c.button);
    RunEvents(kRepeatDelayMs + 100, [] { return false; });
    EXPECT_EQ(state.current.point, c.point);
    EXPECT_EQ(state.plot.pan_x, c.pan_x);
    EXPECT_EQ(state.plot.pan_y, c.pan_y);
  }
}

TEST_F(FormNavigation, AHeldButtonStepsUntilReleased) {
  const int count = document.survey().section(1).header.point_count;
  state.current.point = 1;
  Mouse(QEvent::MouseButtonPress, Control::kPointForward);
  RunEvents(60000, [&] { return state.current.point == count; });
  EXPECT_EQ(state.current.point, count);
  EXPECT_EQ(Text(Control::kPointNumber), Shown(Format("%8d", count)));
  Mouse(QEvent::MouseButtonRelease, Control::kPointForward);

  // Released: the timer no longer runs.
  state.current.point = 1;
  RunEvents(50, [] { return false; });
  EXPECT_EQ(state.current.point, 1);
}

}  // namespace
}  // namespace kawax::view
