// Uniform flow: the level and step tables and the dialog's refusals.
#include "compute/hydraulics/uniform_flow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "session/view_state.h"
#include "fake_user_interface.h"
#include "commands/flow_commands.h"
#include "hydraulics_fixtures.h"
#include "model/document.h"
#include "model/legend.h"

namespace kawax {
namespace {

using testing::Number;
using testing::SetPoints;
using testing::TableRows;

// Short aliases for the two legend codes Rectangle places: the shoulder code on both bank tops and
// the deepest-bed code on the bed's midpoint.
constexpr int k3 = legend::kLeveeShoulder;
constexpr int k48 = legend::kDeepestBed;

// A rectangular channel 10 m wide: bed `bed`, shoulders at `bank`, KP 1.2.
void Rectangle(Section& section, float bed, float bank) {
  // Points run left wall top, left bed corner, bed middle, right bed corner, right wall top, each
  // as L then H with an optional legend, so the walls stand vertical at L 0 and L 10.
  SetPoints(section, {{0, bank, k3}, {0, bed}, {5, bed, k48}, {10, bed}, {10, bank, k3}});
  section.header.kp = 1.2f;
}

// Manning's discharge of the 10 m rectangle at depth d, slope 1/1000, n 0.03.
double Manning(double d) {
  // Area is width times depth and the wetted perimeter is the bed plus both walls; at d 0.2 that
  // is A 2 and P 10.4, the figures the level table prints. Q is then R^(2/3) A √S / n with R = A /
  // P.
  const double a = 10 * d, p = 10 + 2 * d;
  return std::pow(a / p, 2.0 / 3.0) * a / 0.03 * std::sqrt(1.0 / 1000);
}

class UniformFlowTest : public ::testing::Test {
 protected:
  std::unique_ptr<Section> section = std::make_unique<Section>();
};

// Bed 10.05, bank 10.35, step 0.1: the levels start at 10.1, go on to 10.2 and 10.3, and the bank
// 10.35 closes the table, so a heading and four rows, with depths 0.05 to 0.30.
TEST_F(UniformFlowTest, StepTableRunsFromAboveTheBedToTheBank) {
  Rectangle(*section, 10.05f, 10.35f);
  const std::string text = UniformFlowStepTable(*section, 0.1f, 1000, 0.03f);
  const auto rows = TableRows(text);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(text.substr(0, text.find("\r\n") + 2),
            "　距離標, 水位(m), 水深(m),流量(m3/s),河積(m3), 潤辺(m),河床勾配,粗度係数\r\n");
  const char* levels[] = {"  10.100", "  10.200", "  10.300", "  10.350"};
  const double depths[] = {0.05, 0.15, 0.25, 0.30};
  for (int r = 0; r < 4; ++r) {
    // Row 0 is the heading, so level r sits in row r + 1.
    const auto& row = rows[static_cast<size_t>(r + 1)];
    ASSERT_EQ(row.size(), 8u);
    EXPECT_EQ(row[0], "   1.200");
    EXPECT_EQ(row[1], levels[r]);
    EXPECT_NEAR(Number(row[2]), depths[r], 0.0005);
    EXPECT_NEAR(Number(row[3]), Manning(depths[r]), 0.002) << r;
    EXPECT_NEAR(Number(row[4]), 10 * depths[r], 0.0015);
    EXPECT_NEAR(Number(row[5]), 10 + 2 * depths[r], 0.0015);
    EXPECT_EQ(row[6], "    1000");
    EXPECT_EQ(row[7], "   0.030");
  }
}

TEST_F(UniformFlowTest, StepStartsAtTheBedRaisedAndCutToTenthsAndIsAtLeastOneCentimetre) {
  struct Case {
    float bed;
    float step;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {12.34f, 0.1f, "  12.400", "  12.500"},
      {12.30f, 0.1f, "  12.400", "  12.500"},
      {-1.26f, 0.1f, "  -1.100", "  -1.000"},
      {10.05f, 0.005f, "  10.100", "  10.110"},
  };
  for (const Case& c : cases) {
    // The bank stands a metre above the bed so that at least two stepped levels lie below it.
    Rectangle(*section, c.bed, c.bed + 1.0f);
    const auto rows = TableRows(UniformFlowStepTable(*section, c.step, 1000, 0.03f));
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[1][1], c.first) << c.bed;
    EXPECT_EQ(rows[2][1], c.second) << c.bed;
  }
}

// A bed of 10.3 puts the first level at 10.4, already above the 10.35 bank, so the table holds the
// bank row alone.
TEST_F(UniformFlowTest, StepTableHasOnlyTheBankRowWhenTheStartIsNotBelowIt) {
  Rectangle(*section, 10.3f, 10.35f);  // starts at 10.4
  const auto rows = TableRows(UniformFlowStepTable(*section, 0.1f, 1000, 0.03f));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][1], "  10.350");
}

