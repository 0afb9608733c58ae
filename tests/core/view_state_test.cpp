// The view's state machine without Qt: display range, transform, field texts and
// their colours, the scale dialog's coupling, and what a load and an undo reset.
#include <gtest/gtest.h>

#include <initializer_list>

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

struct P {
  int legend;
  float l, h;
};

void SetSection(Survey& survey, int s, std::initializer_list<P> points) {
  Section& section = survey.section(s);
  section.Clear();
  int k = 0;
  for (const P& p : points) {
    ++k;
    section.points[static_cast<size_t>(k)] = {p.legend, p.l, p.h};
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
  view.current_section = 1;
  view.pan_x = 7;
  view.zoomed = true;
  view.adjust_mode = 1;
  ResetDisplayRange(survey(), view);
  EXPECT_FLOAT_EQ(view.range.h_min, 9.9f);
  EXPECT_FLOAT_EQ(view.range.h_max, 16.0f + (16.0f - 9.9f) / 5.0f);  // 17.22
  EXPECT_FLOAT_EQ(view.range.l_min, -1.0f);
  EXPECT_FLOAT_EQ(view.range.l_max, 101.0f);
  EXPECT_EQ(view.current_point, 4);  // the last legend-1 point
  EXPECT_EQ(view.pan_x, 0);
  EXPECT_FALSE(view.zoomed);
  EXPECT_EQ(view.adjust_mode, 0);
  // The settings read back the range in force.
  EXPECT_FLOAT_EQ(static_cast<float>(view.scale.l_min), view.range.l_min);
  EXPECT_FLOAT_EQ(static_cast<float>(view.scale.h_length), view.range.h_max - view.range.h_min);
}

TEST_F(ViewStateTest, ManualModesTakeTheirSettings) {
  SetSection(survey(), 1, {{0, 0, 10}, {0, 50, 16}, {0, 100, 12}});
  view.current_section = 1;
  view.scale_mode = kScaleManualLength;
  view.scale = {0, 0, 50, 10};
  ResetDisplayRange(survey(), view);
  EXPECT_FLOAT_EQ(view.range.l_min, -1.0f);
  EXPECT_FLOAT_EQ(view.range.l_max, 49.0f);
  EXPECT_FLOAT_EQ(view.range.h_min, 9.9f);
  EXPECT_FLOAT_EQ(view.range.h_max, 19.9f);
  EXPECT_EQ(view.current_point, 1);  // no legend-1 point

  view.scale_mode = kScaleManual;
  view.scale = {5, 2, 20, 4};
  ResetDisplayRange(survey(), view);
  EXPECT_FLOAT_EQ(view.range.l_min, 5.0f);
  EXPECT_FLOAT_EQ(view.range.l_max, 25.0f);
  EXPECT_FLOAT_EQ(view.range.h_min, 2.0f);
  EXPECT_FLOAT_EQ(view.range.h_max, 6.0f);
}

TEST_F(ViewStateTest, HeightSearchStartsAtThousand) {
  SetSection(survey(), 1, {{0, 0, 1200}, {0, 10, 1300}});
  view.current_section = 1;
  ResetDisplayRange(survey(), view);
  // H minimum 1000 before the margin: 1000 - (1300 - 1000) / 60.
  EXPECT_FLOAT_EQ(view.range.h_min, 995.0f);
}

TEST_F(ViewStateTest, DegenerateRangesGiveNoTransform) {
  struct Case {
    const char* name;
    std::initializer_list<P> points;
  };
  for (const Case& c : {Case{"one point", {{0, 5, 10}}}, Case{"flat", {{0, 0, 10}, {0, 9, 10}}},
                        Case{"length 0", {{0, 3, 10}, {0, 3, 12}}}}) {
    SetSection(survey(), 1, c.points);
    view.current_section = 1;
    ResetDisplayRange(survey(), view);
    const PlotTransform t(view.range, 100, 50, 0, 0);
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
  EXPECT_EQ(t.PointX(s, 1), (10 * 2 + 5) * 2 + 3);
  EXPECT_EQ(AspectText(t), "1/   5.000");  // 100 x 100 / 200 / 10
  // Points far off the range stay off the picture without overflowing.
  EXPECT_LT(t.X(-1e30f), -1000000);
  EXPECT_GT(t.Y(-1e30f), 1000000);
}

TEST_F(ViewStateTest, FieldTextsOfBoundaryAndUnlabelledPoints) {
  SetSection(survey(), 1, {{0, 0, 10}, {61, 12.5f, 11.25f}, {60, 20, 12}, {70, 30, 13}});
  Section& s = survey().section(1);
  s.header.kp = 50.2f;
  auto& row = s.boundary[1];
  row[kRoughnessLeft] = 0.035;
  row[kTreeHeightRight] = 14.5;
  view.current_section = 1;

  view.current_point = 2;
  UpdateSectionFields(survey(), view, 100, 50);
  EXPECT_EQ(view.Field(field::kKp), "  50.200");
  EXPECT_EQ(view.Field(field::kPointNumber), "       2");
  EXPECT_EQ(view.Field(field::kLegend), "      60");
  EXPECT_EQ(view.Field(field::kLabel), "   ﾀﾞﾝﾒﾝｷｮｳｶｲ_1");  // 12 bytes
  EXPECT_EQ(view.Field(field::kL), "  12.500");
  EXPECT_EQ(view.Field(field::kBoundaryNumber), "       1");
  EXPECT_EQ(view.Field(1094), "   0.035");
  EXPECT_EQ(view.Field(1095), "");  // unset
  EXPECT_EQ(view.Field(1100), "  14.500");
  EXPECT_TRUE(IsControlEnabled(view, survey(), 1094));
  EXPECT_TRUE(IsControlEnabled(view, survey(), 1029));

  view.current_point = 3;  // 60 is not a stored boundary
  UpdateSectionFields(survey(), view, 100, 50);
  EXPECT_EQ(view.Field(field::kLabel), "     ﾀﾞﾝﾒﾝｷｮｳｶｲ");
  EXPECT_EQ(view.Field(field::kBoundaryNumber), "");
  EXPECT_EQ(view.Field(1094), "");
  EXPECT_FALSE(IsControlEnabled(view, survey(), 1094));

  view.current_point = 4;
  UpdateSectionFields(survey(), view, 100, 50);
  EXPECT_EQ(view.Field(field::kLabel), std::string(15, ' '));
  EXPECT_EQ(view.Field(field::kLegend), "      70");
  EXPECT_EQ(view.Field(field::kLScale), " 1.00");
  EXPECT_EQ(view.Field(field::kAdjustStep), " 1.000");
  EXPECT_EQ(view.Field(field::kStructureText).size(), 105u);
}

TEST_F(ViewStateTest, RedMarksFollowTheAnalysis) {
  // No legend-48 point: every caption and header height red.
  SetSection(survey(), 1, {{1, 0, 21.3f}, {0, 10, 5}, {18, 20, 21.1f}});
  view.current_section = 1;
  EXPECT_FALSE(IsFieldRed(ViewState{}, 1054));  // nothing red without a survey
  AnalyseCurrentSection(document, view, ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  for (int id = 1054; id <= 1068; ++id) EXPECT_TRUE(IsFieldRed(view, id)) << id;
  for (int id : {1036, 1037, 1038, 1039, 1041, 1042, 1043, 1044}) {
    EXPECT_TRUE(IsFieldRed(view, id)) << id;
  }
  EXPECT_FALSE(IsFieldRed(view, 1040));

  // With the deepest bed: a left stake height equal to its point is black, a zero
  // height with its code missing is black, a non-zero height with its code missing red.
  SetSection(survey(), 1, {{1, 0, 21.3f}, {48, 10, 5}, {0, 20, 21.1f}});
  Section& s = survey().section(1);
  s.header.left_stake_height = 21.3f;
  s.header.right_stake_height = 21.1f;
  AnalyseCurrentSection(document, view, ui);
  EXPECT_FALSE(IsFieldRed(view, 1036));
  EXPECT_TRUE(IsFieldRed(view, 1037));
  EXPECT_FALSE(IsFieldRed(view, 1038));
  EXPECT_FALSE(IsFieldRed(view, 1058));  // "１" left
  EXPECT_FALSE(IsFieldRed(view, 1061));  // "４８"
  EXPECT_TRUE(IsFieldRed(view, 1064));   // "１８" right
}

TEST_F(ViewStateTest, ScaleDialogCouplesItsBoxes) {
  ScaleDialogModel m(kScaleAutomatic);
  EXPECT_TRUE(m.minimums_automatic());
  EXPECT_TRUE(m.lengths_automatic());
  EXPECT_FALSE(m.IsEditEnabled(ScaleDialogModel::kLMinEdit));
  m.ClickMinimums(false);  // clearing the minimums clears the lengths too
  EXPECT_EQ(m.mode(), kScaleManual);
  EXPECT_FALSE(m.lengths_automatic());
  for (int id : {1000, 1002, 1003, 1005}) EXPECT_TRUE(m.IsEditEnabled(id)) << id;
  m.ClickMinimums(true);
  EXPECT_EQ(m.mode(), kScaleManualLength);
  EXPECT_FALSE(m.IsEditEnabled(ScaleDialogModel::kHMinEdit));
  EXPECT_TRUE(m.IsEditEnabled(ScaleDialogModel::kHLengthEdit));
  m.ClickLengths(true);  // ticking the lengths ticks the minimums
  EXPECT_EQ(m.mode(), kScaleAutomatic);
  EXPECT_TRUE(m.minimums_automatic());
  m.ClickLengths(false);
  EXPECT_EQ(m.mode(), kScaleManual);
  EXPECT_FALSE(m.minimums_automatic());

  std::string message;
  EXPECT_FALSE(ScaleDialogModel(kScaleManual).Accept({"1", "", "3", "4"}, message));
  EXPECT_EQ(message, ScaleInputMessage());
  message.clear();
  EXPECT_TRUE(ScaleDialogModel(kScaleManualLength).Accept({"", "", "3", "4"}, message));
  EXPECT_FALSE(ScaleDialogModel(kScaleManualLength).Accept({"1", "2", "", "4"}, message));
  EXPECT_TRUE(ScaleDialogModel(kScaleAutomatic).Accept({"", "", "", ""}, message));
}

TEST_F(ViewStateTest, ScaleCommandAppliesOkKeepsBadTextsAndResetsOnCancel) {
  SetSection(survey(), 1, {{0, 0, 10}, {0, 50, 16}, {0, 100, 12}});
  view.current_section = 1;
  ResetDisplayRange(survey(), view);
  ui.dialog_answers[DialogKind::kDisplayScale].push_back({"3", "", "", "abc", "10"});
  DisplayScaleSettings(document, view, ui);
  EXPECT_EQ(view.scale_mode, kScaleManualLength);
  // The L length did not read as a number: it keeps the automatic 102.
  EXPECT_FLOAT_EQ(view.range.l_max - view.range.l_min, 102.0f);
  EXPECT_FLOAT_EQ(view.range.h_max, 19.9f);

  view.pan_y = 12;  // cancel still recomputes the range and so clears the pan
  DisplayScaleSettings(document, view, ui);
  EXPECT_EQ(view.scale_mode, kScaleManualLength);
  EXPECT_EQ(view.pan_y, 0);
  EXPECT_EQ(ui.redraws, 2);
}

TEST_F(ViewStateTest, LoadAndUndoResetTheView) {
  SetSection(survey(), 1, {{0, 0, 10}, {1, 10, 16}, {48, 50, 8}, {18, 100, 12}});
  ShowLoadedSurvey(document, view, ui, LoadKind::kDbImport);
  EXPECT_EQ(view.current_section, 1);
  EXPECT_EQ(view.current_point, 2);
  EXPECT_TRUE(view.controls_enabled);
  EXPECT_FALSE(IsControlEnabled(view, survey(), 1015));
  EXPECT_FALSE(view.flags.IsEnabled(command::kSave));
  EXPECT_TRUE(view.flags.IsEnabled(command::kSaveAs));

  TakeUndoSnapshot(document, view);
  view.flags.OnCheckCommand(Flag::kConvert33);
  survey().section(1).points[2].legend = 0;
  view.current_point = 4;
  view.pan_x = 9;
  view.area_mode = true;
  Undo(document, view, ui);
  EXPECT_EQ(survey().section(1).points[2].legend, 1);
  EXPECT_EQ(view.current_point, 2);
  EXPECT_EQ(view.pan_x, 0);
  EXPECT_FALSE(view.area_mode);
  EXPECT_EQ(view.Field(field::kArea), "　　　");
  EXPECT_FALSE(view.flags.IsEnabled(command::kUndo));
  EXPECT_TRUE(view.flags.IsEnabled(command::kConvert33To3));
}

// The snapshot is allocated by the first check-group command; an undo before it
// must not restore an empty one over the survey.
TEST_F(ViewStateTest, UndoWithoutASnapshotKeepsTheSurvey) {
  SetSection(survey(), 1, {{0, 0, 10}, {1, 10, 16}, {18, 100, 12}});
  ShowLoadedSurvey(document, view, ui, LoadKind::kDbImport);
  ASSERT_FALSE(view.undo_snapshot);
  Undo(document, view, ui);
  EXPECT_EQ(survey().section(1).header.point_count, 3);
  EXPECT_EQ(survey().section(1).points[2].legend, 1);
}

TEST_F(ViewStateTest, MissingDeepestBedsAreGatheredIntoOneMessage) {
  for (int s = 1; s <= 25; ++s) {
    SetSection(survey(), s, {{0, 0, 10}, {48, 50, 8}, {0, 100, 12}});
    survey().section(s).header.kp = 0.2f * static_cast<float>(s);
  }
  EXPECT_EQ(MissingDeepestBedsMessage(survey()), "");

  survey().section(2).points[2].legend = 0;                 // none
  survey().section(5).points[1].legend = 48;                // two
  EXPECT_EQ(MissingDeepestBedsMessage(survey()),
            "最深河床(48)を設定してください。\r\n（距離標ＫＰ、2断面）\r\n   0.400,   1.000");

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
  view.fields[field::kCursorL] = "  12.000";

  for (LoadKind kind : {LoadKind::kNative, LoadKind::kDbImport}) {
    survey().Clear();
    survey().FinishLoad(0);
    ShowLoadedSurvey(document, view, ui, kind);
    EXPECT_EQ(view.current_section, 0);
    EXPECT_TRUE(view.fields.empty());
    EXPECT_FALSE(view.controls_enabled);
    for (int id : {command::kPrintPreview, command::kPrint, command::kDbSave, command::kUniformFlow,
                   command::kConsistencyCheck, command::kOverlayOpen, command::kDisplayScale}) {
      EXPECT_FALSE(view.flags.IsEnabled(id)) << id;
    }
    EXPECT_EQ(view.flags.IsEnabled(command::kSave), kind == LoadKind::kNative);
    EXPECT_TRUE(view.flags.IsEnabled(command::kSaveAs));
  }
}

}  // namespace
}  // namespace kawax
