// The comparison of a survey with surveys of other years: the fill and cut between
// two ground lines against areas worked out by hand and against the areas of the
// sections below a common level, then the table of small synthetic pairs whose
// areas, changes and volumes are known.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "compute/compare/comparison_table.h"
#include "compute/compare/ground_difference.h"
#include "compute/compare/survey_comparison.h"
#include "model/survey.h"

namespace kawax {
namespace {

using Line = std::vector<GroundPoint>;

CutFill Between(const Line& base, const Line& other) {
  const auto range = SharedRange(base, other, {-1e9, 1e9});
  EXPECT_TRUE(range.has_value());
  return range ? CutAndFill(base, other, *range) : CutFill{};
}

struct AreaCase {
  const char* what;
  Line base;
  Line other;
  double fill;
  double cut;
};

// Areas worked out on paper: rectangles, triangles and trapezoids.
TEST(CutAndFill, MatchesAreasWorkedOutByHand) {
  const Line trough = {{0, 5}, {10, 0}, {30, 0}, {40, 5}};
  const std::vector<AreaCase> cases = {
      {"bed lowered 0.5 m over 20 m with vertical steps",
       {{0, 5}, {10, 0}, {10, -0.5}, {30, -0.5}, {30, 0}, {40, 5}},
       trough,
       0.0,
       10.0},
      {"bed raised 1 m between points the other line does not have",
       {{0, 5}, {10, 0}, {15, 1}, {25, 1}, {30, 0}, {40, 5}},
       trough,
       2.5 + 10 + 2.5,
       0.0},
      // The right bank 2 m further right: other − base is 0..1 over 30..32, then 1.
      {"right bank moved 2 m outward", {{0, 5}, {10, 0}, {32, 0}, {42, 5}}, trough, 0.0, 1.0 + 8.0},
      // Difference −1 at L 0 to +3 at L 10: crossing at 2.5.
      {"lines crossing once", {{0, 0}, {10, 4}}, {{0, 1}, {10, 1}}, 3 * 7.5 / 2, 1 * 2.5 / 2},
      {"lines crossing at a shared point",
       {{0, 0}, {5, 1}, {10, 2}},
       {{0, 2}, {5, 1}, {10, 0}},
       5.0,
       5.0},
      // Only 10..20 is shared; the base is 1 m above over it.
      {"shared range narrower than both", {{-5, 1}, {20, 1}}, {{10, 0}, {30, 0}}, 10.0, 0.0},
      // The base's third point lies left of its second: taken at L 10, a vertical step.
      {"a point running back is taken at the L reached",
       {{0, 1}, {10, 1}, {8, 0}, {20, 0}},
       {{0, 0}, {20, 0}},
       10.0,
       0.0},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.what);
    Line base;
    Line other;
    // Through sections, as the comparison builds its lines.
    for (const auto& [points, line] : {std::pair{&c.base, &base}, std::pair{&c.other, &other}}) {
      auto section = std::make_unique<Section>();
      int k = 0;
      for (const GroundPoint& p : *points) {
        section->points[static_cast<size_t>(++k)] = {0, static_cast<float>(p.l),
                                                     static_cast<float>(p.h)};
      }
      section->header.point_count = k;
      GroundLineOf(*section, *line);
    }
    const CutFill areas = Between(base, other);
    EXPECT_NEAR(areas.fill, c.fill, 1e-9);
    EXPECT_NEAR(areas.cut, c.cut, 1e-9);
  }
}

// The area below level z of a line that runs from L 0 to L width: the shoelace
// area of the polygon closed along the level.
double AreaBelow(const Line& line, double z) {
  Line polygon = {{line.front().l, z}};
  polygon.insert(polygon.end(), line.begin(), line.end());
  polygon.push_back({line.back().l, z});
  double sum = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const GroundPoint& a = polygon[i];
    const GroundPoint& b = polygon[(i + 1) % polygon.size()];
    sum += a.l * b.h - b.l * a.h;
  }
  return sum / 2;  // counter-clockwise: along the ground to the right, back along the level
}

