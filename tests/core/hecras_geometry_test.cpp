// The HEC-RAS geometry file: the numbers in their columns, a small survey written
// line for line as the format's description lays it out, hand-written geometry
// files read (horizontal roughness, coordinates filling their columns, skipped
// structures), every refused file naming its line, the 500-point thinning against
// a brute-force measure, and the round trip of the sample and of a full-capacity
// survey down to the steady profile computed on both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "compute/hydraulics/nonuniform_flow.h"
#include "formats/hecras_geometry.h"
#include "formats/native_file.h"
#include "formats/point_reduction.h"
#include "formats/stake_file.h"
#include "formats/supplementary.h"
#include "model/division_table.h"
#include "model/legend.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

struct PointSpec {
  int legend;
  float l, h;
};

void AddSection(Survey& survey, float kp, float flow, int date,
                const std::vector<PointSpec>& points) {
  const int s = ++survey.section_count;
  Section& section = survey.section(s);
  section.header.kp = kp;
  section.header.flow_distance = flow;
  section.header.survey_date = date;
  section.header.point_count = static_cast<int>(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    section.point(static_cast<int>(i) + 1) = {points[i].legend, points[i].l, points[i].h};
  }
  RebuildDivisionTable(section);
}

std::string ReadSample(const char* name) {
  std::string bytes, message;
  EXPECT_TRUE(ReadFileBytes(std::string(KAWAX_SAMPLES) + "/" + name, bytes, message)) << message;
  return bytes;
}

TEST(HecRasGeometry, NumbersFitTheirColumnsAsHecRasWritesThem) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;  // nullptr: refused
  };
  for (const Case& c : {
           Case{12.345, 8, 3, "  12.345"},
           Case{0.035, 8, 5, "    .035"},
           Case{-0.5, 8, 3, "     -.5"},
           Case{100, 8, 3, "     100"},
           Case{0, 8, 3, "       0"},
           Case{-0.0001, 8, 3, "       0"},    // no "-0"
           Case{-1234.567, 8, 3, "-1234.57"},  // one decimal less, never nine columns
           Case{12345678.4, 8, 3, "12345678"},
           Case{123456789, 8, 3, nullptr},
           Case{-123456.789012345, 16, 6, "  -123456.789012"},
           Case{123456789.0123456, 16, 6, "123456789.012346"},
       }) {
    std::string out;
    const bool fits = FormatHecRasNumber(c.value, c.width, c.decimals, out);
    if (c.text == nullptr) {
      EXPECT_FALSE(fits) << c.value;
    } else {
      EXPECT_TRUE(fits) << c.value;
      EXPECT_EQ(out, c.text) << c.value;
    }
  }
}

// Two sections: the lower with water edges around its deepest bed and the
// supplementary roughness, the upper with levee shoulders only, its own roughness
// on its points and a flow-centre distance of 200.5 m; stakes for both.
struct SmallSurvey {
  std::unique_ptr<Survey> survey = MakeSurvey();
  SupplementaryData supplementary;
  StakeFile stakes;
  SmallSurvey() {
    AddSection(*survey, 1.0f, 0.0f, 20240116,
               {{1, 0, 12}, {12, 10, 8.5f}, {48, 20, 5.25f}, {12, 30, 8.4f}, {18, 40, 12.1f}});
    AddSection(*survey, 1.2f, 200.5f, 20240117,
               {{3, -5.5f, 13}, {0, 0, 9}, {0, 12.125f, 9}, {3, 20, 13}});
    survey->FinishLoad(2);
    SectionExtras& extras = survey->extra(2);
    extras.SetPointValue(1, "0.05");
    extras.SetPointValue(2, "0.030");
    extras.SetPointValue(4, " 0.05");
    supplementary.roughness[1] = 0.035f;
    supplementary.roughness[2] = 0.03f;
    stakes.stakes.push_back({1.0f, 1000, 2000, 1000, 2040, 1});
    stakes.stakes.push_back({1.2f, 1200, 2000, 1200, 2025.5, 2});
  }
};

