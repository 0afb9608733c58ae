// Moving between sections and points, panning, and the L offset / L scale arrows.
#include "session/navigation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "session/field_texts.h"
#include "session/view_state.h"
#include "fake_user_interface.h"
#include "base/printf.h"
#include "model/document.h"
#include "scratch_dir.h"

namespace kawax {
namespace {

using testing::FakeUserInterface;
using testing::ScratchDir;

// Expected message when the section being entered has no point with legend 48; the overlay test
// sets up exactly that by clearing point 3's legend in section 2.
const std::string kNoDeepestBed = "最深河床(48)を設定してください。";
// Expected message when an overlay file holds no section at the current KP; in the overlay test
// the short file holds only KP 0.0 while section 2 is at 0.2, and that overlay is then left with
// zero points.
const std::string kNoSuchKp = "同じ距離標の断面が存在しません。";

// One point as legend code, L and H, in the same order as the brace list assigned to
// Section::point.
struct P {
  int legend;
  float l, h;
};

// Rebuilds slot s from scratch with points numbered from 1. It only ever raises section_count, so
// sections can be set in any order without shrinking the survey.
void SetSection(Survey& survey, int s, float kp, std::initializer_list<P> points) {
  Section& section = survey.section(s);
  // Clearing first keeps an earlier call's points or fields from surviving in a slot that is being
  // set up again.
  section.Clear();
  section.header.kp = kp;
  // k ends equal to the number of points given, which becomes point_count; an empty list leaves a
  // section with zero points.
  int k = 0;
  for (const P& p : points) {
    ++k;
    section.point(k) = {p.legend, p.l, p.h};
  }
  section.header.point_count = k;
  // Raise only: setting section 2 after section 4 keeps the count at 4.
  if (survey.section_count < s) survey.section_count = s;
}

// Five points: a left stake at point 2 (the point a section opens with), the deepest
// bed at point 3.
void SetPlainSection(Survey& survey, int s, float kp) {
  // L runs from 0 to 40, so the whole-section L range with 1 % margins is -0.4 to 40.4, as the
  // zoom and entry tests expect.
  SetSection(survey, s, kp, {{0, 0, 12}, {1, 10, 11}, {48, 20, 8}, {0, 30, 10}, {18, 40, 12}});
}

// Each test gets a fresh document, view and fake interface; the fake counts redraws and collects
// messages, so a test can check both how often the view was redrawn and what the user was told.
class Navigation : public ::testing::Test {
 protected:
  // Sections of KP 0.0, 0.2, 0.2 and 0.4, section 1 current.
  void SetUp() override {
    // Two sections share KP 0.2 so GoToKp's choice between equal KPs can be checked.
    const float kps[] = {0.0f, 0.2f, 0.2f, 0.4f};
    for (int s = 1; s <= 4; ++s) SetPlainSection(survey(), s, kps[s - 1]);
    view.current.section = 1;
    view.current.point = 1;
    view.form.controls_enabled = true;
  }
  Survey& survey() { return document.survey(); }
  Section& Current() { return survey().section(view.current.section); }

  Document document;
  ViewState view;
  FakeUserInterface ui;
};

TEST_F(Navigation, GoToKpTakesTheFirstSectionAtOrAboveTheTypedKp) {
  struct Case {
    const char* typed;
    int section;
  };
  // "  0.300" shows that leading blanks are accepted; 0.3 lies between 0.2 and 0.4, so it lands on
  // section 4.
  const Case cases[] = {
      {"0.1", 2},  // between two sections: the upper one
      {"0.2", 2},  // two sections with that KP: the first
      {"0.4", 4},  // exactly the last
      {"9.9", 4},  // above every section: the last
      {"-1", 1},   // below every section: the first
      {"  0.300", 4},
  };
  for (const Case& c : cases) {
    // Starting every case from section 3 makes results of 2 or 4 prove that the cursor moved.
    view.current.section = 3;
    view.form.fields[Control::kKp] = c.typed;
    GoToKp(document, view, ui);
    EXPECT_EQ(view.current.section, c.section) << c.typed;
  }
  // One redraw per case, moved or not.
  EXPECT_EQ(ui.redraws, 6);

  // A text that is not a number moves nowhere, says so and shows the KP again.
  view.current.section = 3;
  view.form.fields[Control::kKp] = "abc";
  GoToKp(document, view, ui);
  EXPECT_EQ(view.current.section, 3);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"距離標ＫＰには数値を入力して下さい"});
  // The refused text still redraws once, making this the seventh redraw.
  EXPECT_EQ(ui.redraws, 7);
}