Line RandomLine(std::mt19937& random, double width) {
  std::uniform_real_distribution<double> height(-3.0, 6.0);
  std::uniform_int_distribution<int> count(2, 40);
  const int n = count(random);
  std::vector<double> ls = {0.0, width};
  std::uniform_real_distribution<double> at(0.0, width);
  for (int i = 2; i < n; ++i) {
    // Now and then a point at the L of another: a vertical step.
    ls.push_back(i % 7 == 0 ? ls[static_cast<size_t>(i - 1)] : at(random));
  }
  std::sort(ls.begin(), ls.end());
  Line line;
  for (double l : ls) line.push_back({l, height(random)});
  return line;
}

// Cut − fill is the flow area the base gained, so it equals the difference of the
// two sections' areas below any level above both; swapping the lines swaps the
// areas exactly, and a line against itself gives nothing.
TEST(CutAndFill, AgreesWithAreasBelowACommonLevelAndIsSymmetric) {
  std::mt19937 random(20260401);
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    const Line base = RandomLine(random, 50.0);
    const Line other = RandomLine(random, 50.0);
    const CutFill areas = Between(base, other);
    EXPECT_GE(areas.fill, 0.0);
    EXPECT_GE(areas.cut, 0.0);
    EXPECT_NEAR(areas.cut - areas.fill, AreaBelow(base, 10.0) - AreaBelow(other, 10.0), 1e-9);

    const CutFill swapped = Between(other, base);
    EXPECT_EQ(swapped.fill, areas.cut);
    EXPECT_EQ(swapped.cut, areas.fill);

    const CutFill same = Between(base, base);
    EXPECT_EQ(same.fill, 0.0);
    EXPECT_EQ(same.cut, 0.0);

    // The pieces drawn in the form: each all fill or all cut, adding up to both.
    std::vector<DifferencePoint> profile;
    DifferenceProfile(base, other, *SharedRange(base, other, {-1e9, 1e9}), profile);
    double fill = 0;
    double cut = 0;
    for (size_t i = 1; i < profile.size(); ++i) {
      const double d0 = profile[i - 1].base_h - profile[i - 1].other_h;
      const double d1 = profile[i].base_h - profile[i].other_h;
      ASSERT_GE(profile[i].l, profile[i - 1].l);
      if (profile[i].l > profile[i - 1].l) {  // not a vertical step
        EXPECT_GE(d0 * d1, -1e-12);
      }
      const double area = (d0 + d1) / 2 * (profile[i].l - profile[i - 1].l);
      (area > 0 ? fill : cut) += std::fabs(area);
    }
    EXPECT_NEAR(fill, areas.fill, 1e-9);
    EXPECT_NEAR(cut, areas.cut, 1e-9);
  }
}

TEST(CutAndFill, LinesSharingNoLengthHaveNoRange) {
  EXPECT_FALSE(SharedRange(Line{{0, 0}, {10, 0}}, Line{{10, 0}, {20, 0}}, {-1e9, 1e9}));
  EXPECT_FALSE(SharedRange(Line{{0, 0}}, Line{{0, 0}, {20, 0}}, {-1e9, 1e9}));
  EXPECT_FALSE(SharedRange(Line{{0, 0}, {10, 0}}, Line{{0, 0}, {10, 0}}, {12, 20}));
}

// --- The table ---------------------------------------------------------------

Section& AddSection(Survey& survey, float kp, float flow_distance,
                    std::initializer_list<SurveyPoint> points) {
  Section& section = survey.section(++survey.section_count);
  section.header.kp = kp;
  section.header.flow_distance = flow_distance;
  int k = 0;
  for (const SurveyPoint& p : points) section.points[static_cast<size_t>(++k)] = p;
  section.header.point_count = k;
  return section;
}

// A trapezoid channel: banks 5 m high at L 0 and 40, a flat bed at `bed` from 10
// to 30 m, the deepest bed at L 20, levee shoulders on the banks. Lowering the bed
// by d cuts a rectangle of 20 d and two bank triangles of 10 d / 2: 30 d in all.
void AddTrapezoid(Survey& survey, float kp, float bed, float flow_distance = 200) {
  AddSection(survey, kp, flow_distance,
             {{3, 0, 5}, {0, 10, bed}, {48, 20, bed}, {0, 30, bed}, {3, 40, 5}});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (auto line : SplitLines(text)) lines.emplace_back(line);
  return lines;
}