// The survey's heights take a faster way into their columns than other numbers:
// it must write what the general formatting writes, ties of the rounding, negative
// zeros, the widest values and those that need fewer decimals included.
TEST(HecRasGeometry, SurveyNumbersAreWrittenAsTheGeneralFormattingWritesThem) {
  std::vector<float> heights = {0.0f,       -0.0f,     0.0004f,   -0.0004f,  0.0005f,  -0.0005f,
                                0.0015f,    0.5f,      -0.5f,     -0.25f,    1.0f,     -1.0f,
                                10.125f,    999.9995f, -99.9995f, 9999.999f, -999.99f, 12345.678f,
                                -1234.567f, 99999.99f, 999999.9f, 1e-7f,     -1e-7f,   123.4005f};
  for (int i = 0; i < 400; ++i) heights.push_back(static_cast<float>(i) * 0.0005f - 0.1f);
  for (int i = 0; i < 400; ++i) heights.push_back(static_cast<float>(i * i) * 0.37f - 3000.0f);
  auto survey = MakeSurvey();
  constexpr size_t kPerSection = 400;
  for (size_t first = 0; first < heights.size(); first += kPerSection) {
    std::vector<PointSpec> points;
    for (size_t i = first; i < std::min(heights.size(), first + kPerSection); ++i) {
      points.push_back({0, static_cast<float>(i - first), heights[i]});
    }
    AddSection(*survey, static_cast<float>(first / kPerSection), 100, 20240101, points);
  }
  const HecRasExport result = WriteHecRasGeometry(*survey, {});
  ASSERT_EQ(result.error, "");
  // The heights of every #Sta/Elev block, upstream first, as their columns hold them.
  std::vector<std::string> written;
  std::istringstream lines(result.bytes);
  std::string line;
  int columns_left = 0;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (columns_left > 0) {
      for (size_t at = 0; at + 8 <= line.size(); at += 8, --columns_left) {
        if (columns_left % 2 == 1) written.push_back(line.substr(at, 8));
      }
    } else if (line.rfind("#Sta/Elev=", 0) == 0) {
      columns_left = 2 * std::stoi(line.substr(10));
    }
  }
  std::vector<std::string> expected;
  for (size_t first = (heights.size() - 1) / kPerSection * kPerSection;; first -= kPerSection) {
    for (size_t i = first; i < std::min(heights.size(), first + kPerSection); ++i) {
      std::string column;
      ASSERT_TRUE(FormatHecRasNumber(heights[i], 8, 3, column)) << heights[i];
      expected.push_back(column);
    }
    if (first == 0) break;
  }
  EXPECT_EQ(written, expected);
}

TEST(HecRasGeometry, WritesTheSurveyUpstreamFirstInTheFormatsLayout) {
  SmallSurvey small;
  HecRasExportOptions options;
  options.supplementary = &small.supplementary;
  options.stakes = &small.stakes;
  const HecRasExport result = WriteHecRasGeometry(*small.survey, options);
  ASSERT_EQ(result.error, "");
  EXPECT_TRUE(result.reduced.empty());
  const std::string expected =
      "Geom Title=River Reach\r\n"
      "Program Version=6.00\r\n"
      "\r\n"
      "River Reach=River           ,Reach           \r\n"
      "Reach XY= 2 \r\n"
      "         2012.75            1200            2020            1000\r\n"
      "Reverse River Text= 0 \r\n"
      "\r\n"
      // The upper section: overbank lengths between the stakes, the channel's the
      // flow-centre distance; its own roughness in three blocks.
      "Type RM Length L Ch R = 1 ,1.200   ,200,200.5,200.525\r\n"
      "BEGIN DESCRIPTION:\r\n"
      "距離標 1.200k 測量年月日 2024/01/17 岸の位置: 堤防肩\r\n"
      "凡例=1:3 4:3\r\n"
      "END DESCRIPTION:\r\n"
      "XS GIS Cut Line=2\r\n"
      "            2000            1200          2025.5            1200\r\n"
      "#Sta/Elev= 4 \r\n"
      "    -5.5      13       0       9  12.125       9      20      13\r\n"
      "#Mann= 3 , 0 , 0 \r\n"
      "    -5.5     .05       0       0     .03       0      20     .05       0\r\n"
      "Bank Sta=-5.5,20\r\n"
      "XS Rating Curve= 0 ,0\r\n"
      "Exp/Cntr=0.3,0.1\r\n"
      "\r\n"
      // The lowest section: its own (zero) distance, the water edges as banks.
      "Type RM Length L Ch R = 1 ,1.000   ,0,0,0\r\n"
      "BEGIN DESCRIPTION:\r\n"
      "距離標 1.000k 測量年月日 2024/01/16 岸の位置: 水際杭\r\n"
      "凡例=1:1 2:12 3:48 4:12 5:18\r\n"
      "END DESCRIPTION:\r\n"
      "XS GIS Cut Line=2\r\n"
      "            2000            1000            2040            1000\r\n"
      "#Sta/Elev= 5 \r\n"
      "       0      12      10     8.5      20    5.25      30     8.4      40    12.1\r\n"
      "#Mann= 1 , 0 , 0 \r\n"
      "       0    .035       0\r\n"
      "Bank Sta=10,30\r\n"
      "XS Rating Curve= 0 ,0\r\n"
      "Exp/Cntr=0.3,0.1\r\n"
      "\r\n";
  EXPECT_EQ(result.bytes, expected);
}