TEST_F(Navigation, NextAndPreviousStopAtTheEnds) {
  NextSection(document, view, ui);
  EXPECT_EQ(view.current.section, 2);
  PreviousSection(document, view, ui);
  PreviousSection(document, view, ui);
  EXPECT_EQ(view.current.section, 1);
  view.current.section = 4;
  NextSection(document, view, ui);
  EXPECT_EQ(view.current.section, 4);
  // Four presses give four redraws; the two presses that stop at an end count too.
  EXPECT_EQ(ui.redraws, 4);  // every press enters a section, even at the ends
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Navigation, EnteringASectionStartsItAfresh) {
  // "進む" on the last section stays there but resets what belongs to the section.
  view.current.section = 4;
  view.current.point = 5;
  view.plot.pan_x = 30;
  view.plot.pan_y = -8;
  view.plot.zoomed = true;
  view.adjust.mode = AdjustMode::kScale;
  view.adjust.step = 0.5f;
  view.mouse.area_mode = true;
  view.mouse.area_l = {1, 2};
  view.mouse.area_h = {3, 4};
  view.form.fields[Control::kArea] = "12.5";
  // The revert offer is set so its withdrawal on entry can be seen.
  view.history.OfferRevert();
  NextSection(document, view, ui);
  EXPECT_EQ(view.current.section, 4);
  EXPECT_EQ(view.current.point, 2);  // the left stake
  EXPECT_EQ(view.plot.pan_x, 0);
  EXPECT_EQ(view.plot.pan_y, 0);
  EXPECT_FALSE(view.plot.zoomed);
  EXPECT_EQ(view.adjust.mode, AdjustMode::kOffset);
  EXPECT_EQ(view.adjust.step, 1.0f);
  EXPECT_FALSE(view.mouse.area_mode);
  EXPECT_TRUE(view.mouse.area_l.empty());
  // The area field is blanked with three full-width spaces, not emptied.
  EXPECT_EQ(view.form.Field(Control::kArea), "　　　");
  EXPECT_FALSE(view.history.revert_offered());
  EXPECT_TRUE(IsControlEnabled(view, survey(), Control::kAreaStart));
  EXPECT_FALSE(IsControlEnabled(view, survey(), Control::kAreaEnd));
  // Width 40 with a 1 % margin on each side: 0 - 0.4 and 40 + 0.4.
  EXPECT_FLOAT_EQ(view.plot.range.l_min, -0.4f);
  EXPECT_FLOAT_EQ(view.plot.range.l_max, 40.4f);
}

TEST_F(Navigation, EnteringASectionAnalysesItThenRefreshesTheOverlaysForItsKp) {
  ScratchDir dir;
  // Builds a one-section file text with two points and the KP printed to three decimals, so a KP
  // of 0.2 is written as 0.200.
  auto section_text = [](float kp) {
    return Format("%.3f,100,0,0,0,0,2,0,0,0,0,0,20240101\r\n0,0,9\r\n0,10,7\r\n",
                  static_cast<double>(kp));
  };
  // The first overlay file holds KP 0.2, the second only KP 0.0.
  const std::string full = dir.Write("full.csv", section_text(0.0f) + section_text(0.2f));
  const std::string short_file = dir.Write("short.csv", section_text(0.0f));
  view.overlays.active = true;
  view.overlays.count = 2;
  view.overlays.paths[1] = full;
  view.overlays.paths[2] = short_file;
  // Section 2 has no deepest bed.
  survey().section(2).points[3].legend = 0;

  NextSection(document, view, ui);
  EXPECT_EQ(view.current.section, 2);
  // The analysis message comes before the overlay message, so the section is analysed before the
  // overlays are refreshed.
  EXPECT_EQ(ui.messages, (std::vector<std::string>{kNoDeepestBed, kNoSuchKp}));
  const Section& first = view.overlays.section(1);
  EXPECT_EQ(first.header.kp, 0.2f);
  EXPECT_EQ(first.header.point_count, 2);
  // The overlay with no matching KP stays in the list but has no points.
  EXPECT_EQ(view.overlays.section(2).header.point_count, 0);  // drawn empty
  EXPECT_EQ(view.overlays.count, 2);
  EXPECT_EQ(ui.redraws, 1);
}

