// Division boundaries entered through legend code 60: adding, removing and
// renumbering with their parameters, reading the boundary fields, and the defaults
// of the input support.
#include "commands/command_registry.h"
#include "session/boundary_input.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "session/field_texts.h"
#include "session/point_editing.h"
#include "session/view_state.h"
#include "fake_user_interface.h"
#include "model/document.h"

namespace kawax {
namespace {

using testing::FakeUserInterface;

constexpr char kTooMany[] = "分割境界数が９ヶを超過しました。！";
constexpr char kTreeBelowGround[] = "樹木高は地盤高よりも高い標高を設定してください。！";

class BoundaryInputTest : public ::testing::Test {
 protected:
  Section& section() { return document.survey().section(1); }
  int code(int k) { return section().point(k).legend; }
  double param(int row, BoundaryParam p) {
    return section().boundary[static_cast<size_t>(row)][static_cast<size_t>(p)];
  }

  // Points every 10 m at 2 m height, the deepest bed at point 2, boundaries at the
  // given points (numbered from the left) with their left roughness set to
  // 0.01 x their number so that they can be told apart.
  void Load(int points, std::initializer_list<int> boundaries) {
    Section& s = section();
    s.Clear();
    for (int k = 1; k <= points; ++k) {
      s.point(k) = {0, 10.0f * static_cast<float>(k - 1), 2.0f};
    }
    s.points[2].legend = 48;
    int b = 0;
    for (int k : boundaries) {
      ++b;
      s.point(k).legend = 60 + b;
      s.boundary[static_cast<size_t>(b)][kRoughnessLeft] = 0.01 * b;
    }
    s.header.point_count = points;
    document.survey().section_count = 1;
    view.current.section = 1;
    view.form.controls_enabled = true;
    AnalyseCurrentSection(document, view, ui);
  }

  void Select(int k) {
    view.current.point = k;
    FillFieldTexts(document.survey(), view);
    FillBoundaryFields(document.survey(), view);
  }

