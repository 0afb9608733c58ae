// Editing one section from the form: change, insert, delete, revert and the drag of
// the current point, with the header heights, buttons, flags and modified flag they
// leave behind.
#include "commands/command_registry.h"
#include "session/mouse_tools.h"
#include "session/point_editing.h"
#include "session/display_range.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "session/field_texts.h"
#include "session/view_state.h"
#include "fake_user_interface.h"
#include "model/document.h"
#include "model/section_analysis.h"

namespace kawax {
namespace {

using testing::FakeUserInterface;

struct P {
  int legend;
  float l, h;
};

class PointEditingTest : public ::testing::Test {
 protected:
  Survey& survey() { return document.survey(); }
  Section& section() { return survey().section(1); }
  SurveyPoint& point(int k) { return section().point(k); }

  // Section 1 as a load leaves it: analysed, buttons enabled, flags of a native load.
  void Load(std::initializer_list<P> points) {
    Section& s = section();
    s.Clear();
    int k = 0;
    for (const P& p : points) s.point(++k) = {p.legend, p.l, p.h};
    s.header.point_count = k;
    survey().section_count = 1;
    view.current.section = 1;
    view.form.controls_enabled = true;
    view.flags.OnNativeLoad();
    AnalyseCurrentSection(document, view, ui);
    Select(1);
  }

  // Stakes, inland, levee toes and water edges on both sides of the deepest bed (6),
  // with the header heights they give.
  void LoadTypical() {
    Load({{1, 0, 20},
          {28, 5, 18},
          {24, 10, 15},
          {12, 20, 8},
          {0, 30, 5},
          {48, 40, 2},
          {0, 50, 4},
          {12, 60, 8},
          {25, 70, 15},
          {18, 80, 20}});
    SectionHeader& h = section().header;
    h.left_stake_height = h.right_stake_height = 20;
    h.left_levee_toe_height = h.right_levee_toe_height = 15;
    h.left_water_edge_height = h.right_water_edge_height = 8;
    h.left_inland_height = 18;
  }

  // The form shows point k, as a point move leaves it.
  void Select(int k) {
    view.current.point = k;
    FillFieldTexts(survey(), view);
    FillBoundaryFields(survey(), view);
  }

  bool Enabled(Control id) const { return IsControlEnabled(view, document.survey(), id); }