TEST_F(Navigation, GoToPointClampsTheTypedNumber) {
  struct Case {
    const char* typed;
    int point;
  };
  // The number is clamped to 1 through the section's 5 points: "0" and "-5" give 1, and "99" gives
  // 5.
  const Case cases[] = {{"3", 3}, {"0", 1}, {"-5", 1}, {"99", 5}, {"   5", 5}};
  for (const Case& c : cases) {
    view.current.point = 2;
    view.history.OfferRevert();
    view.form.fields[Control::kPointNumber] = c.typed;
    GoToPoint(document, view, ui);
    EXPECT_EQ(view.current.point, c.point) << c.typed;
    // Every point move withdraws the revert offer, including one that stays on the same point.
    EXPECT_FALSE(view.history.revert_offered()) << c.typed;
  }
  EXPECT_EQ(ui.redraws, 5);

  view.current.point = 2;
  view.form.fields[Control::kPointNumber] = "x";
  GoToPoint(document, view, ui);
  EXPECT_EQ(view.current.point, 2);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"測点Ｎｏ．には数値を入力して下さい"});
  EXPECT_EQ(ui.redraws, 6);
}

TEST_F(Navigation, GoToPointEndsZoomRestoringOnlyTheLRange) {
  // The four values are h_max, h_min, l_max and l_min; only the L pair is recomputed when the zoom
  // ends.
  view.plot.range = {20, 5, 12, 8};  // h_max, h_min, l_max, l_min: a zoomed window
  view.plot.zoomed = true;
  view.plot.pan_x = 30;
  view.plot.pan_y = -12;
  view.form.fields[Control::kPointNumber] = "4";
  GoToPoint(document, view, ui);
  EXPECT_FALSE(view.plot.zoomed);
  EXPECT_EQ(view.plot.pan_x, 0);  // as the zoom button does
  EXPECT_EQ(view.plot.pan_y, 0);
  EXPECT_FLOAT_EQ(view.plot.range.l_min, -0.4f);  // the whole section, 1 % margins
  EXPECT_FLOAT_EQ(view.plot.range.l_max, 40.4f);
  EXPECT_EQ(view.plot.range.h_min, 5.0f);
  EXPECT_EQ(view.plot.range.h_max, 20.0f);

  // Without zoom the range and the pan stay as they are.
  view.plot.range = {20, 5, 12, 8};
  view.plot.pan_x = 30;
  GoToPoint(document, view, ui);
  EXPECT_EQ(view.plot.range.l_min, 8.0f);
  EXPECT_EQ(view.plot.pan_x, 30);
}

TEST_F(Navigation, PointArrowsStopAtTheEndsButRedrawEveryPress) {
  PreviousPoint(document, view, ui);
  EXPECT_EQ(view.current.point, 1);
  NextPoint(document, view, ui);
  EXPECT_EQ(view.current.point, 2);
  view.current.point = 5;
  view.history.OfferRevert();
  NextPoint(document, view, ui);
  EXPECT_EQ(view.current.point, 5);
  EXPECT_FALSE(view.history.revert_offered());
  // Three presses give three redraws, even though two of them hit an end.
  EXPECT_EQ(ui.redraws, 3);
}