  Document document;
  ViewState view;
  FakeUserInterface ui;
};

TEST_F(BoundaryInputTest, ANewBoundaryLeftOfTheOthersTakesNumberOne) {
  Load(10, {6});
  Select(3);
  view.form.fields[Control::kLegend] = "      60";
  view.form.fields[Control::kFirstBoundaryParam] = "0.035";
  ChangePoint(document, view, ui);
  EXPECT_EQ(code(3), 61);
  EXPECT_EQ(code(6), 62);
  EXPECT_EQ(section().division[0], 2);
  EXPECT_DOUBLE_EQ(param(1, kRoughnessLeft), 0.035);
  EXPECT_DOUBLE_EQ(param(1, kRoughnessRight), 999);
  EXPECT_DOUBLE_EQ(param(2, kRoughnessLeft), 0.01);  // moved along with its point
}

TEST_F(BoundaryInputTest, RemovingABoundaryRenumbersTheRest) {
  Load(10, {3, 5, 8});
  Select(5);
  view.form.fields[Control::kLegend] = "0";
  ChangePoint(document, view, ui);
  EXPECT_EQ(code(5), 0);
  EXPECT_EQ(code(3), 61);
  EXPECT_EQ(code(8), 62);
  EXPECT_EQ(section().division[0], 2);
  EXPECT_EQ(section().division[2], 8);
  EXPECT_DOUBLE_EQ(param(2, kRoughnessLeft), 0.03);

  // Deleting a boundary point does the same, and the rows follow the moved points.
  Select(3);
  DeletePoint(document, view, ui);
  EXPECT_EQ(code(7), 61);
  EXPECT_EQ(section().division[0], 1);
  EXPECT_EQ(section().division[1], 7);
  EXPECT_DOUBLE_EQ(param(1, kRoughnessLeft), 0.03);
}

TEST_F(BoundaryInputTest, ChangeOnABoundaryKeepsTheParametersAsShown) {
  Load(10, {5});
  section().boundary[1][kMixingFLeft] = 0.0333;
  Select(5);
  EXPECT_EQ(view.form.Field(Control::kLegend), "      60");
  ChangePoint(document, view, ui);
  EXPECT_EQ(code(5), 61);
  EXPECT_DOUBLE_EQ(param(1, kMixingFLeft), 0.033);
  EXPECT_DOUBLE_EQ(param(1, kRoughnessLeft), 0.01);
  EXPECT_DOUBLE_EQ(param(1, kTreeHeightLeft), 999);
}

TEST_F(BoundaryInputTest, ATenthBoundaryIsRefused) {
  Load(20, {4, 6, 8, 10, 12, 14, 16, 18, 20});
  for (const char* typed : {"60", "65"}) {
    SCOPED_TRACE(typed);
    ui.messages.clear();
    Select(3);
    view.form.fields[Control::kLegend] = typed;
    ChangePoint(document, view, ui);
    EXPECT_EQ(ui.messages, std::vector<std::string>{kTooMany});
    // Shown as 60 and no boundary: the table keeps its nine rows.
    EXPECT_EQ(code(3), 60);
    EXPECT_EQ(section().division[0], 9);
    EXPECT_EQ(section().division[5], 12);
    EXPECT_EQ(code(12), 65);
  }
}

TEST_F(BoundaryInputTest, TreeHeightFields) {
  struct Case {
    const char* text;
    double stored;
    bool refused;
  };
  // The ground of the boundary point is 2 m.
  const Case cases[] = {
      {"   ", 999, false},     // up to three blanks: unset
      {"", 999, false},        // empty: unset
      {"0", 999, true},        // below the ground
      {"   2.000", 2, false},  // equal to the ground as the form shows it
      {"5.5", 5.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Load(10, {});
    ui.messages.clear();
    Select(5);
    view.form.fields[Control::kLegend] = "60";
    view.form.fields[ControlAfter(Control::kFirstBoundaryParam, 1)] = c.text;  // left tree height
    view.form.fields[ControlAfter(Control::kFirstBoundaryParam, 3)] =
        "0.1";  // read after it, whatever happened to it
    ChangePoint(document, view, ui);
    EXPECT_DOUBLE_EQ(param(1, kTreeHeightLeft), c.stored);
    EXPECT_DOUBLE_EQ(param(1, kMixingFLeft), 0.1);
    EXPECT_EQ(ui.messages.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(ui.messages[0], kTreeBelowGround);
    }
  }
  // A text that is no number refuses the whole change, naming its field.
  Load(10, {});
  ui.messages.clear();
  Select(5);
  const Section before = section();
  view.form.fields[Control::kLegend] = "60";
  view.form.fields[ControlAfter(Control::kFirstBoundaryParam, 1)] = "text";
  ChangePoint(document, view, ui);
  EXPECT_EQ(ui.messages,
            std::vector<std::string>{"「左側 樹木高」には数値を入力して下さい（入力：「text」）"});
  EXPECT_TRUE(section() == before);
}

TEST_F(BoundaryInputTest, InputSupportDefaults) {
  // Boundaries at points 3, 7 and 9 (L 20, 60, 80); every point stands at 2 m.
  struct Side {
    double roughness, above, f, f_prime;
  };
  struct Case {
    const char* name;
    int b;
    double tl, tr;
    double left_of_next, right_of_previous;  // the neighbours' facing tree heights
    Side left, right;
  };
  constexpr double u = 999;
  const Case cases[] = {
      {"no trees", 2, u, u, u, u, {0.03, u, u, 0.17}, {0.03, u, u, 0.17}},
      {"no trees, wooded neighbours", 2, u, u, 5, 5, {u, 0.05, u, 0.17}, {u, 0.05, u, 0.17}},
      // Left sub-section 40 m wide: trees 1 m above the point give ratio 40.
      {"left trees, wide", 2, 3, u, u, u, {u, 0.05, u, 0.17}, {0.03, u, 0.1, 0.17}},
      {"left trees, narrow", 2, 4, u, u, u, {u, 0.05, u, 0.17}, {0.03, u, 0.03, 0.17}},
      {"left trees, boundary 1", 1, 10, u, u, u, {u, 0.05, u, 0.17}, {0.03, u, 0.03, 0.17}},
      // Right sub-section 20 m wide: 0.5 m gives ratio 40, 1 m ratio 20.
      {"right trees, wide", 2, u, 2.5, u, u, {0.03, u, 0.1, 0.17}, {u, 0.05, u, 0.17}},
      {"right trees, last boundary", 3, u, 2.5, u, u, {0.03, u, 0.03, 0.17}, {u, 0.05, u, 0.17}},
      {"equal trees", 2, 3, 3, u, u, {u, 0.05, u, 0.17}, {u, 0.05, u, 0.17}},
      {"taller left", 2, 3, 2.5, u, u, {u, 0.05, u, 0.17}, {u, 0.05, 0.1, 0.17}},
      {"taller right", 2, 2.5, 3, u, u, {u, 0.05, 0.03, 0.17}, {u, 0.05, u, 0.17}},
      // Trees at ground height: the wooded sub-section is unboundedly wide.
      {"trees at the ground", 2, 2, u, u, u, {u, 0.05, u, 0.17}, {0.03, u, 0.1, 0.17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(10, {3, 7, 9});
    section().boundary[static_cast<size_t>(c.b)][kTreeHeightLeft] = c.tl;
    section().boundary[static_cast<size_t>(c.b)][kTreeHeightRight] = c.tr;
    if (c.b < 3) section().boundary[static_cast<size_t>(c.b + 1)][kTreeHeightLeft] = c.left_of_next;
    if (c.b > 1) {
      section().boundary[static_cast<size_t>(c.b - 1)][kTreeHeightRight] = c.right_of_previous;
    }
    SetBoundaryDefaults(section(), c.b);
    const Side got_left = {param(c.b, kRoughnessLeft), param(c.b, kTreeRoughnessLeft),
                           param(c.b, kMixingFLeft), param(c.b, kMixingFPrimeLeft)};
    const Side got_right = {param(c.b, kRoughnessRight), param(c.b, kTreeRoughnessRight),
                            param(c.b, kMixingFRight), param(c.b, kMixingFPrimeRight)};
    for (auto [got, want] : {std::pair{got_left, c.left}, std::pair{got_right, c.right}}) {
      EXPECT_DOUBLE_EQ(got.roughness, want.roughness);
      EXPECT_DOUBLE_EQ(got.above, want.above);
      EXPECT_DOUBLE_EQ(got.f, want.f);
      EXPECT_DOUBLE_EQ(got.f_prime, want.f_prime);
    }
    EXPECT_DOUBLE_EQ(param(c.b, kTreeHeightLeft), c.tl);
    EXPECT_DOUBLE_EQ(param(c.b, kTreeHeightRight), c.tr);
  }
}

TEST_F(BoundaryInputTest, InputSupportAppliesTheFieldsFirst) {
  Load(10, {5});
  Select(5);
  view.form.fields[ControlAfter(Control::kFirstBoundaryParam, 1)] =
      "10";  // left tree height typed, not yet applied
  view.form.fields[Control::kH] = "1.5";
  view.flags.OnCheckCommand(Flag::kCheck);
  BoundaryInputSupport(document, view, ui);
  EXPECT_FLOAT_EQ(section().points[5].h, 1.5f);
  EXPECT_EQ(code(5), 61);
  EXPECT_DOUBLE_EQ(param(1, kTreeHeightLeft), 10);
  EXPECT_DOUBLE_EQ(param(1, kTreeRoughnessLeft), 0.05);
  EXPECT_DOUBLE_EQ(param(1, kRoughnessLeft), 999);
  EXPECT_DOUBLE_EQ(param(1, kMixingFRight), 0.03);
  EXPECT_TRUE(document.modified);
  EXPECT_TRUE(view.history.revert_offered());
  // The command flags stay as the last check left them.
  EXPECT_TRUE(IsCommandEnabled(view.flags, command::kUndo));
  EXPECT_FALSE(IsCommandEnabled(view.flags, command::kConsistencyCheck));

  RevertSection(document, view, ui);
  EXPECT_DOUBLE_EQ(param(1, kTreeHeightLeft), 999);
  EXPECT_DOUBLE_EQ(param(1, kRoughnessLeft), 0.01);
}

}  // namespace
}  // namespace kawax