  Document document;
  ViewState view;
  FakeUserInterface ui;
};

TEST_F(PointEditingTest, ChangeKeepsHeaderHeightsInStepWithTheNewCode) {
  struct Case {
    int point;
    const char* legend;
    float SectionHeader::*height;  // set to the typed H
    int cleared;                   // the other point of that code, now 0
    int kept;                      // a point of that code on the other side, untouched
    float kept_height;             // the other side's header height, untouched
    float SectionHeader::*other;
  };
  const Case cases[] = {
      {5, "       1", &SectionHeader::left_stake_height, 1, 0, 0, nullptr},
      {7, "18", &SectionHeader::right_stake_height, 10, 0, 0, nullptr},
      {5, "      12", &SectionHeader::left_water_edge_height, 4, 8, 8,
       &SectionHeader::right_water_edge_height},
      {7, "12", &SectionHeader::right_water_edge_height, 8, 4, 8,
       &SectionHeader::left_water_edge_height},
      {7, "24", &SectionHeader::left_levee_toe_height, 3, 0, 0, nullptr},
      {5, "25", &SectionHeader::right_levee_toe_height, 9, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.legend);
    LoadTypical();
    Select(c.point);
    const int code = point(c.cleared).legend;
    view.form.fields[Control::kLegend] = c.legend;
    view.form.fields[Control::kH] = "  6.5";
    ChangePoint(document, view, ui);
    EXPECT_EQ(point(c.point).legend, code);
    EXPECT_FLOAT_EQ(point(c.point).h, 6.5f);
    EXPECT_FLOAT_EQ(section().header.*c.height, 6.5f);
    EXPECT_EQ(point(c.cleared).legend, 0);
    if (c.kept != 0) {
      EXPECT_EQ(point(c.kept).legend, code);
      EXPECT_FLOAT_EQ(section().header.*c.other, c.kept_height);
    }
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST_F(PointEditingTest, ShoulderCodesAreUniquePerSideAndRiversideToesPerSection) {
  Load({{33, 0, 9}, {3, 10, 9}, {0, 20, 5}, {48, 30, 1}, {0, 40, 5}, {3, 50, 9}, {52, 60, 9}});
  Select(3);
  view.form.fields[Control::kLegend] = "3";
  ChangePoint(document, view, ui);
  EXPECT_EQ(point(2).legend, 0);  // the other 3 of the left side
  EXPECT_EQ(point(6).legend, 3);  // the right side keeps its own
  Select(5);
  view.form.fields[Control::kLegend] = "33";
  ChangePoint(document, view, ui);
  EXPECT_EQ(point(1).legend, 33);
  Select(1);
  view.form.fields[Control::kLegend] = "52";
  ChangePoint(document, view, ui);
  EXPECT_EQ(point(7).legend, 0);  // 52 is one in the whole section
}

TEST_F(PointEditingTest, ChangeAwayFromACodeClearsOnlyTheHeightsItOwned) {
  LoadTypical();
  // A levee toe that becomes a plain point keeps its header height.
  Select(3);
  view.form.fields[Control::kLegend] = "       0";
  ChangePoint(document, view, ui);
  EXPECT_EQ(point(3).legend, 0);
  EXPECT_FLOAT_EQ(section().header.left_levee_toe_height, 15);
  // A water edge right of the deepest bed takes the right height with it.
  Select(8);
  view.form.fields[Control::kLegend] = "0";
  ChangePoint(document, view, ui);
  EXPECT_FLOAT_EQ(section().header.right_water_edge_height, 0);
  EXPECT_FLOAT_EQ(section().header.left_water_edge_height, 8);
}

// Texts that are not numbers are refused before anything changes
// (typed_numbers_test.cpp).
TEST_F(PointEditingTest, ChangeAppliesTheHeaderFieldsAndLeavesEmptyFields) {
  LoadTypical();
  section().structure_text = "BRIDGE";
  Select(5);
  view.form.fields[Control::kKp] = "  12.500";
  view.form.fields[Control::kL] = "";               // empty: L stays
  view.form.fields[Control::kH] = "  ７．２５　";   // full-width, as an input method types
  view.form.fields[Control::kLegend] = "     148";  // only the last two characters count
  view.form.fields[Control::kSurveyDate] = "20240401";
  view.form.fields[Control::kPointCount] = "3";  // never applied
  ChangePoint(document, view, ui);
  EXPECT_FLOAT_EQ(section().header.kp, 12.5f);
  EXPECT_FLOAT_EQ(point(5).l, 30);
  EXPECT_FLOAT_EQ(point(5).h, 7.25f);
  EXPECT_EQ(section().header.survey_date, 20240401);
  EXPECT_EQ(section().header.point_count, 10);
  // The field shows the text padded to 105 characters; the padding is not stored.
  EXPECT_EQ(section().structure_text, "BRIDGE");
  // 48 moved the deepest bed: the old one is a plain point now.
  EXPECT_EQ(point(5).legend, 48);
  EXPECT_EQ(point(6).legend, 0);
  EXPECT_EQ(view.analysis.deepest, 5);
}

// A point changed or inserted outside the display range widens the range to hold
// it; the scale settings the next section is laid out with stay as they were.
TEST_F(PointEditingTest, AnEditedPointStaysInThePicture) {
  LoadTypical();
  ResetDisplayRange(survey(), view);
  const DisplayRange before = view.plot.range;
  const ScaleSettings scale = view.plot.scale;
  Select(5);
  view.form.fields[Control::kH] = "  45.000";
  ChangePoint(document, view, ui);
  EXPECT_GT(view.plot.range.h_max, 45.0f);
  EXPECT_EQ(view.plot.range.h_min, before.h_min);
  EXPECT_EQ(view.plot.range.l_min, before.l_min);

  Select(10);
  view.form.fields[Control::kL] = " -30.000";
  view.form.fields[Control::kH] = "  20.000";
  InsertPoint(document, view, ui);
  EXPECT_LT(view.plot.range.l_min, -30.0f);
  EXPECT_TRUE(view.plot.scale == scale);
}

TEST_F(PointEditingTest, ChangeOfAnInlandPointRecomputesTheInlandHeights) {
  LoadTypical();
  Select(5);
  view.form.fields[Control::kLegend] = "28";
  ChangePoint(document, view, ui);
  // Points 2 to 5: trapezoids of widths 5, 10, 10 over 25 m.
  EXPECT_FLOAT_EQ(section().header.left_inland_height,
                  ((18 + 15) / 2.0f * 5 + (15 + 8) / 2.0f * 10 + (8 + 5) / 2.0f * 10) / 25);
  Select(2);
  view.form.fields[Control::kLegend] = "0";
  ChangePoint(document, view, ui);
  EXPECT_FLOAT_EQ(section().header.left_inland_height, 5);  // point 5 alone
}

TEST_F(PointEditingTest, ChangeOnTheDeepestBedTakesItAwayAndRevertBringsItBack) {
  LoadTypical();
  Select(6);
  ChangePoint(document, view, ui);  // 48 still in the field
  EXPECT_EQ(point(6).legend, 0);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], DeepestBedMessage());
  EXPECT_FALSE(Enabled(Control::kChange));
  EXPECT_TRUE(Enabled(Control::kRevert));
  EXPECT_TRUE(document.modified);

  RevertSection(document, view, ui);
  EXPECT_EQ(point(6).legend, 48);
  EXPECT_EQ(view.analysis.deepest, 6);
  EXPECT_TRUE(Enabled(Control::kChange));
  EXPECT_FALSE(Enabled(Control::kRevert));
  EXPECT_TRUE(document.modified);  // revert leaves the modified flag alone
}

TEST_F(PointEditingTest, WithoutDeepestBedOnlyA48IsAccepted) {
  Load({{0, 0, 5}, {0, 10, 1}, {0, 20, 5}});
  ui.messages.clear();
  Select(2);
  view.form.fields[Control::kH] = "0.5";
  view.form.fields[Control::kLegend] = "148";  // the whole text must read 48
  ChangePoint(document, view, ui);
  EXPECT_EQ(ui.messages, std::vector<std::string>{DeepestBedMessage()});
  EXPECT_FLOAT_EQ(point(2).h, 1);
  EXPECT_FALSE(document.modified);

  view.form.fields[Control::kLegend] = "      48";
  ChangePoint(document, view, ui);
  EXPECT_EQ(point(2).legend, 48);
  EXPECT_FLOAT_EQ(point(2).h, 0.5f);
  EXPECT_EQ(view.analysis.deepest, 2);
}

TEST_F(PointEditingTest, EditsSetTheModifiedFlagAndTheCommandFlags) {
  using Edit = void (*)(Document&, ViewState&, UserInterface&);
  for (Edit edit : {Edit{ChangePoint}, Edit{InsertPoint}, Edit{DeletePoint}}) {
    LoadTypical();
    document.modified = false;
    view.history.WithdrawRevertOffer();
    view.flags.OnCheckCommand(Flag::kCheck);  // undo on, the check itself off
    Select(5);
    edit(document, view, ui);
    EXPECT_TRUE(document.modified);
    EXPECT_TRUE(Enabled(Control::kRevert));
    EXPECT_TRUE(Enabled(Control::kChange));
    EXPECT_FALSE(IsCommandEnabled(view.flags, command::kUndo));
    // The check group: every command the batch tool runs as a bulk command.
    for (const CommandRow& row : CommandRegistry()) {
      if (row.batch_run == BatchRun::kBulk) {
        EXPECT_TRUE(IsCommandEnabled(view.flags, row.id)) << row.id;
      }
    }
  }
  // Revert changes no command flag.
  view.flags.OnCheckCommand(Flag::kCheck);
  RevertSection(document, view, ui);
  EXPECT_TRUE(IsCommandEnabled(view.flags, command::kUndo));
  EXPECT_FALSE(IsCommandEnabled(view.flags, command::kConsistencyCheck));
}

TEST_F(PointEditingTest, InsertBeforeTheCurrentPointWithCodeZero) {
  LoadTypical();
  Select(1);
  view.form.fields[Control::kLegend] = "18";  // ignored: a new point is always code 0
  view.form.fields[Control::kL] = "-5";
  view.form.fields[Control::kH] = "";  // empty: keeps the H of the point that stood there
  InsertPoint(document, view, ui);
  EXPECT_EQ(section().header.point_count, 11);
  EXPECT_EQ(view.current.point, 1);
  EXPECT_EQ(point(1).legend, 0);
  EXPECT_FLOAT_EQ(point(1).l, -5);
  EXPECT_FLOAT_EQ(point(1).h, 20);
  EXPECT_EQ(point(2).legend, 1);
  EXPECT_EQ(point(11).legend, 18);
  EXPECT_EQ(view.analysis.deepest, 7);
}

TEST_F(PointEditingTest, InsertStopsAt999Points) {
  Load({{48, 0, 0}});
  section().header.point_count = 998;
  AnalyseCurrentSection(document, view, ui);
  Select(2);
  InsertPoint(document, view, ui);
  EXPECT_EQ(section().header.point_count, 999);
  InsertPoint(document, view, ui);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"挿入できません！"});
  EXPECT_EQ(section().header.point_count, 999);
}