// Going from point 1, four ticks reach point 5. Later ticks return false and do not redraw, so 4
// redraws; the ten back ticks add 4 more, giving 8.
TEST_F(Navigation, HeldPointButtonsStepToTheEndThenStopRedrawing) {
  view.history.OfferRevert();
  BeginRepeat(view, RepeatButton::kPointForward);
  EXPECT_FALSE(view.history.revert_offered());
  int moves = 0;
  for (int tick = 0; tick < 10; ++tick) {
    if (RepeatTick(document, view, ui, RepeatButton::kPointForward)) ++moves;
  }
  EXPECT_EQ(view.current.point, 5);
  EXPECT_EQ(moves, 4);
  EXPECT_EQ(ui.redraws, 4);
  for (int tick = 0; tick < 10; ++tick) RepeatTick(document, view, ui, RepeatButton::kPointBack);
  EXPECT_EQ(view.current.point, 1);
  EXPECT_EQ(ui.redraws, 8);
}

// After 100 ticks the pan is ±1000 horizontally and ±200 vertically, so each tick moves 10 across
// or 2 up or down. No tick is refused.
TEST_F(Navigation, HeldPanButtonsMoveThePictureWithoutLimit) {
  struct Case {
    RepeatButton button;
    int pan_x, pan_y;  // after 100 ticks
  };
  const Case cases[] = {
      {RepeatButton::kPanBack, 1000, 0},
      {RepeatButton::kPanForward, -1000, 0},
      {RepeatButton::kPanUp, 0, 200},  // "↑" moves the picture down
      {RepeatButton::kPanDown, 0, -200},
  };
  for (const Case& c : cases) {
    view.plot.pan_x = 0;
    view.plot.pan_y = 0;
    view.history.OfferRevert();
    BeginRepeat(view, c.button);
    // Unlike point moves, panning leaves the revert offer in place.
    EXPECT_TRUE(view.history.revert_offered());  // panning keeps the revert offer
    for (int tick = 0; tick < 100; ++tick) {
      EXPECT_TRUE(RepeatTick(document, view, ui, c.button));
    }
    EXPECT_EQ(view.plot.pan_x, c.pan_x);
    EXPECT_EQ(view.plot.pan_y, c.pan_y);
  }
  EXPECT_EQ(view.current.point, 1);
  EXPECT_EQ(ui.redraws, 400);
}

TEST_F(Navigation, AdjustArrowsClampOnlyOnTheirOwnSide) {
  struct Case {
    int mode;
    float value;  // L scale in mode 1, L offset in mode 0
    const char* step;
    bool increase;
    float expected;
  };
  // Scale is held within 0.1 to 10 and offset within -99 to 99, but only on the side the arrow
  // moves toward. For example 0.15 - 0.1 = 0.05 becomes 0.1, and 9.995 + 0.01 becomes 10, while
  // -120 + 1 gives -119 unclamped.
  const Case cases[] = {
      {1, 0.15f, "0.1", false, 0.1f},  // not 0.05
      {1, 9.995f, "0.01", true, 10.0f},
      {1, 12.0f, "0.5", false, 11.5f},  // above 10 but moving down: not clamped
      {1, 0.05f, "0.01", true, 0.06f},  // below 0.1 but moving up: not clamped
      {1, 1.0f, " 0.250", true, 1.25f},
      {0, 98.5f, "1.0", true, 99.0f},
      {0, -98.5f, "1.0", false, -99.0f},
      {0, -120.0f, "1", true, -119.0f},
      {0, 0.0f, "2.5", false, -2.5f},
  };
  for (const Case& c : cases) {
    Section& section = Current();
    section.l_scale = c.mode == 1 ? c.value : 1.0f;
    section.l_offset = c.mode == 0 ? c.value : 0.0f;
    view.adjust.mode = c.mode == 1 ? AdjustMode::kScale : AdjustMode::kOffset;
    view.form.fields[Control::kAdjustStep] = c.step;
    // Clearing modified before each press shows that every adjustment marks the document changed.
    document.modified = false;
    const int redraws = ui.redraws;
    if (c.increase) {
      IncreaseAdjust(document, view, ui);
    } else {
      DecreaseAdjust(document, view, ui);
    }
    const float result = c.mode == 1 ? section.l_scale : section.l_offset;
    EXPECT_FLOAT_EQ(result, c.expected) << c.mode << " " << c.value << " " << c.step;
    // The other value is untouched.
    EXPECT_EQ(c.mode == 1 ? section.l_offset : section.l_scale, c.mode == 1 ? 0.0f : 1.0f);
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(ui.redraws, redraws + 1);
  }
  // The typed step is kept as the view's step; a text that is not a number keeps the
  // step there was, moves nothing and is named; a full-width step reads.
  EXPECT_EQ(view.adjust.step, 2.5f);
  view.form.fields[Control::kAdjustStep] = "step";
  Current().l_offset = 0;
  ui.messages.clear();
  IncreaseAdjust(document, view, ui);
  EXPECT_EQ(Current().l_offset, 0.0f);
  EXPECT_EQ(view.adjust.step, 2.5f);
  EXPECT_EQ(ui.messages,
            std::vector<std::string>{"「調整の刻み」には数値を入力して下さい（入力：「step」）"});
  // Full-width digits and point are read as 1.5 and added to an offset of 0.
  view.form.fields[Control::kAdjustStep] = "１．５";
  IncreaseAdjust(document, view, ui);
  EXPECT_EQ(Current().l_offset, 1.5f);
  // Only the current section changes.
  EXPECT_EQ(survey().section(2).l_offset, 0.0f);
  EXPECT_EQ(survey().section(2).l_scale, 1.0f);
}