class SurveyComparisonTest : public ::testing::Test {
 protected:
  Comparison Compare(float dz = 0.0f) {
    ShiftHeights(*other, dz);
    ComparedSurvey compared{other.get(), "H30.csv", WaterLevels()};
    compared.levels = other_levels;
    return CompareSurveys(*base, "R5.csv", base_levels, std::span(&compared, 1));
  }

  std::unique_ptr<Survey> base = MakeSurvey();
  std::unique_ptr<Survey> other = MakeSurvey();
  WaterLevels base_levels;
  WaterLevels other_levels;
};

// The bed 0.5 m lower at every section: 15 m² of cut each (30 × 0.5), 200 m
// reaches of 3000 m³, and the net total falls by 3000 m³ a reach.
TEST_F(SurveyComparisonTest, BedLoweredByAConstantGivesCutAreasAndVolumes) {
  for (float kp : {0.0f, 0.2f, 0.4f}) {
    AddTrapezoid(*base, kp, -0.5f);
    AddTrapezoid(*other, kp, 0.0f);
  }
  const std::string text = ComparisonText(Compare());
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0] + "\r\n", kComparisonHeading);
  // KP, name padded to the heading's width, then columns as wide as their headings.
  EXPECT_EQ(lines[1],
            "   0.000,H30.csv ,       0.000,      15.000,       -15.000,           -0.500,"
            "                 ,              ,              ,         0.000");
  EXPECT_EQ(lines[2],
            "   0.200,H30.csv ,       0.000,      15.000,       -15.000,           -0.500,"
            "                 ,         0.000,      3000.000,     -3000.000");
  EXPECT_EQ(lines[3],
            "   0.400,H30.csv ,       0.000,      15.000,       -15.000,           -0.500,"
            "                 ,         0.000,      3000.000,     -6000.000");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5] + "\r\n", kComparisonChangeHeading);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// Heights and distances read to the millimetre are floats that miss their decimals
// (12.3 is 12.30000019): the areas and volumes are those of the decimals the survey
// gives, exact to far below the printed millimetre after 40 reaches, not 5,276.004
// where 5,276.000 is meant.
TEST_F(SurveyComparisonTest, VolumesAreThoseOfTheSurveysDecimals) {
  for (int k = 0; k < 40; ++k) {
    const float kp = static_cast<float>(0.2 * k);
    const float bed = static_cast<float>(12.3 + 0.011 * k);
    AddTrapezoid(*base, kp, bed, 123.45f);
    AddTrapezoid(*other, kp, static_cast<float>(12.4 + 0.011 * k), 123.45f);
  }
  const Comparison comparison = Compare();
  const auto& rows = comparison.comparisons.at(0).rows;
  ASSERT_EQ(rows.size(), 40u);
  for (size_t k = 1; k < rows.size(); ++k) {
    ASSERT_TRUE(rows[k].areas && rows[k].reach_cut && rows[k].cumulative) << k;
    EXPECT_NEAR(rows[k].areas->cut, 3.0, 1e-9) << k;  // 30 m x 0.1 m
    EXPECT_NEAR(*rows[k].reach_cut, 3.0 * 123.45, 1e-9) << k;
    EXPECT_NEAR(*rows[k].cumulative, -3.0 * 123.45 * static_cast<double>(k), 1e-8) << k;
  }
  EXPECT_THAT(ComparisonText(comparison), ::testing::HasSubstr("    -14443.650\r\n"));
}