TEST(HecRasGeometry, BankStationsFollowDivisionsThenWaterEdgesThenShoulders) {
  struct Case {
    std::vector<PointSpec> points;
    const char* banks;
  };
  const std::vector<Case> cases = {
      // Division boundaries win over water edges: the outermost two.
      {{{3, 0, 9},
        {61, 5, 8},
        {12, 10, 7},
        {62, 15, 5},
        {48, 20, 4},
        {12, 25, 7},
        {63, 30, 8},
        {3, 40, 9}},
       "Bank Sta=5,30"},
      // The water edges nearest the deepest bed, not the outer ones.
      {{{12, 0, 9}, {12, 5, 8}, {48, 10, 4}, {12, 15, 7}, {12, 20, 9}}, "Bank Sta=5,15"},
      // One division boundary is no pair: the shoulders.
      {{{3, 0, 9}, {61, 5, 8}, {0, 10, 4}, {3, 20, 9}}, "Bank Sta=0,20"},
      // Nothing: the ends, with a warning.
      {{{0, 2, 9}, {0, 10, 4}, {0, 18, 9}}, "Bank Sta=2,18"},
  };
  for (const Case& c : cases) {
    auto survey = MakeSurvey();
    AddSection(*survey, 1.0f, 0, 20240101, c.points);
    survey->FinishLoad(1);
    const HecRasExport result = WriteHecRasGeometry(*survey, {});
    ASSERT_EQ(result.error, "");
    EXPECT_NE(result.bytes.find(std::string(c.banks) + "\r\n"), std::string::npos) << c.banks;
  }
}

TEST(HecRasGeometry, RefusesWhatCannotBeWrittenAndWarnsOfWhatIsLeftOut) {
  {
    auto survey = MakeSurvey();
    AddSection(*survey, 1.0f, 0, 0, {{0, 0, 1}, {0, 123456789.0f, 2}});
    survey->FinishLoad(1);
    const HecRasExport result = WriteHecRasGeometry(*survey, {});
    EXPECT_EQ(result.error, "断面 1（距離標 1.000）：測点 2 の値が 8 桁に収まりません。");
    EXPECT_EQ(result.bytes, "");
  }
  {
    auto survey = MakeSurvey();
    AddSection(*survey, 1.0f, 0, 0, {{0, 0, 1}, {0, 1, 2}});
    AddSection(*survey, 1.0f, 0, 0, {{0, 0, 1}, {0, 1, 2}});
    survey->FinishLoad(2);
    EXPECT_EQ(
        WriteHecRasGeometry(*survey, {}).error,
        "断面 2（距離標 1.000）：断面 1 と同じ距離標です。HEC-RAS の測点名（River Station）が重なります。");
  }
  {
    auto survey = MakeSurvey();
    AddSection(*survey, 1.0f, 0, 0, {{0, 0, 1}});
    survey->FinishLoad(1);
    EXPECT_EQ(WriteHecRasGeometry(*survey, {}).error,
              "断面 1（距離標 1.000）：測点が２点未満です。HEC-RAS の断面になりません。");
  }
  // The sample's structure texts, trees and mixing coefficients are named.
  auto survey = MakeSurvey();
  ReadError error;
  ASSERT_TRUE(ReadNativeSurvey(ReadSample("sample.csv"), *survey, error));
  const HecRasExport result = WriteHecRasGeometry(*survey, {});
  ASSERT_EQ(result.error, "");
  std::string all;
  for (const std::string& w : result.warnings) all += w + "\n";
  for (const char* what : {"構造物の記述", "樹木", "混合係数", "粗度係数のない断面"}) {
    EXPECT_NE(all.find(what), std::string::npos) << what;
  }
}

