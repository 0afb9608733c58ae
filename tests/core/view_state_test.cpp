// The view's state machine without Qt: display range, transform, field texts and
// their colours, the scale dialog's coupling, and what a load and an undo reset.
#include <gtest/gtest.h>

#include <initializer_list>

#include "commands/command_registry.h"
#include "session/display_range.h"
#include "session/display_scale.h"
#include "session/field_texts.h"
#include "session/undo.h"
#include "session/view_state.h"
#include "fake_user_interface.h"
#include "model/document.h"

namespace kawax {
namespace {

using testing::FakeUserInterface;

// A point as legend, L and H, in the order section.point takes them.
struct P {
  int legend;
  float l, h;
};

// Clears the section, stores the points from number 1 upward and sets their count; the survey's
// section count only grows here, so sections can be set in any order.
void SetSection(Survey& survey, int s, std::initializer_list<P> points) {
  Section& section = survey.section(s);
  section.Clear();
  int k = 0;
  for (const P& p : points) {
    ++k;
    section.point(k) = {p.legend, p.l, p.h};
  }
  section.header.point_count = k;
  if (survey.section_count < s) survey.section_count = s;
}

class ViewStateTest : public ::testing::Test {
 protected:
  Survey& survey() { return document.survey(); }
  Document document;
  ViewState view;
  FakeUserInterface ui;
};

TEST_F(ViewStateTest, AutomaticRangeHasMarginsAndPicksLastLeftStake) {
  SetSection(survey(), 1, {{0, 0, 12}, {1, 20, 16}, {48, 50, 10}, {1, 80, 14}, {18, 100, 15}});
  view.current.section = 1;
  view.plot.pan_x = 7;
  view.plot.zoomed = true;
  view.adjust.mode = AdjustMode::kScale;
  // Point 4 (L 80) is the last legend-1 point and becomes current; the pan, zoom and adjust mode
  // set above must all be reset.
  ResetDisplayRange(survey(), view);
  // The margin below is a sixtieth of the height span: 10 − (16 − 10) / 60 = 9.9.
  EXPECT_FLOAT_EQ(view.plot.range.h_min, 9.9f);
  EXPECT_FLOAT_EQ(view.plot.range.h_max, 16.0f + (16.0f - 9.9f) / 5.0f);  // 17.22
  // L gets a metre on each side here, −1 to 101.
  EXPECT_FLOAT_EQ(view.plot.range.l_min, -1.0f);
  EXPECT_FLOAT_EQ(view.plot.range.l_max, 101.0f);
  EXPECT_EQ(view.current.point, 4);  // the last legend-1 point
  EXPECT_EQ(view.plot.pan_x, 0);
  EXPECT_FALSE(view.plot.zoomed);
  EXPECT_EQ(view.adjust.mode, AdjustMode::kOffset);
  // The settings read back the range in force.
  EXPECT_FLOAT_EQ(static_cast<float>(view.plot.scale.l_min), view.plot.range.l_min);
  EXPECT_FLOAT_EQ(static_cast<float>(view.plot.scale.h_length),
                  view.plot.range.h_max - view.plot.range.h_min);
}

TEST_F(ViewStateTest, ManualModesTakeTheirSettings) {
  SetSection(survey(), 1, {{0, 0, 10}, {0, 50, 16}, {0, 100, 12}});
  view.current.section = 1;
  view.plot.scale_mode = ScaleMode::kManualLength;
  // The settings are L minimum, H minimum, L length, H length. With the lengths manual the
  // minimums stay automatic (−1 and 9.9) and the lengths are added to them, giving 49 and 19.9.
  view.plot.scale = {0, 0, 50, 10};
  ResetDisplayRange(survey(), view);
  EXPECT_FLOAT_EQ(view.plot.range.l_min, -1.0f);
  EXPECT_FLOAT_EQ(view.plot.range.l_max, 49.0f);
  EXPECT_FLOAT_EQ(view.plot.range.h_min, 9.9f);
  EXPECT_FLOAT_EQ(view.plot.range.h_max, 19.9f);
  EXPECT_EQ(view.current.point, 1);  // no legend-1 point

  // Fully manual: every bound comes from the settings, without margins, 5 + 20 = 25 and 2 + 4 = 6.
  view.plot.scale_mode = ScaleMode::kManual;
  view.plot.scale = {5, 2, 20, 4};
  ResetDisplayRange(survey(), view);
  EXPECT_FLOAT_EQ(view.plot.range.l_min, 5.0f);
  EXPECT_FLOAT_EQ(view.plot.range.l_max, 25.0f);
  EXPECT_FLOAT_EQ(view.plot.range.h_min, 2.0f);
  EXPECT_FLOAT_EQ(view.plot.range.h_max, 6.0f);
}

// Both heights lie above 1000, yet the minimum is taken as 1000 rather than the 1200 of the lowest
// point.
TEST_F(ViewStateTest, HeightSearchStartsAtThousand) {
  SetSection(survey(), 1, {{0, 0, 1200}, {0, 10, 1300}});
  view.current.section = 1;
  ResetDisplayRange(survey(), view);
  // H minimum 1000 before the margin: 1000 - (1300 - 1000) / 60.
  EXPECT_FLOAT_EQ(view.plot.range.h_min, 995.0f);
}

TEST_F(ViewStateTest, DegenerateRangesGiveNoTransform) {
  struct Case {
    const char* name;
    std::initializer_list<P> points;
  };
  // One point, a flat line and a vertical line each give a range the transform rejects: no valid
  // transform and an empty aspect text.
  for (const Case& c : {Case{"one point", {{0, 5, 10}}}, Case{"flat", {{0, 0, 10}, {0, 9, 10}}},
                        Case{"length 0", {{0, 3, 10}, {0, 3, 12}}}}) {
    SetSection(survey(), 1, c.points);
    view.current.section = 1;
    ResetDisplayRange(survey(), view);
    const PlotTransform t(view.plot.range, 100, 50, 0, 0);
    EXPECT_FALSE(t.valid()) << c.name;
    EXPECT_EQ(AspectText(t), "") << c.name;
  }
}

TEST_F(ViewStateTest, TransformMapsCornersAndAppliesScaleOffsetAndPan) {
  DisplayRange r;
  r.l_min = 0;
  r.l_max = 100;
  r.h_min = 10;
  r.h_max = 20;
  // 200 px across 100 m gives 2 px per metre, and 100 px over 10 m gives 10; X adds the shift 3,
  // and Y counts down from the bottom, so 10 m maps to 100 − 4 = 96 and 20 m to −4.
  const PlotTransform t(r, 200, 100, 3, -4);
  ASSERT_TRUE(t.valid());
  EXPECT_EQ(t.X(0), 3);
  EXPECT_EQ(t.X(50), 103);
  EXPECT_EQ(t.Y(10), 96);
  EXPECT_EQ(t.Y(20), -4);
  Section s;
  s.points[1] = {0, 10, 15};
  s.l_scale = 2;
  s.l_offset = 5;
  // The point's L is scaled and offset before the transform: 10 × 2 + 5 = 25 m, 50 px, plus the
  // shift 3.
  EXPECT_EQ(t.PointX(s, 1), (10 * 2 + 5) * 2 + 3);
  EXPECT_EQ(AspectText(t), "1/   5.000");  // 100 x 100 / 200 / 10
  // Points far off the range stay off the picture without overflowing.
  EXPECT_LT(t.X(-1e30f), -1000000);
  // Y grows downward, so a height far below the range lands far below the picture at a large
  // positive Y.
  EXPECT_GT(t.Y(-1e30f), 1000000);
}

TEST_F(ViewStateTest, FieldTextsOfBoundaryAndUnlabelledPoints) {
  // Point 2 has legend 61, shown as stored boundary 1; point 3 has legend 60, labelled but not
  // stored; point 4 has 70 and no label.
  SetSection(survey(), 1, {{0, 0, 10}, {61, 12.5f, 11.25f}, {60, 20, 12}, {70, 30, 13}});
  Section& s = survey().section(1);
  s.header.kp = 50.2f;
  auto& row = s.boundary[1];
  // Only two of boundary 1's parameters are set; the rest show blank.
  row[kRoughnessLeft] = 0.035;
  row[kTreeHeightRight] = 14.5;
  view.current.section = 1;

  view.current.point = 2;
  UpdateSectionFields(survey(), view, 100, 50);
  EXPECT_EQ(view.form.Field(Control::kKp), "  50.200");
  EXPECT_EQ(view.form.Field(Control::kPointNumber), "       2");
  EXPECT_EQ(view.form.Field(Control::kLegend), "      60");
  EXPECT_EQ(view.form.Field(Control::kLabel), "   ﾀﾞﾝﾒﾝｷｮｳｶｲ_1");  // 12 bytes
  EXPECT_EQ(view.form.Field(Control::kL), "  12.500");
  EXPECT_EQ(view.form.Field(Control::kBoundaryNumber), "       1");
  EXPECT_EQ(view.form.Field(Control::kFirstBoundaryParam), "   0.035");
  EXPECT_EQ(view.form.Field(ControlAfter(Control::kFirstBoundaryParam, 1)), "");  // unset
  EXPECT_EQ(view.form.Field(ControlAfter(Control::kFirstBoundaryParam, 6)), "  14.500");
  // The parameter box and input support are enabled on the stored boundary point, and the
  // parameter box is disabled on point 3 below.
  EXPECT_TRUE(IsControlEnabled(view, survey(), Control::kFirstBoundaryParam));
  EXPECT_TRUE(IsControlEnabled(view, survey(), Control::kInputSupport));

  view.current.point = 3;  // 60 is not a stored boundary
  UpdateSectionFields(survey(), view, 100, 50);
  // Labels are right-aligned to 15 columns: 3 blanks before the 12 of boundary 1, 5 before the 10
  // here, and 15 blanks where there is no label.
  EXPECT_EQ(view.form.Field(Control::kLabel), "     ﾀﾞﾝﾒﾝｷｮｳｶｲ");
  EXPECT_EQ(view.form.Field(Control::kBoundaryNumber), "");
  EXPECT_EQ(view.form.Field(Control::kFirstBoundaryParam), "");
  EXPECT_FALSE(IsControlEnabled(view, survey(), Control::kFirstBoundaryParam));

  view.current.point = 4;
  UpdateSectionFields(survey(), view, 100, 50);
  EXPECT_EQ(view.form.Field(Control::kLabel), std::string(15, ' '));
  EXPECT_EQ(view.form.Field(Control::kLegend), "      70");
  EXPECT_EQ(view.form.Field(Control::kLScale), " 1.00");
  EXPECT_EQ(view.form.Field(Control::kAdjustStep), " 1.000");
  EXPECT_EQ(view.form.Field(Control::kStructureText).size(), 105u);
}

TEST_F(ViewStateTest, RedMarksFollowTheAnalysis) {
  // No legend-48 point: every caption and header height red.
  SetSection(survey(), 1, {{1, 0, 21.3f}, {0, 10, 5}, {18, 20, 21.1f}});
  view.current.section = 1;
  // A default view state, with nothing analysed, marks no field.
  EXPECT_FALSE(
      IsFieldRed(ViewState{}, Control::kFirstLegendCaption));  // nothing red without a survey
  // The analysis reports one message and marks the fields that fail it; the point count is not
  // among them.
  AnalyseCurrentSection(document, view, ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  for (int k = 0; k < kLegendFlagCount; ++k) {
    EXPECT_TRUE(IsFieldRed(view, ControlAfter(Control::kFirstLegendCaption, k))) << k;
  }
  using C = Control;
  for (Control id : {C::kLeftStake, C::kRightStake, C::kLeftWaterEdge, C::kRightWaterEdge,
                     C::kLeftLeveeToe, C::kLeftInland, C::kRightLeveeToe, C::kRightInland}) {
    EXPECT_TRUE(IsFieldRed(view, id)) << ControlId(id);
  }
  EXPECT_FALSE(IsFieldRed(view, Control::kPointCount));

  // With the deepest bed: a left stake height equal to its point is black, a zero
  // height with its code missing is black, a non-zero height with its code missing red.
  SetSection(survey(), 1, {{1, 0, 21.3f}, {48, 10, 5}, {0, 20, 21.1f}});
  Section& s = survey().section(1);
  // The left stake height equals its legend-1 point's height, while the right stake has no
  // legend-18 point to match.
  s.header.left_stake_height = 21.3f;
  s.header.right_stake_height = 21.1f;
  AnalyseCurrentSection(document, view, ui);
  EXPECT_FALSE(IsFieldRed(view, Control::kLeftStake));
  EXPECT_TRUE(IsFieldRed(view, Control::kRightStake));
  EXPECT_FALSE(IsFieldRed(view, Control::kLeftWaterEdge));
  EXPECT_FALSE(IsFieldRed(view, ControlAfter(Control::kFirstLegendCaption, 4)));  // "１" left
  EXPECT_FALSE(IsFieldRed(view, ControlAfter(Control::kFirstLegendCaption, 7)));  // "４８"
  EXPECT_TRUE(IsFieldRed(view, ControlAfter(Control::kFirstLegendCaption, 10)));  // "１８" right
}

// The two ticks give three modes: both ticked is automatic, minimums alone is manual length,
// neither is manual. An edit box is enabled where its tick is cleared.
TEST_F(ViewStateTest, ScaleDialogCouplesItsBoxes) {
  ScaleDialogModel m(ScaleMode::kAutomatic);
  EXPECT_TRUE(m.minimums_automatic());
  EXPECT_TRUE(m.lengths_automatic());
  using Edit = ScaleDialogModel::Edit;
  EXPECT_FALSE(m.IsEditEnabled(Edit::kLMin));
  m.ClickMinimums(false);  // clearing the minimums clears the lengths too
  EXPECT_EQ(m.mode(), ScaleMode::kManual);
  EXPECT_FALSE(m.lengths_automatic());
  for (Edit edit : {Edit::kLMin, Edit::kLLength, Edit::kHMin, Edit::kHLength}) {
    EXPECT_TRUE(m.IsEditEnabled(edit));
  }
  m.ClickMinimums(true);
  EXPECT_EQ(m.mode(), ScaleMode::kManualLength);
  EXPECT_FALSE(m.IsEditEnabled(Edit::kHMin));
  EXPECT_TRUE(m.IsEditEnabled(Edit::kHLength));
  m.ClickLengths(true);  // ticking the lengths ticks the minimums
  EXPECT_EQ(m.mode(), ScaleMode::kAutomatic);
  EXPECT_TRUE(m.minimums_automatic());
  m.ClickLengths(false);
  EXPECT_EQ(m.mode(), ScaleMode::kManual);
  EXPECT_FALSE(m.minimums_automatic());

  std::string message;
  // The texts: L minimum, H minimum, L length, H length.
  auto texts = [](const char* l_min, const char* h_min, const char* l_length,
                  const char* h_length) {
    return ScaleTexts{ScaleMode::kAutomatic, l_min, h_min, l_length, h_length};
  };
  // The dialog's own mode decides which boxes are read, whatever mode the texts carry: manual
  // needs all four, so the blank H minimum is refused.
  EXPECT_FALSE(ScaleDialogModel(ScaleMode::kManual).Accept(texts("1", "", "3", "4"), message));
  EXPECT_EQ(message, ScaleInputMessage());
  message.clear();
  // Manual length reads the two lengths alone and refuses a blank L length; automatic needs no
  // text at all.
  EXPECT_TRUE(ScaleDialogModel(ScaleMode::kManualLength).Accept(texts("", "", "3", "4"), message));
  EXPECT_FALSE(
      ScaleDialogModel(ScaleMode::kManualLength).Accept(texts("1", "2", "", "4"), message));
  EXPECT_TRUE(ScaleDialogModel(ScaleMode::kAutomatic).Accept(texts("", "", "", ""), message));
}

TEST_F(ViewStateTest, ScaleCommandAppliesOkKeepsBadTextsAndResetsOnCancel) {
  SetSection(survey(), 1, {{0, 0, 10}, {0, 50, 16}, {0, 100, 12}});
  view.current.section = 1;
  ResetDisplayRange(survey(), view);
  // The unreadable L length is passed over, while the mode and the H length 10 still apply: 9.9 +
  // 10 = 19.9.
  ui.scale_answers.push_back({ScaleMode::kManualLength, "", "", "abc", "10"});
  DisplayScaleSettings(document, view, ui);
  EXPECT_EQ(view.plot.scale_mode, ScaleMode::kManualLength);
  // The L length did not read as a number: it keeps the automatic 102.
  EXPECT_FLOAT_EQ(view.plot.range.l_max - view.plot.range.l_min, 102.0f);
  EXPECT_FLOAT_EQ(view.plot.range.h_max, 19.9f);

  view.plot.pan_y = 12;  // cancel still recomputes the range and so clears the pan
  // No answer is queued for this second call; the mode stays and the range is computed again.
  DisplayScaleSettings(document, view, ui);
  EXPECT_EQ(view.plot.scale_mode, ScaleMode::kManualLength);
  EXPECT_EQ(view.plot.pan_y, 0);
  // One redraw for each call.
  EXPECT_EQ(ui.redraws, 2);
}

TEST_F(ViewStateTest, LoadAndUndoResetTheView) {
  SetSection(survey(), 1, {{0, 0, 10}, {1, 10, 16}, {48, 50, 8}, {18, 100, 12}});
  // Point 2 is the only legend-1 point, so it becomes current; after a DB import Save stays
  // disabled while Save As is enabled.
  ShowLoadedSurvey(document, view, ui, LoadKind::kDbImport);
  EXPECT_EQ(view.current.section, 1);
  EXPECT_EQ(view.current.point, 2);
  EXPECT_TRUE(view.form.controls_enabled);
  EXPECT_FALSE(IsControlEnabled(view, survey(), Control::kRevert));
  EXPECT_FALSE(IsCommandEnabled(view.flags, command::kSave));
  EXPECT_TRUE(IsCommandEnabled(view.flags, command::kSaveAs));

  // A snapshot, then a flag check, an edit and view changes, all of which the undo must take back.
  TakeUndoSnapshot(document, view);
  view.flags.OnCheckCommand(Flag::kConvert33);
  survey().section(1).points[2].legend = 0;
  view.current.point = 4;
  view.plot.pan_x = 9;
  view.mouse.area_mode = true;
  Undo(document, view, ui);
  EXPECT_EQ(survey().section(1).points[2].legend, 1);
  EXPECT_EQ(view.current.point, 2);
  EXPECT_EQ(view.plot.pan_x, 0);
  EXPECT_FALSE(view.mouse.area_mode);
  // The area field returns to its blank text of full-width spaces.
  EXPECT_EQ(view.form.Field(Control::kArea), "　　　");
  EXPECT_FALSE(IsCommandEnabled(view.flags, command::kUndo));
  // The check run after the snapshot is undone too, and the conversion command is enabled again.
  EXPECT_TRUE(IsCommandEnabled(view.flags, command::kConvert33To3));
}

// The snapshot is allocated by the first check-group command; an undo before it
// must not restore an empty one over the survey.
TEST_F(ViewStateTest, UndoWithoutASnapshotKeepsTheSurvey) {
  SetSection(survey(), 1, {{0, 0, 10}, {1, 10, 16}, {18, 100, 12}});
  ShowLoadedSurvey(document, view, ui, LoadKind::kDbImport);
  // A load takes no snapshot, so an undo here must leave the three points and legend 1 in place.
  ASSERT_FALSE(view.history.has_snapshot());
  Undo(document, view, ui);
  EXPECT_EQ(survey().section(1).header.point_count, 3);
  EXPECT_EQ(survey().section(1).points[2].legend, 1);

  // Nor a forgotten one, whose arrays stay allocated with another survey in them.
  TakeUndoSnapshot(document, view);
  survey().section(1).points[2].legend = 3;
  // Forget clears the snapshot flag, and the undo goes by that flag, leaving legend 3 in place.
  view.history.Forget();
  ASSERT_FALSE(view.history.has_snapshot());
  Undo(document, view, ui);
  EXPECT_EQ(survey().section(1).points[2].legend, 3);
}

TEST_F(ViewStateTest, MissingDeepestBedsAreGatheredIntoOneMessage) {
  for (int s = 1; s <= 25; ++s) {
    SetSection(survey(), s, {{0, 0, 10}, {48, 50, 8}, {0, 100, 12}});
    // KP 0.2, 0.4, up to 5.0, with exactly one legend-48 point in each section.
    survey().section(s).header.kp = 0.2f * static_cast<float>(s);
  }
  EXPECT_EQ(MissingDeepestBedsMessage(survey()), "");

  survey().section(2).points[2].legend = 0;   // none
  // Section 2 now has no legend-48 point and section 5 has two; both count as missing, and the
  // message lists their KPs, 0.4 and 1.0.
  survey().section(5).points[1].legend = 48;  // two
  EXPECT_EQ(MissingDeepestBedsMessage(survey()),
            "最深河床(48)を設定してください。\r\n（距離標ＫＰ、2断面）\r\n   0.400,   1.000");

  // With every section missing it, the list runs five KPs to a line and stops after twenty, at
  // 4.0, naming the other five only as a count.
  for (int s = 1; s <= 25; ++s) {
    for (int k = 1; k <= 3; ++k) survey().section(s).points[static_cast<size_t>(k)].legend = 0;
  }
  const std::string all = MissingDeepestBedsMessage(survey());
  EXPECT_NE(all.find("（距離標ＫＰ、25断面）\r\n   0.200,   0.400,   0.600,   0.800,   1.000,\r\n"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("   4.000\r\nほか5断面"), std::string::npos) << all;  // twenty listed
}

TEST_F(ViewStateTest, AnEmptyLoadShowsNothingOfTheSurveyBefore) {
  SetSection(survey(), 1, {{0, 0, 10}, {1, 10, 16}, {48, 50, 8}, {18, 100, 12}});
  ShowLoadedSurvey(document, view, ui, LoadKind::kNative);
  FillFieldTexts(survey(), view);  // what the redraw shows
  // A cursor text set by hand, to show that the empty load clears every field.
  view.form.fields[Control::kCursorL] = "  12.000";

  for (LoadKind kind : {LoadKind::kNative, LoadKind::kDbImport}) {
    // Clear and FinishLoad(0) leave a survey with no sections, loaded once in each way.
    survey().Clear();
    survey().FinishLoad(0);
    ShowLoadedSurvey(document, view, ui, kind);
    EXPECT_EQ(view.current.section, 0);
    EXPECT_TRUE(view.form.fields.empty());
    EXPECT_FALSE(view.form.controls_enabled);
    for (int id : {command::kPrintPreview, command::kPrint, command::kDbSave, command::kUniformFlow,
                   command::kConsistencyCheck, command::kOverlayOpen, command::kDisplayScale}) {
      EXPECT_FALSE(IsCommandEnabled(view.flags, id)) << id;
    }
    // Save stays available only after a native load; Save As after both.
    EXPECT_EQ(IsCommandEnabled(view.flags, command::kSave), kind == LoadKind::kNative);
    EXPECT_TRUE(IsCommandEnabled(view.flags, command::kSaveAs));
  }
}

}  // namespace
}  // namespace kawax