// A section missing from the other survey keeps its row, with a note; the reach
// over it runs from the section below to the one above, over both distances. A
// section only the other survey has is listed at its KP.
TEST_F(SurveyComparisonTest, SectionsMissingFromOneSurveyAreListedAndBridged) {
  AddTrapezoid(*base, 0.0f, -0.5f);
  AddTrapezoid(*base, 0.2f, -0.5f, 150);
  AddTrapezoid(*base, 0.4f, -0.5f, 250);
  AddTrapezoid(*other, 0.0f, 0.0f);
  AddTrapezoid(*other, 0.3f, 0.0f);
  AddTrapezoid(*other, 0.4f, 0.0f);
  const Comparison comparison = Compare();
  const auto& rows = comparison.comparisons.at(0).rows;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].note, RowNote::kOnlyInBase);
  EXPECT_FALSE(rows[1].areas);
  EXPECT_EQ(rows[2].note, RowNote::kOnlyInOther);
  EXPECT_FLOAT_EQ(rows[2].kp, 0.3f);
  EXPECT_DOUBLE_EQ(*rows[3].reach_cut, 15.0 * (150 + 250));
  EXPECT_DOUBLE_EQ(*rows[3].cumulative, -6000.0);

  const std::vector<std::string> lines = Lines(ComparisonText(comparison));
  EXPECT_THAT(lines[2], testing::StartsWith("   0.200,H30.csv ,            ,            ,"));
  EXPECT_THAT(lines[2], testing::EndsWith("              ,              ,              ,"
                                          "比較測量にこの距離標の断面なし"));
  EXPECT_THAT(lines[3], testing::StartsWith("   0.300,H30.csv ,            ,"));
  EXPECT_THAT(lines[3], testing::EndsWith(",基準測量にこの距離標の断面なし"));
}

// KPs within half a metre are one section; the nearest one wins.
TEST_F(SurveyComparisonTest, SectionsMatchWithinHalfAMetreOfKp) {
  AddTrapezoid(*other, 1.0f, 0.0f);
  AddTrapezoid(*other, 1.2004f, 0.0f);
  AddTrapezoid(*other, 1.1998f, 0.0f);
  EXPECT_EQ(MatchingSection(*other, 1.0004), 1);
  EXPECT_EQ(MatchingSection(*other, 1.0006), 0);
  EXPECT_EQ(MatchingSection(*other, 0.9994), 0);
  EXPECT_EQ(MatchingSection(*other, 1.2), 3);
}

// The whole other survey 0.5 m lower (a datum shift given as its correction): the
// base stands 0.5 m above it over the shared 40 m, and every height rose by 0.5.
TEST_F(SurveyComparisonTest, HeightCorrectionShiftsTheOtherSurvey) {
  Section& b = AddSection(*base, 0.0f, 0, {{1, 0, 5}, {48, 20, 0}, {18, 40, 5}});
  AddSection(*other, 0.0f, 0, {{1, 0, 5}, {48, 20, 0}, {18, 40, 5}});
  b.header.left_stake_height = 5.0f;
  other->section(1).header.left_stake_height = 5.0f;
  other->section(1).header.right_stake_height = 5.0f;  // the base has none: no change
  const ComparisonRow row = Compare(-0.5f).comparisons[0].rows[0];
  EXPECT_NEAR(row.areas->fill, 0.5 * 40, 1e-5);
  EXPECT_EQ(row.areas->cut, 0.0);
  EXPECT_NEAR(*row.deepest_bed_change, 0.5, 1e-6);
  EXPECT_NEAR(*row.left_stake_change, 0.5, 1e-6);
  EXPECT_FALSE(row.right_stake_change);
  EXPECT_FLOAT_EQ(other->section(1).header.right_water_edge_height, 0.0f);  // no value stays none
}

// Below a planned high water level of 5 m, a V of side slope 1:1 and depth D has
// width 2D, area D² and average bed height 5 − D/2. The base is 1 m deeper.
TEST_F(SurveyComparisonTest, ChangesBelowThePlannedHighWaterLevelAreThoseOfTheTables) {
  AddSection(*base, 0.0f, 0, {{3, 0, 9}, {48, 10, -1}, {3, 20, 9}});
  AddSection(*other, 0.0f, 0, {{3, 0, 10}, {48, 10, 0}, {3, 20, 10}});
  base_levels.high[1] = 5.0f;  // the other survey's section is measured at it too
  const ComparisonRow row = Compare().comparisons[0].rows[0];
  EXPECT_NEAR(*row.average_bed_change, (5 - 6.0 / 2) - (5 - 5.0 / 2), 1e-6);
  EXPECT_NEAR(*row.flow_area_change, 36.0 - 25.0, 1e-4);
  EXPECT_NEAR(*row.width_change, 12.0 - 10.0, 1e-5);
  EXPECT_NEAR(*row.left_levee_change, -1.0, 1e-6);
  EXPECT_NEAR(*row.right_levee_change, -1.0, 1e-6);
  // The ground lines: the base is 1 m below over the whole 20 m.
  EXPECT_NEAR(row.areas->cut, 20.0, 1e-5);
}

