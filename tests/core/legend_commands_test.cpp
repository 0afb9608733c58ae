// Duplicate removal, legend conversions and legend insertions on small surveys: the
// list each gives and the points it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/edit_commands.h"
#include "check_test_support.h"

namespace kawax::testing {
namespace {

// clang-format off
// One section at KP 1.000 before and after a transformation.
struct PointCase {
  // Printed by PrintTo and turned into the test's name by Name, so it must be unique within its
  // table and contain only letters, digits or underscores.
  const char* name;
  // Points of the section in order as {code, L, H}; ExpectCase writes them to section 1 at KP
  // 1.000.
  std::vector<Pt> points;
  // The exact text the transformation returns, numbered entries included; it is compared through
  // Utf8 on both sides.
  std::string list;
  // Because empty stands for the input, no case can expect a transformation to leave a section
  // with no points.
  std::vector<Pt> after;  // empty: the section is left as it was
};

// gtest calls this when it prints a parameter. Printing only the name replaces gtest's default
// byte dump of the point vectors.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

using Transformation = std::string (*)(Survey&);

// Runs one transformation on a fresh survey holding only section 1, then checks both its returned
// list and the points it leaves. A case therefore fails on a right list with wrong edits, and on
// right edits with a wrong list.
void ExpectCase(const PointCase& c, Transformation transform) {
  auto survey = MakeSurvey();
  SetSection(*survey, 1, 1.0f, c.points);
  EXPECT_EQ(Utf8(transform(*survey)), Utf8(c.list));
  // Report-only rows (no duplicates, refusals, all set) leave after empty, and then the points
  // must come back exactly as given.
  EXPECT_EQ(Points(survey->section(1)), c.after.empty() ? c.points : c.after);
}

// Name generator shared by the PointCase tables; for example the first duplicate row runs as
// Table/RemoveDuplicatesCases.Run/CodedFirstStays.
std::string Name(const ::testing::TestParamInfo<PointCase>& info) { return info.param.name; }

// ---- 重複するデータを削除 ----

class RemoveDuplicatesCases : public ::testing::TestWithParam<PointCase> {};
// Every row of the table below runs RemoveDuplicatePoints through ExpectCase.
TEST_P(RemoveDuplicatesCases, Run) { ExpectCase(GetParam(), RemoveDuplicatePoints); }

// Heading that opens every list with at least one entry, refusals included; each entry follows as
// a numbered line ending in CRLF.
const std::string kDuplicates = "重複するデータを以下のとおり削除します。\r\n";
// Returned alone, with no heading, when nothing is removed and nothing is refused, as in
// DifferentCodesBothStay.
const std::string kNoDuplicates = "重複するデータはありません。\r\n";

// A duplicate repeats both L and H of the point before it. When one of the pair is plain (code 0),
// the coded one stays, whichever comes first. Equal codes drop the second, different nonzero codes
// keep both, and a different H is no duplicate. Numbering runs on across removals: three equal
// points give entries 1 and 2. A section is never cut below three points. ShrinksToThreeThenStops
// drops one of three equal points at four, then lists entry 2 as a refusal.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoveDuplicatesCases,
    ::testing::Values(
        PointCase{"CodedFirstStays",
                  {{1, 0, 10}, {0, 0, 10}, {48, 5, 8}, {0, 10, 9}, {18, 15, 10}},
                  kDuplicates + "    1 :　ＫＰ：   1.000,　Ｌ：   0.000,　Ｈ：  10.000\r\n",
                  {{1, 0, 10}, {48, 5, 8}, {0, 10, 9}, {18, 15, 10}}},
        PointCase{"CodedSecondStays",
                  {{1, 0, 10}, {0, 3, 9}, {12, 3, 9}, {48, 5, 8}, {18, 15, 10}},
                  kDuplicates + "    1 :　ＫＰ：   1.000,　Ｌ：   3.000,　Ｈ：   9.000\r\n",
                  {{1, 0, 10}, {12, 3, 9}, {48, 5, 8}, {18, 15, 10}}},
        PointCase{"SameCodeSecondGoes",
                  {{1, 0, 10}, {12, 3, 9}, {12, 3, 9}, {48, 5, 8}, {18, 9, 10}},
                  kDuplicates + "    1 :　ＫＰ：   1.000,　Ｌ：   3.000,　Ｈ：   9.000\r\n",
                  {{1, 0, 10}, {12, 3, 9}, {48, 5, 8}, {18, 9, 10}}},
        PointCase{"RunOfThreeCollapses",
                  {{1, 0, 10}, {0, 1, 9}, {0, 2, 8}, {0, 3, 7}, {0, 3, 7}, {0, 3, 7}, {48, 4, 5},
                   {0, 5, 7}, {0, 6, 8}, {18, 7, 10}},
                  kDuplicates + "    1 :　ＫＰ：   1.000,　Ｌ：   3.000,　Ｈ：   7.000\r\n" +
                      "    2 :　ＫＰ：   1.000,　Ｌ：   3.000,　Ｈ：   7.000\r\n",
                  {{1, 0, 10}, {0, 1, 9}, {0, 2, 8}, {0, 3, 7}, {48, 4, 5}, {0, 5, 7}, {0, 6, 8},
                   {18, 7, 10}}},
        PointCase{"DifferentCodesBothStay",
                  {{1, 0, 10}, {12, 3, 9}, {18, 3, 9}, {48, 5, 8}}, kNoDuplicates, {}},
        PointCase{"VerticalStepIsNoDuplicate",
                  {{1, 0, 10}, {0, 3, 9}, {0, 3, 7}, {48, 5, 5}, {18, 9, 10}}, kNoDuplicates, {}},
        PointCase{"ThreePointsKeepAll", {{1, 0, 10}, {0, 0, 10}, {18, 5, 10}},
                  kDuplicates +
                      "    1 :　ＫＰ：   1.000,　測点数が３個なので重複データを削除できません。\r\n",
                  {}},
        PointCase{"ShrinksToThreeThenStops", {{0, 0, 10}, {0, 0, 10}, {0, 0, 10}, {0, 5, 5}},
                  kDuplicates + "    1 :　ＫＰ：   1.000,　Ｌ：   0.000,　Ｈ：  10.000\r\n" +
                      "    2 :　ＫＰ：   1.000,　測点数が３個なので重複データを削除できません。\r\n",
                  {{0, 0, 10}, {0, 0, 10}, {0, 5, 5}}}),
    Name);

// ---- 凡例４８ 設定 ----

class SetLegend48Cases : public ::testing::TestWithParam<PointCase> {};
// Every row of the table below runs SetLegend48Points through ExpectCase.
TEST_P(SetLegend48Cases, Run) { ExpectCase(GetParam(), SetLegend48Points); }

const std::string kSet48 = "最深河床 凡例４８を以下のとおり設定します。\r\n";

// The lowest point between the code-1 point and the code-18 point gets code 48. On a tie the left
// one wins, and L 60 H 4 in the first row lies outside and is not taken. A plain point is recoded
// in place. A coded one keeps its code, and a 48 copy is inserted before it and listed as added. A
// missing code 1 or 18, a code 18 left of code 1, or a needed insertion in a 999-point section is
// reported and changes nothing. An existing 48 gives only the all-set line, without the heading.
INSTANTIATE_TEST_SUITE_P(
    Table, SetLegend48Cases,
    ::testing::Values(
        PointCase{"LowestPlainPointBetweenTheStakes",
                  {{28, 0, 12}, {1, 10, 17}, {0, 20, 8}, {0, 30, 5}, {0, 40, 6}, {18, 50, 17},
                   {0, 60, 4}},
                  kSet48 + "    1 :　ＫＰ：   1.000,　Ｌ：  30.000,　Ｈ：   5.000\r\n",
                  {{28, 0, 12}, {1, 10, 17}, {0, 20, 8}, {48, 30, 5}, {0, 40, 6}, {18, 50, 17},
                   {0, 60, 4}}},
        PointCase{"WaterEdgeStakeGetsACopyInFront",
                  {{1, 0, 17}, {0, 10, 8}, {12, 20, 5}, {0, 30, 6}, {18, 40, 17}},
                  kSet48 + "    1 :　ＫＰ：   1.000,　追加設定　Ｌ：  20.000,　Ｈ：   5.000\r\n",
                  {{1, 0, 17}, {0, 10, 8}, {48, 20, 5}, {12, 20, 5}, {0, 30, 6}, {18, 40, 17}}},
        PointCase{"LeftOfEquallyLowPointsWins",
                  {{1, 0, 17}, {0, 10, 5}, {0, 20, 5}, {18, 30, 17}},
                  kSet48 + "    1 :　ＫＰ：   1.000,　Ｌ：  10.000,　Ｈ：   5.000\r\n",
                  {{1, 0, 17}, {48, 10, 5}, {0, 20, 5}, {18, 30, 17}}},
        PointCase{"NoLeftStake", {{0, 0, 17}, {0, 10, 5}, {18, 20, 17}},
                  kSet48 + "    1 :　ＫＰ：   1.000,　左岸杭 凡例１がありません。\r\n", {}},
        PointCase{"NoRightStake", {{1, 0, 17}, {0, 10, 5}, {0, 20, 17}},
                  kSet48 + "    1 :　ＫＰ：   1.000,　右岸杭 凡例１８がありません。\r\n", {}},
        PointCase{"RightStakeLeftOfLeftStakeIsSkipped",
                  {{18, 0, 17}, {0, 10, 5}, {1, 20, 17}},
                  kSet48 + "    1 :　ＫＰ：   1.000,　右岸杭 凡例１８が左岸杭 凡例１より左にあるため"
                           "凡例４８を設定できません。\r\n",
                  {}},
        PointCase{"FullSectionCannotGrow", PadTo({{1, 0, 17}, {12, 10, 5}, {18, 20, 17}}, 999),
                  kSet48 + "    1 :　ＫＰ：   1.000,　測点数が９９９個なので凡例４８を追加設定"
                           "できません。\r\n",
                  {}},
        PointCase{"AlreadySet", {{1, 0, 17}, {48, 10, 5}, {0, 15, 4}, {18, 20, 17}},
                  "最深河床 凡例４８は全て設定されています。\r\n", {}}),
    Name);

// Sections that already hold code 48 are passed over silently. Section 2 is therefore entry 1 and
// section 3, which lacks code 1, is entry 2, each listed with its own KP.
TEST(SetLegend48, NumbersCountTheSectionsWithoutDeepestBed) {
  auto survey = MakeSurvey();
  SetSection(*survey, 1, 0.2f, {{1, 0, 17}, {48, 10, 5}, {18, 20, 17}});
  SetSection(*survey, 2, 0.4f, {{1, 0, 17}, {0, 10, 5}, {18, 20, 17}});
  SetSection(*survey, 3, 0.6f, {{0, 0, 17}, {0, 10, 5}, {18, 20, 17}});
  EXPECT_EQ(Utf8(SetLegend48Points(*survey)),
            Utf8(kSet48 + "    1 :　ＫＰ：   0.400,　Ｌ：  10.000,　Ｈ：   5.000\r\n" +
                 "    2 :　ＫＰ：   0.600,　左岸杭 凡例１がありません。\r\n"));
}

// ---- 凡例５０ 設定 ----

class SetLegend50Cases : public ::testing::TestWithParam<PointCase> {};
// Every row of the table below runs SetLegend50Points through ExpectCase.
TEST_P(SetLegend50Cases, Run) { ExpectCase(GetParam(), SetLegend50Points); }

// Heading of the legend-50 list, left out when only the all-set line is returned.
const std::string kSet50 = "凡例５０を以下のとおり設定します。\r\n";

// Each side of the code-48 point is handled on its own. A side with a code-3 point gets a 50 copy
// on the outer side of it: before it on the left, after it on the right. A side without code 3
// takes its highest point; plain points are recoded and coded ones are copied outside, as in the
// last two traced rows. A side that already has 50 is left alone. A missing 48 and a 998-point
// section are reported. When both sides are marked, only the all-set line is returned.
INSTANTIATE_TEST_SUITE_P(
    Table, SetLegend50Cases,
    ::testing::Values(
        PointCase{"OutsideBothShoulders",
                  {{0, 0, 10}, {3, 10, 17}, {0, 20, 8}, {48, 30, 5}, {0, 40, 8}, {3, 50, 17.5f},
                   {0, 60, 10}},
                  kSet50 + "    1 :　ＫＰ：   1.000,　左岸追加設定　Ｌ：  10.000,　Ｈ：  17.000\r\n" +
                      "    2 :　ＫＰ：   1.000,　右岸追加設定　Ｌ：  50.000,　Ｈ：  17.500\r\n",
                  {{0, 0, 10}, {50, 10, 17}, {3, 10, 17}, {0, 20, 8}, {48, 30, 5}, {0, 40, 8},
                   {3, 50, 17.5f}, {50, 50, 17.5f}, {0, 60, 10}}},
        PointCase{"OnlyTheUnmarkedSide",
                  {{50, 0, 10}, {3, 10, 17}, {48, 30, 5}, {3, 50, 17.5f}, {0, 60, 10}},
                  kSet50 + "    1 :　ＫＰ：   1.000,　右岸追加設定　Ｌ：  50.000,　Ｈ：  17.500\r\n",
                  {{50, 0, 10}, {3, 10, 17}, {48, 30, 5}, {3, 50, 17.5f}, {50, 50, 17.5f},
                   {0, 60, 10}}},
        PointCase{"HighestPlainPointsWithoutShoulders",
                  {{0, 0, 12}, {0, 10, 15}, {0, 20, 8}, {48, 30, 5}, {0, 40, 9}, {12, 50, 9},
                   {0, 60, 11}},
                  kSet50 +
                      "    1 :　ＫＰ：   1.000,　左岸堤防肩(3)が未設定のため最大標高位置に設定"
                      "　Ｌ：  10.000,　Ｈ：  15.000\r\n" +
                      "    2 :　ＫＰ：   1.000,　右岸堤防肩(3)が未設定のため最大標高位置に設定"
                      "　Ｌ：  60.000,　Ｈ：  11.000\r\n",
                  {{0, 0, 12}, {50, 10, 15}, {0, 20, 8}, {48, 30, 5}, {0, 40, 9}, {12, 50, 9},
                   {50, 60, 11}}},
        // On the left the water-edge stake and a plain point are equally high: the
        // stake, nearer to the deepest bed, is taken and keeps its code.
        PointCase{"HighestCodedPointsGetACopyOutside",
                  {{0, 0, 8}, {0, 10, 9}, {12, 20, 9}, {48, 30, 5}, {18, 40, 11}, {0, 50, 7}},
                  kSet50 +
                      "    1 :　ＫＰ：   1.000,　左岸堤防肩(3)が未設定のため最大標高位置に追加設定"
                      "　Ｌ：  20.000,　Ｈ：   9.000\r\n" +
                      "    2 :　ＫＰ：   1.000,　右岸堤防肩(3)が未設定のため最大標高位置に追加設定"
                      "　Ｌ：  40.000,　Ｈ：  11.000\r\n",
                  {{0, 0, 8}, {0, 10, 9}, {50, 20, 9}, {12, 20, 9}, {48, 30, 5}, {18, 40, 11},
                   {50, 40, 11}, {0, 50, 7}}},
        PointCase{"NoDeepestBed", {{0, 0, 8}, {3, 10, 9}, {0, 20, 5}},
                  kSet50 + "    1 :　ＫＰ：   1.000,　最深河床 凡例４８が設定されていません。\r\n",
                  {}},
        PointCase{"998PointsAreRefused", PadTo({{3, 0, 17}, {48, 10, 5}, {3, 20, 17}}, 998),
                  kSet50 + "    1 :　ＫＰ：   1.000,　測点数が９９８個以上なので凡例５０を設定"
                           "できません。\r\n",
                  {}},
        PointCase{"BothSidesMarked", {{50, 0, 10}, {48, 10, 5}, {50, 20, 10}},
                  "処理範囲 凡例５０は全て設定されています。\r\n", {}}),
    Name);

// ---- 凡例　２ 追加 ----

class AddLegend2Cases : public ::testing::TestWithParam<PointCase> {};
// Every row of the table below runs AddLegend2Points through ExpectCase.
TEST_P(AddLegend2Cases, Run) { ExpectCase(GetParam(), AddLegend2Points); }

const std::string kAdd2 = "凡例２を以下のとおり追加設定します。\r\n";
// Returned alone when no point is added, which also covers the five-point row, where a stake with
// a one-sided code 2 is not examined.
const std::string kNoAdd2 = "杭下 凡例２を追加設定する箇所はありません。\r\n";
// A code-1 stake at L 10 H 21 with a code-2 point at the same L just before it and none after it.
// The first row adds the missing copy after the stake; the refusal row pads this same section to
// 999 points.
const std::vector<Pt> kFootLeftOfStake = {{0, 0, 15}, {0, 5, 18}, {2, 10, 20}, {1, 10, 21},
                                          {0, 12, 19}, {48, 20, 5}, {18, 30, 21}};

// A code-1 or code-18 point with a code-2 point at its L on one side only gets a copy of that
// code-2 point on the other side. Code 3 in the stake's place triggers nothing, and a section of
// 999 points is refused with its KP.
INSTANTIATE_TEST_SUITE_P(
    Table, AddLegend2Cases,
    ::testing::Values(
        PointCase{"FootAddedRightOfTheStake", kFootLeftOfStake,
                  kAdd2 + "    1 :　ＫＰ：   1.000,　Ｌ：  10.000,　Ｈ：  20.000\r\n",
                  {{0, 0, 15}, {0, 5, 18}, {2, 10, 20}, {1, 10, 21}, {2, 10, 20}, {0, 12, 19},
                   {48, 20, 5}, {18, 30, 21}}},
        PointCase{"FootAddedLeftOfTheStake",
                  {{0, 0, 15}, {0, 5, 18}, {18, 10, 21}, {2, 10, 20}, {0, 12, 19}, {48, 20, 5},
                   {0, 30, 21}},
                  kAdd2 + "    1 :　ＫＰ：   1.000,　Ｌ：  10.000,　Ｈ：  20.000\r\n",
                  {{0, 0, 15}, {0, 5, 18}, {2, 10, 20}, {18, 10, 21}, {2, 10, 20}, {0, 12, 19},
                   {48, 20, 5}, {0, 30, 21}}},
        PointCase{"BothFeetPresent",
                  {{0, 0, 15}, {0, 5, 18}, {2, 10, 20}, {1, 10, 21}, {2, 10, 20}, {0, 12, 19},
                   {48, 20, 5}, {18, 30, 21}},
                  kNoAdd2, {}},
        PointCase{"ShoulderIsNoStakeTop",
                  {{0, 0, 15}, {0, 5, 18}, {2, 10, 20}, {3, 10, 21}, {0, 12, 19}, {48, 20, 5},
                   {18, 30, 21}},
                  kNoAdd2, {}},
        PointCase{"FivePointsAreNotLookedAt",
                  {{0, 0, 15}, {2, 10, 20}, {1, 10, 21}, {0, 12, 19}, {48, 20, 5}}, kNoAdd2, {}},
        PointCase{"FullSectionCannotGrow", PadTo(kFootLeftOfStake, 999),
                  kAdd2 + "    1 :　ＫＰ：   1.000,　測点数が９９９個なので凡例２を追加設定"
                          "できません。\r\n",
                  {}}),
    Name);

// ---- Legend conversions ----

struct ConversionCase {
  // Turned into the test's name by the lambda that closes the table.
  const char* name;
  // Passed unchanged to ConvertLegendPoints for both surveys of the test.
  LegendConversion conversion;
  // Expected list for the two-section survey; entries are numbered across sections in section
  // order.
  std::string list;
  std::vector<int> codes1, codes2;  // the codes of sections 1 and 2 afterwards
  std::string nothing;              // the list on a survey without the codes
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

// Fixture for the conversion table; each row runs ConvertsEveryPointOfTheCodes.
class ConversionCases : public ::testing::TestWithParam<ConversionCase> {};

// Reduces a section to its codes in order, so the checks see which points changed code; L and H
// show up only through the returned list.
std::vector<int> Codes(const Section& section) {
  std::vector<int> codes;
  for (const Pt& p : Points(section)) codes.push_back(p.legend);
  return codes;
}

// Each conversion first runs on a survey whose points carry codes 33, 42, 52, 50, 61, 65, 69, 48
// and 0, then on a survey with none of the source codes.
TEST_P(ConversionCases, ConvertsEveryPointOfTheCodes) {
  const ConversionCase& c = GetParam();
  auto survey = MakeSurvey();
  // Every point has its own L and H, so each list entry shows which point was converted. For
  // 60To0, L 5 H 6 is the code-61 point and L 6 H 7 the code-65 point.
  SetSection(*survey, 1, 0.5f,
             {{33, 1, 2}, {42, 2, 3}, {52, 3, 4}, {50, 4, 5}, {61, 5, 6}, {65, 6, 7}, {0, 7, 8}});
  // Fractional heights check the three-decimal H field, for example 11.5 printed as 11.500 and
  // 12.25 as 12.250.
  SetSection(*survey, 2, 1.0f, {{33, 10, 11.5f}, {48, 15, 3}, {69, 20, 12.25f}});
  EXPECT_EQ(Utf8(ConvertLegendPoints(*survey, c.conversion)), Utf8(c.list));
  EXPECT_EQ(Codes(survey->section(1)), c.codes1);
  EXPECT_EQ(Codes(survey->section(2)), c.codes2);

  // With no source code present, the list is the single not-found line without the heading, and
  // codes 1, 48 and 18 must stay.
  auto plain = MakeSurvey();
  SetSection(*plain, 1, 0.5f, {{1, 0, 17}, {48, 5, 2}, {18, 10, 17}});
  EXPECT_EQ(Utf8(ConvertLegendPoints(*plain, c.conversion)), Utf8(c.nothing));
  EXPECT_EQ(Codes(plain->section(1)), (std::vector<int>{1, 48, 18}));
}

// 60To0 clears 61, 65 and 69 at once, numbering three entries across both sections. Every other
// conversion changes one code: 33 is found in both sections, while 42, 52 and 50 are found only in
// section 1. Codes 48 and 0 are never changed. The lambda turns the const char* name into the
// std::string that gtest expects.
INSTANTIATE_TEST_SUITE_P(
    Table, ConversionCases,
    ::testing::Values(
        ConversionCase{"33To3", LegendConversion::k33To3,
                       "凡例３３→３変換を以下のとおり実施します。\r\n"
                       "    1 :　ＫＰ：   0.500,　Ｌ：   1.000,　Ｈ：   2.000\r\n"
                       "    2 :　ＫＰ：   1.000,　Ｌ：  10.000,　Ｈ：  11.500\r\n",
                       {3, 42, 52, 50, 61, 65, 0}, {3, 48, 69},
                       "川裏側堤防肩 凡例３３はありません。\r\n"},
        ConversionCase{"42To24", LegendConversion::k42To24,
                       "凡例４２→２４変換を以下のとおり実施します。\r\n"
                       "    1 :　ＫＰ：   0.500,　Ｌ：   2.000,　Ｈ：   3.000\r\n",
                       {33, 24, 52, 50, 61, 65, 0}, {33, 48, 69},
                       "川表側左岸堤防法尻 凡例４２はありません。\r\n"},
        ConversionCase{"52To25", LegendConversion::k52To25,
                       "凡例５２→２５変換を以下のとおり実施します。\r\n"
                       "    1 :　ＫＰ：   0.500,　Ｌ：   3.000,　Ｈ：   4.000\r\n",
                       {33, 42, 25, 50, 61, 65, 0}, {33, 48, 69},
                       "川表側右岸堤防法尻 凡例５２はありません。\r\n"},
        ConversionCase{"50To0", LegendConversion::k50To0,
                       "凡例５０→０変換を以下のとおり実施します。\r\n"
                       "    1 :　ＫＰ：   0.500,　Ｌ：   4.000,　Ｈ：   5.000\r\n",
                       {33, 42, 52, 0, 61, 65, 0}, {33, 48, 69},
                       "処理範囲 凡例５０はありません。\r\n"},
        ConversionCase{"60To0", LegendConversion::k60To0,
                       "凡例６０→０変換を以下のとおり実施します。\r\n"
                       "    1 :　ＫＰ：   0.500,　Ｌ：   5.000,　Ｈ：   6.000\r\n"
                       "    2 :　ＫＰ：   0.500,　Ｌ：   6.000,　Ｈ：   7.000\r\n"
                       "    3 :　ＫＰ：   1.000,　Ｌ：  20.000,　Ｈ：  12.250\r\n",
                       {33, 42, 52, 50, 0, 0, 0}, {33, 48, 0},
                       "分割断面境界 凡例６０はありません。\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace kawax::testing