TEST(HecRasGeometry, RoughnessOfMoreThanTwentyBlocksMergesTheNarrowest) {
  // 30 points whose own roughness alternates, 29 changes: the block of point 16,
  // half as wide as the others, is among the first to go.
  std::vector<PointSpec> points;
  for (int k = 1; k <= 30; ++k) {
    points.push_back({0, static_cast<float>(k <= 16 ? 2 * k : 2 * k - 1), 5});
  }
  auto survey = MakeSurvey();
  AddSection(*survey, 1.0f, 0, 0, points);
  survey->FinishLoad(1);
  for (int k = 1; k <= 30; ++k) survey->extra(1).SetPointValue(k, k % 2 ? "0.03" : "0.05");
  const HecRasExport result = WriteHecRasGeometry(*survey, {});
  ASSERT_EQ(result.error, "");
  EXPECT_NE(result.bytes.find("#Mann= 20 , 0 , 0 \r\n"), std::string::npos);
  // Stations of blocks: point 16 (L 32) starts none, its neighbours' merged.
  EXPECT_EQ(result.bytes.find("      32     .05       0"), std::string::npos);
  std::string all;
  for (const std::string& w : result.warnings) all += w + "\n";
  EXPECT_NE(all.find("粗度の区間が 20 を超える"), std::string::npos) << all;
}

// The largest height change of a thinning, measured independently: each removed
// point against the line between the kept points around it.
double LargestChange(const Section& section, const std::vector<int>& kept) {
  double largest = 0;
  for (size_t i = 1; i < kept.size(); ++i) {
    const int a = kept[i - 1], c = kept[i];
    for (int k = a + 1; k < c; ++k) {
      const double xa = section.point(a).l, xc = section.point(c).l;
      const double t = (section.point(k).l - xa) / (xc - xa);
      const double line = section.point(a).h + t * (section.point(c).h - section.point(a).h);
      largest = std::max(largest, std::fabs(line - section.point(k).h));
    }
  }
  return largest;
}

TEST(PointReduction, CollinearPointsGoFirstAndLegendPointsStay) {
  // 999 points on a polyline of 401 corners: every other point lies on a straight
  // piece, so thinning to 500 removes only such points and changes nothing.
  Section section;
  const int n = 999;
  section.header.point_count = n;
  for (int k = 1; k <= n; ++k) {
    const double x = (k - 1) * 0.5;
    // Corners at every 0.5 m up to point 400, then straight pieces of 1 m made of
    // three points each, then a straight bank.
    section.point(k) = {0, static_cast<float>(x),
                        static_cast<float>(k <= 400 ? (k % 2 ? 1.0 : 0.0) : (k - 400) * 0.01)};
  }
  section.point(700).legend = legend::kWaterEdge;  // on a straight piece, yet kept
  PointReduction reduction;
  ASSERT_TRUE(ReducePoints(section, 500, {}, reduction));
  EXPECT_EQ(reduction.kept.size(), 500u);
  EXPECT_NEAR(reduction.largest_height_change, 0.0, 1e-4);
  EXPECT_TRUE(std::binary_search(reduction.kept.begin(), reduction.kept.end(), 700));
  for (int k = 1; k <= 400; ++k) {
    EXPECT_TRUE(std::binary_search(reduction.kept.begin(), reduction.kept.end(), k)) << k;
  }

  // A rough bed: the reported change is the true largest one.
  for (int k = 1; k <= n; ++k) {
    section.point(k).h = static_cast<float>(std::sin(k * 0.37) + 0.001 * ((k * 7919) % 13));
  }
  ASSERT_TRUE(ReducePoints(section, 500, {}, reduction));
  EXPECT_EQ(reduction.kept.size(), 500u);
  EXPECT_GT(reduction.largest_height_change, 0.0);
  EXPECT_NEAR(reduction.largest_height_change, LargestChange(section, reduction.kept), 1e-6);

  // More points that must stay than the limit: refused.
  for (int k = 2; k < 600; ++k) section.point(k).legend = legend::kWaterEdge;
  EXPECT_FALSE(ReducePoints(section, 500, {}, reduction));
}

