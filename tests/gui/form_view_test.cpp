// The form view: control rectangles on resize, and fields, colours and enabled
// states after a load.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <string>
#include <QLabel>
#include <QLineEdit>

#include "session/display_range.h"
#include "model/document.h"
#include "modal_closer.h"
#include "synthetic/synthetic_survey.h"
#include "ui/qt_user_interface.h"
#include "view/section_view.h"

namespace kawax::view {
namespace {

QRect At(const SectionView& view, Control id) { return view.Widget(id)->geometry(); }

TEST(FormView, ControlsFollowTheWindowSize) {
  Document document;
  ViewState state;
  SectionView view(document, state);
  view.show();
  // dx = cx - 782 and dy = cy - 520: 982 x 620 gives dx = 200, dy = 100.
  view.resize(982, 620);
  QApplication::processEvents();
  ASSERT_EQ(view.size(), QSize(982, 620));
  struct Case {
    Control id;
    QRect rect;
  };
  const Case cases[] = {
      {Control::kPlot, {12, 119, 930, 369}},   // the plot takes all extra space
      {Control::kPanUp, {949, 120, 19, 182}},  // pan buttons split its height
      {Control::kPanDown, {949, 305, 19, 182}},
      {ControlAfter(Control::kFirstLegendCaption, 7),
       {562, 492, 25, 17}},                  // captions over fourteenths: 7*200/14+182+280
      {Control::kLabel, {274, 30, 91, 18}},  // upper rows over eighths
      {Control::kPanForward, {801, 87, 166, 24}},
      {Control::kFirstHeaderCaption,
       {109 + 11 * 200 / 11 + 610, 514, 37, 12}},  // header captions over elevenths
      {Control::kRightInland, {9 * 200 / 11 + 105 + 488, 528, 51, 18}},
      {Control::kStructureText, {200 / 11 + 105, 547, 9 * 200 / 11 + 590, 18}},
      {Control::kLastBoundaryParam, {915, 590, 51, 18}},
      {ControlAfter(Control::kFirstParamCaption, 5), {7 * 200 / 11 + 485, 575, 30, 12}},
      {Control::kKp, {21, 30, 49, 18}},  // not in the table: its template place
  };
  for (const Case& c : cases) EXPECT_EQ(At(view, c.id), c.rect) << ControlId(c.id);

  // One pixel more each way: dx = 201, dy = 101.
  view.resize(983, 621);
  QApplication::processEvents();
  EXPECT_EQ(At(view, Control::kPlot), QRect(12, 119, 931, 370));
  EXPECT_EQ(At(view, Control::kPanDown), QRect(950, 305, 19, 182));
  EXPECT_EQ(At(view, ControlAfter(Control::kFirstLegendCaption, 7)), QRect(562, 493, 25, 17));

  // Below 783 x 521 everything keeps its base position.
  view.resize(700, 500);
  QApplication::processEvents();
  EXPECT_EQ(At(view, Control::kPlot), QRect(12, 119, 730, 269));
  EXPECT_EQ(At(view, ControlAfter(Control::kFirstLegendCaption, 7)), QRect(462, 392, 25, 17));
  EXPECT_EQ(At(view, Control::kPanDown), QRect(749, 255, 19, 132));
}

TEST(FormView, ALoadFillsTheFieldsAndEnablesTheButtons) {
  testing::ModalCloser closer;
  // Qt takes the process locale from the environment; the fields keep their decimal
  // point whatever it is.
  const std::string old_locale = std::setlocale(LC_ALL, nullptr);
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  Document document;
  ViewState state;
  SectionView view(document, state);
  ui::QtUserInterface ui(&view);
  ui.redraw = [&] { view.UpdateSectionDisplay(); };
  view.show();
  view.resize(982, 620);
  QApplication::processEvents();
  EXPECT_FALSE(view.Widget(Control::kNextSection)->isEnabled());
  EXPECT_TRUE(view.Picture().isNull());  // nothing drawn before a load

  synthetic::MakeSampleSurvey(document.survey());
  ShowLoadedSurvey(document, state, ui, LoadKind::kNative);
  using C = Control;
  for (Control id : {C::kGoToKp, C::kNextSection, C::kChange, C::kZoom, C::kAdjustMode,
                     C::kAreaStart, C::kPanBack, C::kPanForward}) {
    EXPECT_TRUE(view.Widget(id)->isEnabled()) << ControlId(id);
  }
  EXPECT_FALSE(view.Widget(Control::kRevert)->isEnabled());
  EXPECT_FALSE(view.Widget(Control::kAreaEnd)->isEnabled());
  EXPECT_EQ(view.Picture().size(), QSize(920, 359));
  const auto* kp = qobject_cast<QLineEdit*>(view.Widget(Control::kKp));
  EXPECT_EQ(kp->text(), QStringLiteral("   0.000"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(view.Widget(Control::kFlowDistance))->text(),
            QStringLiteral("   0.000"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(view.Widget(Control::kLScale))->text(),
            QStringLiteral(" 1.00"));
  EXPECT_TRUE(qobject_cast<QLineEdit*>(view.Widget(Control::kAspect))->text().startsWith("1/"));

  // A section without its deepest bed: every caption red.
  Section& s = document.survey().section(1);
  for (int k = 1; k <= s.header.point_count; ++k) {
    if (s.point(k).legend == 48) s.point(k).legend = 0;
  }
  AnalyseCurrentSection(document, state, ui);
  view.UpdateSectionDisplay();
  EXPECT_EQ(view.Widget(ControlAfter(Control::kFirstLegendCaption, 7))
                ->palette()
                .color(QPalette::WindowText),
            QColor(255, 0, 0));
  EXPECT_EQ(view.Widget(Control::kLeftStake)->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(closer.texts.size(), 1);  // 最深河床(48)を設定してください。
  if (german) std::setlocale(LC_ALL, old_locale.c_str());
}

}  // namespace
}  // namespace kawax::view