// The level table prints one row for the level given, with slope and roughness before area and
// perimeter, the reverse of the step table; at 10.25 the depth is 0.2, the area 2.000 and the
// perimeter 10.400.
TEST_F(UniformFlowTest, LevelTableEvenAboveTheBank) {
  Rectangle(*section, 10.05f, 10.35f);
  const std::string heading =
      "　距離標, 水位(m), 水深(m),流量(m3/s),河床勾配,粗度係数,河積(m3), 潤辺(m)\r\n";
  const std::string text = UniformFlowLevelTable(*section, 10.25f, 1000, 0.03f);
  const auto rows = TableRows(text);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(text.substr(0, heading.size()), heading);
  EXPECT_EQ(rows[1][1], "  10.250");
  EXPECT_NEAR(Number(rows[1][3]), Manning(0.2), 0.002);
  EXPECT_EQ(rows[1][4] + "," + rows[1][5] + "," + rows[1][6] + "," + rows[1][7],
            "    1000,   0.030,   2.000,  10.400");
  // Above both shoulders nothing is closed between the limits: no water, Q 0.
  EXPECT_EQ(
      UniformFlowLevelTable(*section, 10.5f, 1000, 0.03f),
      heading + "   1.200,  10.500,   0.450,     0.000,    1000,   0.030,   0.000,   0.000\r\n");
}

TEST_F(UniformFlowTest, CancelledStepTableKeepsTheRowsSoFar) {
  struct Cancelling : testing::FakeUserInterface {
    // Refusing at the first report cancels the run; done below total shows that no report follows
    // the last row.
    bool Progress(long long done, long long total) override {
      EXPECT_LT(done, total);
      return false;
    }
  } ui;
  Rectangle(*section, 10.0f, 20.0f);  // about a thousand rows of 0.01 m
  const auto rows = TableRows(UniformFlowStepTable(*section, 0.01f, 1000, 0.03f, &ui));
  ASSERT_EQ(rows.size(), 1u + 256u);  // told after every 256 rows
  // The first row is 10.10, so the 256th is 10.10 + 255 × 0.01 = 12.65: the rows built before the
  // cancelling report are kept.
  EXPECT_EQ(rows.back()[1], "  12.650");
}

// Records the texts every dialog was shown with.
class RecordingUi : public testing::FakeUserInterface {
 public:
  // Keeps a copy of uniform-flow texts only, then lets the fake answer, so the queued answers are
  // still used.
  bool Ask(DialogTexts& texts) override {
    if (const auto* uniform = std::get_if<UniformFlowTexts>(&texts)) shown_with.push_back(*uniform);
    return FakeUserInterface::Ask(texts);
  }
  std::vector<UniformFlowTexts> shown_with;
};

class UniformFlowCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One section, made current, gives the command a section to compute on.
    Rectangle(document.survey().section(1), 10.05f, 10.35f);
    document.survey().section_count = 1;
    view.current.section = 1;
  }
  Document document;
  ViewState view;
  RecordingUi ui;
};