// A geometry file of another program, written by hand from the format's
// description: two reaches; in the first a section with horizontal roughness
// (LOB/channel/ROB form), bank stations and a cut line of coordinates filling
// their 16 columns, an interpolated section, a bridge, and a plain section.
const char kForeignGeometry[] =
    "Geom Title=Fixture creek\r\n"
    "Program Version=5.07\r\n"
    "Viewing Rectangle= 0 , 1 , 1 , 0 \r\n"
    "\r\n"
    "River Reach=Creek           ,Upper           \r\n"
    "Reach XY= 2 \r\n"
    "123456789.012345987654321.098765123456700.000001987654300.000001\r\n"
    "Rch Text X Y=1,2\r\n"
    "Reverse River Text= 0 \r\n"
    "\r\n"
    "Type RM Length L Ch R = 1 ,2.5     ,100,120,110\r\n"
    "BEGIN DESCRIPTION:\r\n"
    "surveyed by hand\r\n"
    "END DESCRIPTION:\r\n"
    "XS GIS Cut Line=3\r\n"
    "123456789.012345987654321.098765123456790.000001987654330.000001\r\n"
    "  123456795.5432   987654340.125\r\n"
    "Node Last Edited Time=Nov/09/2012 10:39:56\r\n"
    "#Sta/Elev= 6 \r\n"
    "-1234.57  12.125     -10    8.25       0   1.005      10       2      20    8.75\r\n"
    "      30  12.125\r\n"
    "#Mann= 3 ,-1 , 0 \r\n"
    "-1234.57     .06       0     -10    .035       0      20     .06       0\r\n"
    "Bank Sta=-10,20\r\n"
    "XS Rating Curve= 0 ,0\r\n"
    "XS HTab Starting El and Incr=1,0.3, 60 \r\n"
    "Exp/Cntr=0.3,0.1\r\n"
    "\r\n"
    "Type RM Length L Ch R = 1 ,2.25*   ,50,50,50\r\n"
    "#Sta/Elev= 2 \r\n"
    "       0       5      10       5\r\n"
    "\r\n"
    "Type RM Length L Ch R = 3 ,2.1     ,,,\r\n"
    "BEGIN DESCRIPTION:\r\n"
    "Main St bridge\r\n"
    "END DESCRIPTION:\r\n"
    "Deck Dist Width WeirC Skew NumUp NumDn MinLoCord MaxHiCord MaxSubmerge Is_Ogee\r\n"
    "\r\n"
    "Type RM Length L Ch R = 1 ,2       ,0,0,0\r\n"
    "#Sta/Elev= 3 \r\n"
    "       0       7       5       3      10       7\r\n"
    "#Mann= 1 , 0 , 0 \r\n"
    "       0     .04       0\r\n"
    "Exp/Cntr=0.3,0.1\r\n"
    "\r\n"
    "River Reach=Creek           ,Lower           \r\n"
    "Reach XY= 2 \r\n"
    "               0               0               1               1\r\n"
    "\r\n"
    "Type RM Length L Ch R = 1 ,1       ,0,0,0\r\n"
    "#Sta/Elev= 2 \r\n"
    "       0       1      10       1\r\n";