TEST_F(PointEditingTest, DeleteStopsAtThreePointsAndFollowsTheLastPoint) {
  Load({{1, 0, 5}, {48, 10, 1}, {0, 20, 3}, {18, 30, 5}});
  section().header.right_stake_height = 5;
  Select(4);
  DeletePoint(document, view, ui);
  EXPECT_EQ(section().header.point_count, 3);
  EXPECT_EQ(view.current.point, 3);
  EXPECT_FLOAT_EQ(section().header.right_stake_height, 0);
  DeletePoint(document, view, ui);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"削除できません！"});
  EXPECT_EQ(section().header.point_count, 3);
}

TEST_F(PointEditingTest, InsertAndDeleteAreRefusedWithoutDeepestBed) {
  Load({{0, 0, 5}, {0, 10, 1}, {0, 20, 3}, {0, 30, 5}});
  ui.messages.clear();
  Select(2);
  InsertPoint(document, view, ui);
  DeletePoint(document, view, ui);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{DeepestBedMessage(), DeepestBedMessage()}));
  EXPECT_EQ(section().header.point_count, 4);
  EXPECT_FALSE(document.modified);
}

TEST_F(PointEditingTest, RevertRestoresTheSectionExactly) {
  LoadTypical();
  section().header.kp = 3.2f;
  section().structure_text = "WEIR";
  // A boundary with parameters, so the division table and the rows come back too.
  point(7).legend = 61;
  section().boundary[1][kRoughnessLeft] = 0.045;
  AnalyseCurrentSection(document, view, ui);
  const Section before = section();
  auto expect_as_before = [&] {
    EXPECT_FLOAT_EQ(section().header.kp, 3.2f);
    EXPECT_EQ(section().structure_text, "WEIR");
    ASSERT_EQ(section().header.point_count, 10);
    for (int k = 1; k <= 10; ++k) {
      EXPECT_EQ(point(k).legend, before.point(k).legend) << k;
      EXPECT_EQ(point(k).l, before.point(k).l) << k;
      EXPECT_EQ(point(k).h, before.point(k).h) << k;
    }
    EXPECT_EQ(section().division, before.division);
    EXPECT_EQ(section().boundary, before.boundary);
  };

  // A change that adds a boundary before the old one and edits the header.
  Select(5);
  view.form.fields[Control::kKp] = "9";
  view.form.fields[Control::kStructureText] = "DAM";
  view.form.fields[Control::kLegend] = "60";
  ChangePoint(document, view, ui);
  ASSERT_EQ(point(5).legend, 61);
  ASSERT_EQ(point(7).legend, 62);
  RevertSection(document, view, ui);
  expect_as_before();

  // An insert: the old point count and points come back.
  Select(5);
  InsertPoint(document, view, ui);
  ASSERT_EQ(section().header.point_count, 11);
  RevertSection(document, view, ui);
  expect_as_before();
  EXPECT_TRUE(document.modified);

  // Nothing to revert once the offer is gone: a second click changes nothing.
  point(1).h = 99;
  RevertSection(document, view, ui);
  EXPECT_FLOAT_EQ(point(1).h, 99);
}

