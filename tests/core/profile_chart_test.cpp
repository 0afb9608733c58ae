// The longitudinal profile charts as data: the survey profile carries the numbers
// of the longitudinal tables, the banks as the flow computations choose them, gaps
// where a section has no value; the computed profiles carry the rows' levels and
// mark the rows the tables mark.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/hydraulics/quasi2d_flow.h"
#include "compute/output/flow_profile.h"
#include "compute/output/section_level_outputs.h"
#include "compute/output/survey_profile.h"
#include "compute/output/water_level_outputs.h"
#include "formats/native_file.h"
#include "formats/supplementary.h"
#include "hydraulics_fixtures.h"
#include "model/document.h"

namespace kawax {
namespace {

using testing::Number;
using testing::SetPoints;
using testing::TableRows;

// A blank table column is a missing value; 999.000 is an unset level.
double TableValue(const std::string& field) {
  if (field.find_first_not_of(' ') == std::string::npos) return chart::kMissing;
  const double v = Number(field);
  return IsUnset(v) ? chart::kMissing : v;
}

void ExpectSameValue(double series, double table, const std::string& what) {
  if (chart::IsMissing(table)) {
    EXPECT_TRUE(chart::IsMissing(series)) << what << ": " << series;
  } else {
    EXPECT_NEAR(series, table, 0.0005) << what;
  }
}

const chart::Series* FindSeries(const chart::Chart& c, const std::string& name) {
  for (const chart::Series& s : c.series) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// Three sections stored upstream first, so the profile must sort them:
//   KP 0.4: a V (0,10) (10,0) (20,10), deepest bed at its bottom, no shoulder;
//   KP 0.2: two legend-48 points (no deepest bed value), shoulders at 11 m inside
//           higher ground;
//   KP 0.0: a computation range limit on the left, a shoulder at 12 m on the right.
std::unique_ptr<Survey> ThreeSections() {
  auto survey = MakeSurvey();
  survey->section_count = 3;
  SetPoints(survey->section(1), {{0, 10}, {10, 0, 48}, {20, 10}});
  survey->section(1).header.kp = 0.4f;
  SetPoints(survey->section(2),
            {{0, 12}, {5, 11, 3}, {10, 1, 48}, {15, 1, 48}, {20, 11, 3}, {25, 13}});
  survey->section(2).header.kp = 0.2f;
  SetPoints(survey->section(3), {{0, 14, 50}, {5, 12}, {10, 2, 48}, {20, 12, 3}});
  survey->section(3).header.kp = 0.0f;
  return survey;
}

TEST(SurveyProfile, SortsByKpTakesEachSidesBankAndLeavesGaps) {
  const auto survey = ThreeSections();
  WaterLevels levels;
  levels.high[1] = 5.0f;  // the V at KP 0.4
  levels.low[2] = 4.0f;
  const SurveyProfile p = ComputeSurveyProfile(*survey, &levels);

  EXPECT_EQ(p.sections, (std::vector<int>{3, 2, 1}));
  EXPECT_NEAR(p.kp[0], 0.0, 1e-6);
  EXPECT_NEAR(p.kp[2], 0.4, 1e-6);
  // Deepest bed: one legend-48 point, or none with two.
  EXPECT_DOUBLE_EQ(p.deepest_bed[0], 2.0);
  EXPECT_TRUE(chart::IsMissing(p.deepest_bed[1]));
  EXPECT_DOUBLE_EQ(p.deepest_bed[2], 0.0);
  // Banks: the shoulder nearest the deepest bed, else the highest point; behind a
  // range limit the height itself, not ten times it.
  EXPECT_DOUBLE_EQ(p.left_bank[0], 14.0);
  EXPECT_DOUBLE_EQ(p.right_bank[0], 12.0);
  EXPECT_DOUBLE_EQ(p.left_bank[1], 11.0);
  EXPECT_DOUBLE_EQ(p.right_bank[1], 11.0);
  EXPECT_DOUBLE_EQ(p.left_bank[2], 10.0);
  EXPECT_DOUBLE_EQ(p.right_bank[2], 10.0);
  // The V filled to 5 m: width 10, area 25, average bed 5 - 25 / 10.
  EXPECT_DOUBLE_EQ(p.high_water_average_bed[2], 2.5);
  EXPECT_DOUBLE_EQ(p.high_water[2], 5.0);
  EXPECT_TRUE(chart::IsMissing(p.low_water[2]));
  EXPECT_TRUE(chart::IsMissing(p.high_water[1]));
  EXPECT_DOUBLE_EQ(p.low_water[1], 4.0);
  EXPECT_TRUE(chart::IsMissing(p.high_water_average_bed[1]));

  const SurveyProfile plain = ComputeSurveyProfile(*survey, nullptr);
  EXPECT_FALSE(plain.has_levels);
  EXPECT_EQ(SurveyProfileChart(plain, "t").series.size(), 3u);
  EXPECT_EQ(SurveyProfileChart(p, "t").series.size(), 6u);
}

// The series are the numbers the deepest bed and average bed tables print.
TEST(SurveyProfile, SeriesAreTheNumbersOfTheLongitudinalTables) {
  Document document;
  std::string message;
  ASSERT_TRUE(LoadNativeFile(KAWAX_SAMPLES "/sample.csv", document, message)) << message;
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(KAWAX_SAMPLES "/sample_supp.csv", bytes, message)) << message;
  const auto fixture = ThreeSections();
  for (const Survey* survey : {&document.survey(), fixture.get()}) {
    auto data = std::make_unique<SupplementaryData>();
    ReadError error;
    ASSERT_TRUE(ReadSupplementaryData(bytes, *survey, *data, error));
    const WaterLevels levels = LevelsFromSupplementary(*data);
    const SurveyProfile p = ComputeSurveyProfile(*survey, &levels);
    const auto deepest = TableRows(DeepestBedHeightText(*survey));
    const auto average = TableRows(AverageBedHeightText(*survey, levels));
    ASSERT_EQ(p.sections.size(), static_cast<size_t>(survey->section_count));
    for (size_t i = 0; i < p.sections.size(); ++i) {
      const size_t row = static_cast<size_t>(p.sections[i]);  // row 0 is the header
      const std::string at = "section " + std::to_string(row);
      EXPECT_NEAR(p.kp[i], Number(deepest[row][0]), 0.0005) << at;
      ExpectSameValue(p.deepest_bed[i], TableValue(deepest[row][1]), at + " deepest bed");
      ExpectSameValue(p.high_water_average_bed[i], TableValue(average[row][2]),
                      at + " average bed");
      ExpectSameValue(p.high_water[i], TableValue(average[row][4]), at + " high water");
      ExpectSameValue(p.low_water[i], TableValue(average[row][5]), at + " low water");
    }
  }
}

TEST(SurveyProfile, ClickPicksTheNearestSectionWithinTheTolerance) {
  const auto survey = ThreeSections();
  survey->section(2).header.kp = 0.0f;  // two sections at KP 0: the first is picked
  const struct {
    double kp, tolerance;
    int section;
  } cases[] = {{0.4, 0.01, 1},   {0.37, 0.05, 1}, {0.37, 0.01, 0},
               {0.001, 0.01, 2}, {0.21, 0.2, 1},  {-0.5, 0.1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(SectionNearestKp(*survey, c.kp, c.tolerance), c.section) << c.kp;
  }
}

// The computed profile is the table the user reads: the level, bed and KP of every
// row, and × exactly on the rows the table marks ×.
TEST(FlowProfile, StandardStepChartCarriesTheTableRows) {
  Document document;
  std::string message;
  ASSERT_TRUE(LoadNativeFile(KAWAX_SAMPLES "/sample.csv", document, message)) << message;
  SectionRoughness roughness;
  roughness.fill(0.03f);
  // A discharge the second section cannot carry: its level is its bank height, ×.
  const StandardStepResult result =
      StandardStepTable(document.survey(), {0.0f, 9.0f, 2000.0f}, roughness);
  const chart::Chart c = StandardStepChart(document.survey(), result, "t");
  const auto table = TableRows(FormatStandardStepTable(result));

  const chart::Series* level = FindSeries(c, "計算水位");
  const chart::Series* bed = FindSeries(c, "最深河床高");
  const chart::Series* over = FindSeries(c, "堤防高以上（×）");
  ASSERT_TRUE(level && bed && over);
  ASSERT_EQ(level->points.size(), result.rows.size());
  std::vector<double> over_kps;
  for (size_t i = 0; i < result.rows.size(); ++i) {
    const auto& row = table[i + 2];  // after the discharge and header lines
    EXPECT_NEAR(level->points[i].x, Number(row[1]), 0.0005) << i;
    EXPECT_NEAR(level->points[i].y, Number(row[2]), 0.0005) << i;
    EXPECT_NEAR(bed->points[i].y, Number(row[3]), 0.0005) << i;
    if (row[0] == "　　×　　") over_kps.push_back(Number(row[1]));
  }
  ASSERT_FALSE(over_kps.empty());
  ASSERT_EQ(over->points.size(), over_kps.size());
  for (size_t i = 0; i < over_kps.size(); ++i) EXPECT_NEAR(over->points[i].x, over_kps[i], 0.0005);
  EXPECT_EQ(FindSeries(c, "限界水深"), nullptr);  // no such row, no legend entry
}

StandardStepRow StepRow(StepRowKind kind, int section, float kp, double level, float bed,
                        float bank) {
  StandardStepRow r;
  r.kind = kind;
  r.section = section;
  r.kp = kp;
  r.level = level;
  r.bed = bed;
  r.bank = bank;
  return r;
}

TEST(FlowProfile, SkippedRowsBreakTheWaterAndCriticalRowsAreMarked) {
  const auto survey = ThreeSections();
  StandardStepResult result;
  result.rows = {StepRow(StepRowKind::kStart, 1, 0.4f, 4.0, 0.0f, 10.0f),
                 StepRow(StepRowKind::kSkipped, 2, 0.2f, 11.0, 1.0f, 11.0f),
                 StepRow(StepRowKind::kCriticalLevel, 3, 0.0f, 3.5, 2.0f, 12.0f)};
  const chart::Chart c = StandardStepChart(*survey, result, "t");

  const chart::Series* level = FindSeries(c, "計算水位");
  ASSERT_NE(level, nullptr);
  EXPECT_DOUBLE_EQ(level->points[0].y, 4.0);
  EXPECT_TRUE(chart::IsMissing(level->points[1].y));  // the bracket top is no level
  EXPECT_DOUBLE_EQ(level->points[2].y, 3.5);
  ASSERT_EQ(c.bands.size(), 1u);
  EXPECT_TRUE(chart::IsMissing(c.bands[0].points[1].high));

  const chart::Series* skipped = FindSeries(c, "スキップ（河積ゼロ）");
  const chart::Series* critical = FindSeries(c, "限界水深");
  ASSERT_TRUE(skipped && critical);
  ASSERT_EQ(skipped->points.size(), 1u);
  EXPECT_NEAR(skipped->points[0].x, 0.2, 1e-6);
  EXPECT_DOUBLE_EQ(skipped->points[0].y, 1.0);  // on the bed
  ASSERT_EQ(critical->points.size(), 1u);
  EXPECT_DOUBLE_EQ(critical->points[0].y, 3.5);
  // The skipped row's bracket top reaches its bank, yet it is no × row.
  EXPECT_EQ(FindSeries(c, "堤防高以上（×）"), nullptr);
}

TEST(FlowProfile, Quasi2dChartEndsWhereTheMarchStopped) {
  const auto survey = ThreeSections();
  Quasi2dResult result;
  const auto row = [](Quasi2dRowKind kind, Quasi2dMark mark, int section, float kp, double level,
                      float bed, double slope) {
    Quasi2dRow r;
    r.kind = kind;
    r.mark = mark;
    r.section = section;
    r.kp = kp;
    r.level = level;
    r.bed = bed;
    r.bank = 10.0f;
    r.slope = slope;
    return r;
  };
  result.rows = {
      row(Quasi2dRowKind::kStart, Quasi2dMark::kIndeterminate, 1, 0.4f, 4.0, 0.0f, 0.001),
      row(Quasi2dRowKind::kBalanced, Quasi2dMark::kWithinBanks, 2, 0.2f, 4.5, 1.0f, 0.002),
      row(Quasi2dRowKind::kMillimetre, Quasi2dMark::kOverBank, 3, 0.0f, 2.5, 2.0f, 0.5),
      row(Quasi2dRowKind::kMillimetre, Quasi2dMark::kOverBank, 3, 0.0f, 2.501, 2.0f, 0.5)};
  result.stopped = true;
  result.stopped_kp = 0.0f;
  result.millimetre_table_row = 2;
  const chart::Chart c = Quasi2dChart(*survey, result, "t");

  // The millimetre table's trial levels are no profile: neither water nor ×.
  EXPECT_EQ(FindSeries(c, "計算水位")->points.size(), 2u);
  EXPECT_EQ(FindSeries(c, "堤防高以上（×）"), nullptr);
  ASSERT_NE(FindSeries(c, "解が不定"), nullptr);
  const chart::Series* stopped = FindSeries(c, "計算停止（収束せず）");
  ASSERT_NE(stopped, nullptr);
  EXPECT_DOUBLE_EQ(stopped->points[0].x, 0.0);
  EXPECT_DOUBLE_EQ(stopped->points[0].y, 2.0);  // the stopped section's bed
  const chart::Series* slope = FindSeries(c, "エネルギー勾配（右軸）");
  ASSERT_NE(slope, nullptr);
  EXPECT_EQ(slope->axis, chart::Axis::kRight);
  EXPECT_EQ(slope->points.size(), 2u);
  EXPECT_TRUE(c.UsesAxis(chart::Axis::kRight));
}

}  // namespace
}  // namespace kawax