TEST(HecRasGeometry, ReadsAHandWrittenGeometryFile) {
  auto survey = MakeSurvey();
  HecRasImport result;
  ReadError error;
  ASSERT_TRUE(ReadHecRasGeometry(kForeignGeometry, {}, *survey, result, error))
      << error.line << ": " << error.reason;
  EXPECT_EQ(result.title, "Fixture creek");
  EXPECT_EQ(result.reaches, (std::vector<std::string>{"Creek,Upper", "Creek,Lower"}));
  EXPECT_EQ(result.reach, "Creek,Upper");
  ASSERT_EQ(survey->section_count, 2);

  // KP order: RS 2 first.
  const Section& lower = survey->section(1);
  EXPECT_EQ(lower.header.kp, 2.0f);
  EXPECT_EQ(lower.header.point_count, 3);
  EXPECT_EQ(result.roughness[1], 0.04f);
  EXPECT_EQ(survey->extra(1).HasPointValues(), false);

  const Section& upper = survey->section(2);
  EXPECT_EQ(upper.header.kp, 2.5f);
  EXPECT_EQ(upper.header.flow_distance, 120.0f);
  ASSERT_EQ(upper.header.point_count, 6);
  const float l[] = {-1234.57f, -10, 0, 10, 20, 30};
  const float h[] = {12.125f, 8.25f, 1.005f, 2, 8.75f, 12.125f};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(upper.point(k).l, l[k - 1]) << k;
    EXPECT_EQ(upper.point(k).h, h[k - 1]) << k;
  }
  // The bank stations of another program's file are water edges.
  EXPECT_EQ(upper.point(2).legend, legend::kWaterEdge);
  EXPECT_EQ(upper.point(5).legend, legend::kWaterEdge);
  EXPECT_EQ(upper.header.left_water_edge_height, 8.25f);
  EXPECT_EQ(upper.header.right_water_edge_height, 8.75f);
  // The channel's n for the section; each block's n on its first point.
  EXPECT_EQ(result.roughness[2], 0.035f);
  EXPECT_EQ(survey->extra(2).PointValue(1), "0.06");
  EXPECT_EQ(survey->extra(2).PointValue(2), "0.035");
  EXPECT_EQ(survey->extra(2).PointValue(3), "");
  EXPECT_EQ(survey->extra(2).PointValue(5), "0.06");

  // The cut line's ends, X northward.
  ASSERT_EQ(result.stakes.stakes.size(), 1u);
  const StakePair& stakes = result.stakes.stakes[0];
  EXPECT_EQ(stakes.kp, 2.5f);
  EXPECT_DOUBLE_EQ(stakes.left_y, 123456789.012345);
  EXPECT_DOUBLE_EQ(stakes.left_x, 987654321.098765);
  EXPECT_DOUBLE_EQ(stakes.right_y, 123456795.5432);
  EXPECT_DOUBLE_EQ(stakes.right_x, 987654340.125);

  std::string warnings;
  for (const std::string& w : result.warnings) warnings += w + "\n";
  EXPECT_EQ(warnings,
            "読まなかった区間：Creek,Lower\n"
            "読まなかった断面・構造物：2.25*（補間断面）、2.1（橋梁）\n");
}

TEST(HecRasGeometry, ReadsTheChosenReachInTheStatedUnit) {
  auto survey = MakeSurvey();
  HecRasImport result;
  ReadError error;
  HecRasImportOptions options;
  options.reach = "Lower";
  options.km_per_station = 0.001;  // stations in metres
  options.kp_offset = 10;
  ASSERT_TRUE(ReadHecRasGeometry(kForeignGeometry, options, *survey, result, error));
  EXPECT_EQ(result.reach, "Creek,Lower");
  ASSERT_EQ(survey->section_count, 1);
  EXPECT_EQ(survey->section(1).header.kp, 10.001f);

  options.reach = "Creek,Middle";
  EXPECT_FALSE(ReadHecRasGeometry(kForeignGeometry, options, *survey, result, error));
  EXPECT_EQ(error.reason,
            "区間「Creek,Middle」がありません。ファイルの区間：Creek,Upper、Creek,Lower");
}

TEST(HecRasGeometry, RefusedFilesNameTheLine) {
  const std::string head =
      "River Reach=R,A\r\n"
      "Type RM Length L Ch R = 1 ,5       ,10,10,10\r\n";  // lines 1 and 2
  struct Case {
    std::string body;  // from line 3
    int line;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"#Sta/Elev= 6 \r\n       0       5      10       5\r\n", 3,
       "#Sta/Elev= の値が 12 個のはずが、4 個でファイルが終わっています。"},
      {"#Sta/Elev= 6 \r\n       0       5      10       5\r\nBank Sta=0,10\r\n", 5,
       "#Sta/Elev= の値が 12 個のはずが、4 個で途切れています。"},
      {"#Sta/Elev= 2 \r\n       0       5      10       5      20       5\r\n", 4,
       "#Sta/Elev= の値の数が個数（4）と合いません。"},
      {"#Sta/Elev= 2 \r\n       0       5      10       5\r\n      20       5\r\n", 5,
       "#Sta/Elev= の値の数が個数（4）より多くあります。"},
      {"#Sta/Elev= 2 \r\n       0       5     1x0       5\r\n", 4,
       "数値として読めない値「1x0」があります。"},
      {"#Sta/Elev= two \r\n", 3, "#Sta/Elev= の個数「two」が数値ではありません。"},
      {"#Sta/Elev= 1000 \r\n", 3, "測点が 1000 点あり、999 点を超えています。"},
      {"#Mann= 2 , 0 , 0 \r\n       0     .03       0\r\n", 3,
       "#Mann= の値が 6 個のはずが、3 個でファイルが終わっています。"},
      {"XS GIS Cut Line=3\r\n               0               0              10\r\n"
       "               0               0\r\n",
       4, "XS GIS Cut Line= の値の数が個数（6）と合いません。"},
      {"Bank Sta=0;10\r\n", 3, "岸の位置（Bank Sta）が読めません。"},
      {"BEGIN DESCRIPTION:\r\nno end\r\n", 3, "説明（BEGIN DESCRIPTION:）が終わっていません。"},
      {"Type RM Length L Ch R = 1 ,abc     ,1,1,1\r\n", 3,
       "測点名（River Station）「abc」が数値ではありません。"},
      {"Type RM Length L Ch R = 1 ,4       ,1,x,1\r\n", 3,
       "低水路の距離「x」が数値ではありません。"},
      {"", 2, "測点名 5 の断面に測点（#Sta/Elev）がありません。"},
  };
  for (const Case& c : cases) {
    auto survey = MakeSurvey();
    HecRasImport result;
    ReadError error;
    EXPECT_FALSE(ReadHecRasGeometry(head + c.body, {}, *survey, result, error)) << c.reason;
    EXPECT_EQ(error.line, c.line) << c.reason;
    EXPECT_EQ(error.reason, c.reason);
  }
  auto survey = MakeSurvey();
  HecRasImport result;
  ReadError error;
  EXPECT_FALSE(ReadHecRasGeometry("Geom Title=x\r\n", {}, *survey, result, error));
  EXPECT_EQ(error.reason,
            "河川・区間（River Reach）がありません。HEC-RAS のジオメトリファイルではありません。");
}