TEST_F(PointEditingTest, BoundaryRowsFollowTheirPointsWhenTheDeepestBedIsDeleted) {
  Load({{0, 0, 5}, {48, 10, 1}, {61, 20, 2}, {0, 30, 3}, {62, 40, 5}, {0, 50, 6}});
  Select(2);
  DeletePoint(document, view, ui);  // the section analysis fails from now on
  EXPECT_EQ(section().division[1], 2);
  EXPECT_EQ(section().division[2], 4);
  // Boundary 1 becomes the deepest bed: boundary 2 is renumbered on its own point.
  Select(2);
  view.form.fields[Control::kLegend] = "48";
  ChangePoint(document, view, ui);
  EXPECT_EQ(point(2).legend, 48);
  EXPECT_EQ(point(4).legend, 61);
  EXPECT_EQ(point(5).legend, 0);
  EXPECT_EQ(section().division[0], 1);
}

TEST_F(PointEditingTest, DragMovesThePointAndSetsItsHeaderHeightAtRelease) {
  LoadTypical();
  section().l_scale = 2;
  section().l_offset = 10;
  view.plot.range = {50, 0, 100, 0};  // h max, h min, l max, l min
  Select(8);                          // legend 12, right of the deepest bed
  ASSERT_TRUE(StartPointDrag(document, view, ui));
  EXPECT_TRUE(view.mouse.dragging);
  const int redraws = ui.redraws;
  MovePointDrag(document, view, ui, 65, 40, 100, 50);
  EXPECT_FLOAT_EQ(point(8).l, (65 - 10) / 2.0f);
  EXPECT_FLOAT_EQ(point(8).h, 10);
  EXPECT_GT(ui.redraws, redraws);
  EXPECT_FLOAT_EQ(section().header.right_water_edge_height, 8);  // not before the release
  EndPointDrag(document, view, ui);
  EXPECT_FALSE(view.mouse.dragging);
  EXPECT_FLOAT_EQ(section().header.right_water_edge_height, 10);
  EXPECT_FLOAT_EQ(section().header.left_water_edge_height, 8);
  EXPECT_TRUE(document.modified);
  EXPECT_FALSE(Enabled(Control::kChange));
  EXPECT_TRUE(Enabled(Control::kRevert));
  RevertSection(document, view, ui);
  EXPECT_FLOAT_EQ(point(8).l, 60);
  EXPECT_FLOAT_EQ(section().header.right_water_edge_height, 8);
}