TEST_F(UniformFlowCommandTest, RefusedTextsBringTheDialogBackAsTheyWere) {
  const std::string positive_level = "河床勾配(1/i)、粗度係数(n)には０より大きい値を入力して下さい";
  const std::string positive_step =
      "∇ｈ、河床勾配(1/i)、粗度係数(n)には０より大きい値を入力して下さい";
  struct Case {
    UniformFlowTexts texts;
    std::string message;
  };
  constexpr auto kNone = UniformFlowMode::kNone;
  constexpr auto kLevel = UniformFlowMode::kLevel;
  constexpr auto kStep = UniformFlowMode::kStep;
  // Each case's texts are mode, level, step, slope and roughness. Level mode may leave the step
  // blank and step mode the level; a box of spaces counts as missing, a fraction such as 1/1000 is
  // not a number, and zero or negative values get the message of their mode.
  const Case cases[] = {
      {{kNone, "10.2", "0.1", "1000", "0.03"}, "「水位」又は「∇ｈ毎」を選択して下さい"},
      {{kLevel, "", "0.1", "1000", "0.03"}, "水位(h)、河床勾配(1/i)、粗度係数(n)を指定して下さい"},
      {{kLevel, "10.2", "", "1000", ""}, "水位(h)、河床勾配(1/i)、粗度係数(n)を指定して下さい"},
      {{kStep, "10.2", "", "1000", "0.03"}, "∇ｈ、河床勾配(1/i)、粗度係数(n)を指定して下さい"},
      {{kLevel, "abc", "", "1000", "0.03"}, "「水位(h)」には数値を入力して下さい（入力：「abc」）"},
      {{kLevel, "10.2", "", "1000", "0.03x"},
       "「粗度係数(n)」には数値を入力して下さい（入力：「0.03x」）"},
      {{kLevel, "10.2", "", " ", "0.03"}, "水位(h)、河床勾配(1/i)、粗度係数(n)を指定して下さい"},
      {{kStep, "", "0.1", "1/1000", "0.03"},
       "「河床勾配(1/i)」には数値を入力して下さい（入力：「1/1000」）"},
      {{kLevel, "10.2", "", "0", "0.03"}, positive_level},
      {{kLevel, "10.2", "", "1000", "-0.03"}, positive_level},
      {{kStep, "", "0", "1000", "0.03"}, positive_step},
      {{kStep, "", "-0.1", "1000", "0.03"}, positive_step},
  };
  for (const Case& c : cases) {
    // A fresh recorder for each case, so the counts below belong to this case alone.
    ui = RecordingUi();
    // The refused texts come first; the valid answer after them ends the loop with one table.
    ui.uniform_flow_answers = {c.texts, {kLevel, "10.25", "", "1000", "0.03"}};
    UniformFlow(document, view, ui);
    ASSERT_EQ(ui.messages.size(), 1u) << c.message;
    EXPECT_EQ(ui.messages[0], c.message);
    ASSERT_EQ(ui.shown_with.size(), 2u);
    EXPECT_EQ(ui.shown_with[0], UniformFlowTexts{});    // empty at the start
    EXPECT_EQ(ui.shown_with[1], c.texts) << c.message;  // the mode kept too
    EXPECT_EQ(ui.results.size(), 1u);
  }
}

TEST_F(UniformFlowCommandTest, EachModeReadsOnlyItsOwnTexts) {
  // Each answer carries junk in the other mode's box and both are accepted: the level table gives
  // a heading and one row, the step table the five rows of the first test.
  ui.uniform_flow_answers = {{UniformFlowMode::kLevel, "10.25", "junk", "1000", "0.03"},
                             {UniformFlowMode::kStep, "junk", "0.1", "1000", "0.03"}};
  UniformFlow(document, view, ui);
  UniformFlow(document, view, ui);
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(ui.results.size(), 2u);
  EXPECT_EQ(TableRows(ui.results[0]).size(), 2u);
  EXPECT_EQ(TableRows(ui.results[1]).size(), 5u);
  EXPECT_EQ(ui.wait_depth, 0);
}

TEST_F(UniformFlowCommandTest, CancelShowsNothing) {
  // No answer is queued for the dialog, and neither a table nor a message appears.
  UniformFlow(document, view, ui);
  EXPECT_TRUE(ui.results.empty());
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace kawax