// Switching modes sets the step to the mode's default, 0.01 for scale and 1.0 for offset, whatever
// step was there before. It redraws but does not mark the document modified.
TEST_F(Navigation, SwitchingTheAdjustModeReplacesTheStep) {
  view.adjust.step = 5.0f;
  ToggleAdjustMode(document, view, ui);
  EXPECT_EQ(view.adjust.mode, AdjustMode::kScale);
  EXPECT_EQ(view.adjust.step, 0.01f);
  view.adjust.step = 0.3f;
  ToggleAdjustMode(document, view, ui);
  EXPECT_EQ(view.adjust.mode, AdjustMode::kOffset);
  EXPECT_EQ(view.adjust.step, 1.0f);
  EXPECT_EQ(ui.redraws, 2);
  EXPECT_FALSE(document.modified);
}

// With no sections, every button is handled without moving, redrawing or messaging. The click
// buttons report true, while the held buttons report false both on click and on tick.
TEST_F(Navigation, NothingMovesWithoutASurvey) {
  Document empty;
  ViewState idle;
  using C = Control;
  for (Control id :
       {C::kGoToKp, C::kNextSection, C::kPreviousSection, C::kGoToPoint, C::kPreviousPoint,
        C::kNextPoint, C::kAdjustMode, C::kAdjustDown, C::kAdjustUp}) {
    // The fields are refilled on every pass so that GoToKp and GoToPoint always find a readable
    // number and fail only for lack of a survey.
    idle.form.fields[Control::kKp] = "0";
    idle.form.fields[Control::kPointNumber] = "1";
    EXPECT_TRUE(ClickNavigationButton(id, empty, idle, ui)) << ControlId(id);
  }
  for (Control id :
       {C::kPointBack, C::kPointForward, C::kPanUp, C::kPanDown, C::kPanBack, C::kPanForward}) {
    ASSERT_TRUE(RepeatButtonOf(id)) << ControlId(id);
    EXPECT_FALSE(ClickNavigationButton(id, empty, idle, ui)) << ControlId(id);
    EXPECT_FALSE(RepeatTick(empty, idle, ui, *RepeatButtonOf(id))) << ControlId(id);
  }
  EXPECT_EQ(idle.current.section, 0);
  EXPECT_EQ(idle.plot.pan_x, 0);
  EXPECT_FALSE(empty.modified);
  EXPECT_EQ(ui.redraws, 0);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace kawax
