// 整合チェック＆修正 on small surveys: which findings are listed, in which order and
// with which numbers, and which header heights are corrected.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "commands/edit_commands.h"
#include "check_test_support.h"

namespace kawax::testing {
namespace {

// Heading printed once above the numbered findings whenever the check has anything to list.
const char* const kHeading =
    "距離標杭高、水際杭高、堤防法尻高、堤内地盤高を以下のとおり修正します。\r\n";
// The whole output when no finding is listed; the heading is not printed then.
const char* const kNothing = "修正する項目はありません。\r\n";

// The full legend sequence of a section, every header height equal to its point.
void MakeConsistentSection(Survey& survey, int s, float kp) {
  // One point per legend, left to right: inland 28 at L 0, toe 24, shoulder 33, 3, stake 1 at L
  // 40, 42, water edge 12, deepest bed 48 at L 70, then the right bank mirrored through 12, 52,
  // stake 18, 3, 33, toe 25 and inland 28 at L 140.
  SetSection(survey, s, kp,
             {{28, 0, 12.0f},
              {24, 10, 12.5f},
              {33, 20, 17.0f},
              {3, 30, 17.0f},
              {1, 40, 17.2f},
              {42, 50, 12.6f},
              {12, 60, 8.2f},
              {48, 70, 5.0f},
              {12, 80, 8.3f},
              {52, 90, 12.7f},
              {18, 100, 17.3f},
              {3, 110, 17.1f},
              {33, 120, 17.1f},
              {25, 130, 12.4f},
              {28, 140, 12.1f}});
  // Each header height copies its point's H (for example, left stake 17.2 is point 5 and right
  // inland 12.1 is point 15), so the unchanged section yields no finding.
  SectionHeader& h = survey.section(s).header;
  h.left_inland_height = 12.0f;
  h.left_levee_toe_height = 12.5f;
  h.left_stake_height = 17.2f;
  h.left_water_edge_height = 8.2f;
  h.right_water_edge_height = 8.3f;
  h.right_stake_height = 17.3f;
  h.right_levee_toe_height = 12.4f;
  h.right_inland_height = 12.1f;
}

// The eight header heights the check may rewrite, grouped so one EXPECT_EQ compares a whole set
// member by member.
struct Heights {
  float left_stake, right_stake, left_water_edge, right_water_edge;
  float left_toe, left_inland, right_toe, right_inland;
  bool operator==(const Heights&) const = default;
};

Heights HeightsOf(const SectionHeader& h) {
  return {h.left_stake_height,       h.right_stake_height,    h.left_water_edge_height,
          h.right_water_edge_height, h.left_levee_toe_height, h.left_inland_height,
          h.right_levee_toe_height,  h.right_inland_height};
}

struct CheckCase {
  const char* name;
  // Breaks the consistency in one way; points are 1-based, so point 5 is the left stake at L 40.
  std::function<void(Section&)> change;     // applied to the consistent section
  std::string lines;                        // the list after the heading; empty: nothing
  // Edits the heights taken after change; nullptr means the header must come out as it went in.
  std::function<void(Heights&)> corrected;  // the header heights after the check
};

// Lets gtest name a failing parameter by its case name rather than dumping the std::function
// members.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class ConsistencyCheckCases : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ConsistencyCheckCases, ListsFindingsAndCorrectsHeights) {
  const CheckCase& c = GetParam();
  auto survey = MakeSurvey();
  MakeConsistentSection(*survey, 1, 1.0f);
  Section& section = survey->section(1);
  c.change(section);
  // Snapshot taken after the change but before the check, so the last EXPECT_EQ proves the check
  // leaves every point as it was.
  const std::vector<Pt> points = Points(section);
  Heights expected = HeightsOf(section.header);
  if (c.corrected) c.corrected(expected);

  const std::string list = CorrectHeaderHeights(*survey);