TEST_F(PointEditingTest, ThePressBoxAroundTheCurrentPointExcludesItsRightAndBottomEdges) {
  LoadTypical();
  view.plot.range = {50, 0, 100, 0};
  Select(6);  // L 40, H 2: pixel (40, 48) of a 100 x 50 picture
  struct Case {
    int x, y;
    bool on;
  };
  const Case cases[] = {{40, 48, true},  {35, 43, true},  {44, 52, true}, {34, 48, false},
                        {45, 48, false}, {40, 53, false}, {40, 42, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(InCurrentPointBox(survey(), view, PlotMouse{c.x, c.y, 100, 50, true}), c.on)
        << c.x << "," << c.y;
  }
}

TEST_F(PointEditingTest, DragIsRefusedWithoutDeepestBed) {
  Load({{0, 0, 5}, {0, 10, 1}, {0, 20, 3}});
  ui.messages.clear();
  view.plot.range = {10, 0, 20, 0};
  EXPECT_FALSE(StartPointDrag(document, view, ui));
  EXPECT_EQ(ui.messages, std::vector<std::string>{"最新河床(48)を設定してください。"});
  EXPECT_FALSE(view.mouse.dragging);
  MovePointDrag(document, view, ui, 5, 5, 20, 10);
  EXPECT_FLOAT_EQ(point(1).l, 0);
}

}  // namespace
}  // namespace kawax