// Exports, then imports what was exported.
struct RoundTrip {
  HecRasExport exported;
  std::unique_ptr<Survey> imported = MakeSurvey();
  HecRasImport result;
};

RoundTrip ExportAndImport(const Survey& survey, const HecRasExportOptions& options) {
  RoundTrip trip;
  trip.exported = WriteHecRasGeometry(survey, options);
  EXPECT_EQ(trip.exported.error, "");
  ReadError error;
  EXPECT_TRUE(ReadHecRasGeometry(trip.exported.bytes, {}, *trip.imported, trip.result, error))
      << error.line << ": " << error.reason;
  return trip;
}

// Stakes for every section of a survey: a river running north, 300 m wide.
StakeFile StraightStakes(const Survey& survey) {
  StakeFile stakes;
  for (int s = 1; s <= survey.section_count; ++s) {
    const double north = -50000.0 + 200.0 * s + 0.125;
    stakes.stakes.push_back({survey.section(s).header.kp, north, 12000.5, north, 12300.25, s});
  }
  return stakes;
}

TEST(HecRasGeometry, SampleComesBackWithItsPointsLengthsRoughnessBanksAndProfile) {
  auto survey = MakeSurvey();
  ReadError error;
  ASSERT_TRUE(ReadNativeSurvey(ReadSample("sample.csv"), *survey, error));
  SupplementaryData supplementary;
  ASSERT_TRUE(ReadSupplementaryData(ReadSample("sample_supp.csv"), *survey, supplementary, error));
  const StakeFile stakes = StraightStakes(*survey);
  HecRasExportOptions options;
  options.supplementary = &supplementary;
  options.stakes = &stakes;
  const RoundTrip trip = ExportAndImport(*survey, options);
  const Survey& copy = *trip.imported;

  ASSERT_EQ(copy.section_count, survey->section_count);
  for (int s = 1; s <= survey->section_count; ++s) {
    const Section& a = survey->section(s);
    const Section& b = copy.section(s);
    EXPECT_EQ(b.header.kp, a.header.kp) << s;
    EXPECT_EQ(b.header.flow_distance, a.header.flow_distance) << s;
    EXPECT_EQ(b.header.survey_date, a.header.survey_date) << s;
    ASSERT_EQ(b.header.point_count, a.header.point_count) << s;
    for (int k = 1; k <= a.header.point_count; ++k) {
      EXPECT_EQ(b.point(k).legend, a.point(k).legend) << s << "/" << k;
      EXPECT_NEAR(b.point(k).l, a.TransformedL(k), 0.0005) << s << "/" << k;
      EXPECT_NEAR(b.point(k).h, a.point(k).h, 0.0005) << s << "/" << k;
    }
    EXPECT_EQ(trip.result.roughness[static_cast<size_t>(s)],
              supplementary.roughness[static_cast<size_t>(s)])
        << s;
    const StakePair* p = FindStakes(trip.result.stakes, a.header.kp);
    ASSERT_NE(p, nullptr) << s;
    EXPECT_DOUBLE_EQ(p->left_x, stakes.stakes[static_cast<size_t>(s - 1)].left_x);
    EXPECT_DOUBLE_EQ(p->right_y, stakes.stakes[static_cast<size_t>(s - 1)].right_y);
  }
  // The geometry the copy writes is the geometry the original wrote.
  SupplementaryData copied_roughness;
  copied_roughness.roughness = trip.result.roughness;
  HecRasExportOptions again = options;
  again.supplementary = &copied_roughness;
  again.stakes = &trip.result.stakes;
  EXPECT_EQ(WriteHecRasGeometry(copy, again).bytes, trip.exported.bytes);

  // The steady profile on the copy is the original's.
  FlowConditions conditions{0.0f, 9.5f, 300.0f};
  SectionRoughness original_n{}, copy_n{};
  std::copy(supplementary.roughness.begin(), supplementary.roughness.end(), original_n.begin());
  std::copy(trip.result.roughness.begin(), trip.result.roughness.end(), copy_n.begin());
  const StandardStepResult a = StandardStepTable(*survey, conditions, original_n);
  const StandardStepResult b = StandardStepTable(copy, conditions, copy_n);
  ASSERT_EQ(a.outcome, StandardStepOutcome::kComplete);
  ASSERT_EQ(b.rows.size(), a.rows.size());
  ASSERT_GT(a.rows.size(), 10u);
  for (size_t i = 0; i < a.rows.size(); ++i) {
    EXPECT_NEAR(b.rows[i].level, a.rows[i].level, 0.0005) << i;
  }
}