  EXPECT_EQ(Utf8(list), Utf8(c.lines.empty() ? std::string(kNothing) : kHeading + c.lines));
  EXPECT_EQ(HeightsOf(section.header), expected);
  EXPECT_EQ(Points(section), points) << "the check never changes a point";
}

const CheckCase kCheckCases[] = {
    {"Consistent", [](Section&) {}, "", nullptr},
    {"TwoDeepestBedsGiveOnlyTheirMessage",
     [](Section& s) {
       // Point 9, the right water edge at L 80, becomes a second deepest bed; only the bed finding
       // is listed and the stake height of 99 is left as it is.
       s.points[9].legend = 48;
       s.header.left_stake_height = 99.0f;  // not looked at in such a section
     },
     "    1 :　ＫＰ：   1.000,　最深河床 凡例４８が設定されていません。\r\n", nullptr},
    {"EmptySection", [](Section& s) { s.header.point_count = 0; },
     "    1 :　ＫＰ：   1.000,　最深河床 凡例４８が設定されていません。\r\n", nullptr},
    {"LeftStakeCorrected",
     [](Section& s) {
       // The stake point stands at 21.3 while the header says 21.0, so the header takes the
       // point's height.
       s.points[5].h = 21.3f;
       s.header.left_stake_height = 21.0f;
     },
     "    1 :　ＫＰ：   1.000,　左岸杭高（  21.000　を　  21.300）に修正します。\r\n",
     [](Heights& h) { h.left_stake = 21.3f; }},
    {"MissingLeftToeAndItsHeightCleared",
     [](Section& s) {
       s.points[2].legend = 0;
       s.header.left_levee_toe_height = 19.8f;
     },
     "    1 :　ＫＰ：   1.000,　左岸堤防法尻 凡例２４が正しく設定されていません。\r\n"
     "    2 :　ＫＰ：   1.000,　左岸堤防法尻高（  19.800　を　0.0）に修正します。\r\n",
     [](Heights& h) { h.left_toe = 0.0f; }},
    {"MissingLeftStakeWithoutHeight",
     [](Section& s) {
       // Missing stake with a header already at 0: only the legend finding is listed, with no
       // correction line.
       s.points[5].legend = 0;
       s.header.left_stake_height = 0.0f;
     },
     "    1 :　ＫＰ：   1.000,　左岸距離標 凡例１が正しく設定されていません。\r\n", nullptr},
    {"TwoRightWaterEdgesClearTheHeight", [](Section& s) { s.points[10].legend = 12; },
     "    1 :　ＫＰ：   1.000,　右岸堤防法尻 凡例５２が正しく設定されていません。\r\n"
     "    2 :　ＫＰ：   1.000,　右岸水際杭 凡例１２が正しく設定されていません。\r\n"
     "    3 :　ＫＰ：   1.000,　右岸水際杭高（   8.300　を　0.0）に修正します。\r\n",
     [](Heights& h) { h.right_water_edge = 0.0f; }},
    {"AdjacentInlandPointsGiveTheirMean", [](Section& s) { s.points[2].legend = 28; },
     "    1 :　ＫＰ：   1.000,　左岸堤防法尻 凡例２４が正しく設定されていません。\r\n"
     "    2 :　ＫＰ：   1.000,　左岸堤防法尻高（  12.500　を　0.0）に修正します。\r\n"
     "    3 :　ＫＰ：   1.000,　左岸堤内地盤高（  12.000　を　  12.250）に修正します。\r\n",
     [](Heights& h) {
       // Point 2 becomes inland, so inland points at L 0 (12.0) and L 10 (12.5) are adjacent;
       // their mean is (12.0 + 12.5) / 2 = 12.25, and the lost toe's height drops to 0.
       h.left_toe = 0.0f;
       h.left_inland = 12.25f;
     }},
    {"InlandPointsApartGiveTheMeanGround",
     // 28 at L 0 and 20 with 24 between: (122.5 + 147.5) / 20 = 13.5
     [](Section& s) { s.points[3].legend = 28; },
     "    1 :　ＫＰ：   1.000,　左岸堤防肩 凡例３３が正しく設定されていません。\r\n"
     "    2 :　ＫＰ：   1.000,　左岸堤内地盤高（  12.000　を　  13.500）に修正します。\r\n",
     [](Heights& h) { h.left_inland = 13.5f; }},
    {"ThreeRightInlandPoints",
     [](Section& s) {
       // Three right inland points (L 120, 130, 140) give no mean: the inland height is cleared to
       // 0, as is the toe height.
       s.points[13].legend = 28;
       s.points[14].legend = 28;
     },
     "    1 :　ＫＰ：   1.000,　右岸堤内地盤高 凡例２８が正しく設定されていません。\r\n"
     "    2 :　ＫＰ：   1.000,　右岸堤防法尻 凡例２５が正しく設定されていません。\r\n"
     "    3 :　ＫＰ：   1.000,　右岸堤防法尻高（  12.400　を　0.0）に修正します。\r\n"
     "    4 :　ＫＰ：   1.000,　右岸堤防肩 凡例３３が正しく設定されていません。\r\n"
     "    5 :　ＫＰ：   1.000,　右岸堤内地盤高（  12.100　を　0.0）に修正します。\r\n",
     [](Heights& h) {
       h.right_toe = 0.0f;
       h.right_inland = 0.0f;
     }},
};

// Each case's name becomes its test name, so names must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, ConsistencyCheckCases, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Findings are numbered over the whole survey: section 2 adds nothing, so section 3's stake
// correction is 2, with each line showing its own section's KP.
TEST(ConsistencyCheck, NumbersRunOverTheWholeSurvey) {
  auto survey = MakeSurvey();
  MakeConsistentSection(*survey, 1, 0.2f);
  MakeConsistentSection(*survey, 2, 0.4f);
  MakeConsistentSection(*survey, 3, 0.6f);
  survey->section(1).points[8].legend = 0;  // no deepest bed
  survey->section(3).header.right_stake_height = 17.0f;
  EXPECT_EQ(Utf8(CorrectHeaderHeights(*survey)),
            Utf8(std::string(kHeading) +
                 "    1 :　ＫＰ：   0.200,　最深河床 凡例４８が設定されていません。\r\n"
                 "    2 :　ＫＰ：   0.600,　右岸杭高（  17.000　を　  17.300）に修正します。\r\n"));
}

// A survey without sections still returns kNothing rather than an empty string.
TEST(ConsistencyCheck, EmptySurveyHasNothingToCorrect) {
  auto survey = MakeSurvey();
  EXPECT_EQ(Utf8(CorrectHeaderHeights(*survey)), Utf8(kNothing));
}

}  // namespace
}  // namespace kawax::testing