// Computation range limits of the base section close the range compared: the
// other survey's deeper ground beyond them is not counted.
TEST_F(SurveyComparisonTest, BaseComputationRangeLimitsTheAreas) {
  AddSection(*base, 0.0f, 0, {{0, 0, 5}, {50, 10, 5}, {48, 20, 0}, {50, 30, 5}, {0, 40, 5}});
  AddSection(*other, 0.0f, 0, {{0, 0, 4}, {0, 10, 5}, {48, 20, 0}, {0, 30, 5}, {0, 40, 4}});
  const ComparisonRow row = Compare().comparisons[0].rows[0];
  EXPECT_EQ(row.areas->fill, 0.0);
  EXPECT_EQ(row.areas->cut, 0.0);
}

// Exchanging the surveys exchanges fill and cut and turns every change round.
TEST_F(SurveyComparisonTest, SwappingTheSurveysSwapsCutAndFill) {
  AddSection(*base, 0.0f, 0, {{3, 0, 5}, {0, 8, 1}, {48, 15, -0.5f}, {0, 33, 0.5f}, {3, 40, 6}});
  AddSection(*base, 0.2f, 200, {{3, 0, 5}, {48, 20, 0.3f}, {3, 40, 5}});
  AddSection(*other, 0.0f, 0, {{3, 0, 5}, {0, 12, 0}, {48, 20, 0}, {0, 30, 1}, {3, 40, 5}});
  AddSection(*other, 0.2f, 200, {{3, 0, 5.5f}, {48, 21, 0}, {3, 41, 5}});
  for (WaterLevels* levels : {&base_levels, &other_levels})
    levels->high[1] = levels->high[2] = 4.0f;
  const Comparison forward = Compare();
  std::swap(base, other);
  std::swap(base_levels, other_levels);
  const Comparison backward = Compare();
  for (size_t i = 0; i < 2; ++i) {
    const ComparisonRow& f = forward.comparisons[0].rows[i];
    const ComparisonRow& b = backward.comparisons[0].rows[i];
    EXPECT_EQ(f.areas->fill, b.areas->cut);
    EXPECT_EQ(f.areas->cut, b.areas->fill);
    EXPECT_GT(f.areas->fill, 0.0);
    EXPECT_GT(f.areas->cut, 0.0);
    EXPECT_EQ(*f.deepest_bed_change, -*b.deepest_bed_change);
    EXPECT_EQ(*f.average_bed_change, -*b.average_bed_change);
  }
  EXPECT_EQ(*forward.comparisons[0].rows[1].cumulative,
            -*backward.comparisons[0].rows[1].cumulative);
}

// A survey compared with itself changes nothing anywhere.
TEST_F(SurveyComparisonTest, IdenticalSurveysGiveZeroEverywhere) {
  for (int s = 0; s < 5; ++s) {
    const float kp = 0.2f * static_cast<float>(s);
    for (Survey* survey : {base.get(), other.get()}) {
      Section& section = AddSection(*survey, kp, 200,
                                    {{1, 0, 6},
                                     {3, 2, 5},
                                     {12, 9, 1.5f},
                                     {48, 17, -0.3f * s},
                                     {12, 31, 1.4f},
                                     {3, 38, 5.2f},
                                     {18, 40, 6}});
      section.header.left_stake_height = 6;
      section.header.right_stake_height = 6;
    }
    base_levels.high[static_cast<size_t>(s + 1)] = 4.0f;
  }
  const Comparison comparison = Compare();
  for (const ComparisonRow& row : comparison.comparisons[0].rows) {
    EXPECT_EQ(row.note, RowNote::kNone);
    EXPECT_EQ(row.areas->fill, 0.0);
    EXPECT_EQ(row.areas->cut, 0.0);
    for (const auto& change : {row.deepest_bed_change, row.average_bed_change, row.flow_area_change,
                               row.width_change, row.left_stake_change, row.right_stake_change,
                               row.left_levee_change, row.right_levee_change, row.cumulative}) {
      ASSERT_TRUE(change.has_value());
      EXPECT_EQ(*change, 0.0);
    }
  }
}

}  // namespace
}  // namespace kawax