TEST(HecRasGeometry, FullCapacitySurveyIsThinnedReportedAndReadBack) {
  auto survey = MakeSurvey();
  synthetic::MakeFullSurvey(*survey);
  const StakeFile stakes = StraightStakes(*survey);
  HecRasExportOptions options;
  options.stakes = &stakes;
  const RoundTrip trip = ExportAndImport(*survey, options);
  ASSERT_EQ(trip.exported.reduced.size(), static_cast<size_t>(survey->section_count));
  const ReducedSection& first = trip.exported.reduced.front();
  EXPECT_EQ(first.section, survey->section_count);  // upstream first
  EXPECT_EQ(first.before, kMaxPoints);
  EXPECT_EQ(first.after, kHecRasMaxPoints);
  EXPECT_NE(trip.exported.ReductionText().find("測点 999 → 500"), std::string::npos);

  const Survey& copy = *trip.imported;
  ASSERT_EQ(copy.section_count, survey->section_count);
  for (int s = 1; s <= survey->section_count; ++s) {
    const Section& a = survey->section(s);
    const Section& b = copy.section(s);
    ASSERT_EQ(b.header.point_count, kHecRasMaxPoints);
    EXPECT_EQ(b.header.flow_distance, a.header.flow_distance);
    // Every point written is a point of the original with its legend code, in order,
    // and every coded point of the original is there.
    int k = 1, coded = 0;
    for (int j = 1; j <= b.header.point_count; ++j) {
      while (k <= a.header.point_count && std::fabs(a.TransformedL(k) - b.point(j).l) > 0.00051f) {
        coded += a.point(k).legend != 0 ? 1 : 0;
        ++k;
      }
      ASSERT_LE(k, a.header.point_count) << s << "/" << j;
      EXPECT_NEAR(b.point(j).h, a.point(k).h, 0.0005);
      EXPECT_EQ(b.point(j).legend, a.point(k).legend);
      ++k;
    }
    EXPECT_EQ(coded, 0) << s;
    // The reported change is the true largest one.
    const ReducedSection& r = trip.exported.reduced[static_cast<size_t>(survey->section_count - s)];
    double largest = 0;
    for (int j = 1, m = 1; j <= a.header.point_count; ++j) {
      while (m < b.header.point_count && b.point(m + 1).l <= a.TransformedL(j)) ++m;
      if (m == b.header.point_count) break;
      const double t = (a.TransformedL(j) - b.point(m).l) / (b.point(m + 1).l - b.point(m).l);
      largest = std::max(
          largest, std::fabs(b.point(m).h + t * (b.point(m + 1).h - b.point(m).h) - a.point(j).h));
    }
    EXPECT_NEAR(r.largest_height_change, largest, 0.002) << s;
  }
}

}  // namespace
}  // namespace kawax
