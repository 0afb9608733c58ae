// The discharge capacity evaluation: the capacity of one section from its runs,
// the refused inputs, the runs on several threads against one run at a time and
// against the flow command's own table, and each output kind (the table, the
// charts, the batch command). Its accuracy against independent references is in
// the validation cases (tests/validation/capacity_cases.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/progress.h"
#include "cli_fixture.h"
#include "commands/capacity_command.h"
#include "fake_user_interface.h"
#include "session/view_state.h"
#include "compute/capacity/capacity.h"
#include "compute/capacity/capacity_input.h"
#include "compute/capacity/capacity_output.h"
#include "formats/native_file.h"
#include "formats/supplementary.h"
#include "model/document.h"

namespace kawax {
namespace {

// Both files come from the samples directory that the build names in KAWAX_SAMPLES.
const std::string kSurvey = std::string(KAWAX_SAMPLES) + "/sample.csv";
const std::string kSupplementary = std::string(KAWAX_SAMPLES) + "/sample_supp.csv";

// One-letter names keep the run lists in the case tables short and aligned.
constexpr RunMark O = RunMark::kWithinBanks;
constexpr RunMark X = RunMark::kOverBank;
constexpr RunMark C = RunMark::kCritical;

// Levels of Q = 4 (H - 10)^2 at Q = 100, 400, 900, 1600: H = 15, 20, 25, 30.
std::vector<SectionRunPoint> Rated(std::vector<RunMark> marks) {
  std::vector<SectionRunPoint> points;
  const double qs[] = {100, 400, 900, 1600};
  for (size_t i = 0; i < marks.size(); ++i) {
    points.push_back({qs[i], 10 + std::sqrt(qs[i] / 4), marks[i]});
  }
  return points;
}

TEST(CapacityTest, CapacityOfOneSectionFromItsRuns) {
  const struct {
    const char* what;
    std::vector<SectionRunPoint> points;
    double level;
    std::optional<double> discharge;
    unsigned flags;
  } cases[] = {
      // √Q linear in H is exact on Q = a (H + b)^2.
      {"between two ○ runs", Rated({O, O, O, O}), 22.5, 4 * 12.5 * 12.5, 0},
      {"at a run", Rated({O, O, O, O}), 20, 400, 0},
      {"below the smallest run", Rated({O, O, O, O}), 14, std::nullopt, kBelowSmallestRun},
      {"above the largest run", Rated({O, O, O, O}), 31, std::nullopt, kAboveLargestRun},
      // The × run stands at its bank, 26 m: the fit of the ○ runs gives the crossing.
      {"the run above overtops",
       {{100, 15, O}, {400, 20, O}, {900, 25, O}, {1600, 26, X}},
       25.5,
       4 * 15.5 * 15.5,
       kBracketOverBank},
      // The bank at 26 m is below the level: the water spills before it gets there.
      {"the level is above the bank",
       {{100, 15, O}, {400, 20, O}, {900, 25, O}, {1600, 26, X}},
       27,
       std::nullopt,
       kOvertopsBelow},
      {"a critical run brackets it", Rated({O, C, O, O}), 17.5, 4 * 7.5 * 7.5, kBracketCritical},
      {"the level falls",
       {{100, 15, O}, {400, 14, O}, {900, 25, O}, {1600, 30, O}},
       20,
       std::nullopt,
       kNotRising},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rating fitted to the runs is passed with the runs themselves.
    const Capacity capacity = CapacityAtLevel(c.points, FitRating(c.points), c.level);
    // Only the expected flags must be set; others may be set too. With flags 0, only the discharge
    // is checked.
    EXPECT_EQ(capacity.flags & c.flags, c.flags);
    if (c.discharge) {
      ASSERT_TRUE(capacity.discharge.has_value());
      // The tolerance is relative, 1e-6 of the expected discharge. Between the runs at 20 m and 25
      // m, a level of 22.5 gives 4 x 12.5^2 = 625.
      EXPECT_NEAR(*capacity.discharge, *c.discharge, 1e-6 * *c.discharge);
    } else if (c.flags != kNotRising) {
      EXPECT_FALSE(capacity.discharge.has_value());
    }
  }
  // Runs that lie exactly on Q = 4 (H - 10)^2 give back a = 4 and b = -10 with no residual.
  const auto fit = FitRating(Rated({O, O, O, O}));
  ASSERT_TRUE(fit);
  EXPECT_NEAR(fit->a, 4, 1e-9);
  EXPECT_NEAR(fit->b, -10, 1e-9);
  EXPECT_NEAR(fit->largest_residual, 0, 1e-12);

  bool over = false;
  // This is the inverse of the first case: 625 m3/s gives back 22.5 m, within the banks.
  EXPECT_NEAR(*LevelAtDischarge(Rated({O, O, O, O}), 625, over), 22.5, 1e-9);
  EXPECT_FALSE(over);
  LevelAtDischarge({{100, 15, O}, {400, 20, O}, {900, 25, O}, {1600, 26, X}}, 1500, over);
  EXPECT_TRUE(over);  // the fit puts 1500 m3/s at 29.4 m, above the bank
}

TEST(CapacityTest, RefusedInputsNameWhatIsWrong) {
  std::string message;
  // Each lambda writes into the one shared message, which is cleared before each case is run.
  const struct {
    const char* what;
    std::function<bool()> refused;
    const char* names;
  } cases[] = {
      {"range without a run", [&] { return !ParseDischargeRange("500:100:50", message); },
       "500:100:50"},
      {"range with a zero step", [&] { return !ParseDischargeRange("100:500:0", message); },
       "100:500:0"},
      {"range of two numbers", [&] { return !ParseDischargeRange("100:500", message); }, "100:500"},
      {"list with a word", [&] { return !ParseDischargeList("100,abc", message); }, "abc"},
      {"design ranges that overlap",
       [&] {
         return !ReadDesignRanges("from,to,Q\r\n0,2.0,800\r\n1.5,3,1200\r\n", "d.csv", message);
       },
       "d.csv の 3 行目"},
      {"design range reversed", [&] { return !ReadDesignRanges("3,1,800\r\n", "d.csv", message); },
       "d.csv の 1 行目"},
      {"start table with a bad line",
       [&] { return !ReadStartTable("Q,H\r\n100,5\r\n200,x\r\n", "s.csv", message); },
       "s.csv の 3 行目"},
      {"start table not ascending",
       [&] { return !ReadStartTable("200,5\r\n100,6\r\n", "s.csv", message); }, "s.csv の 2 行目"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    message.clear();
    EXPECT_TRUE(c.refused());
    // The message is cp932, so it is converted for the failure output.
    EXPECT_NE(message.find(c.names), std::string::npos) << Cp932ToUtf8(message);
  }

  const auto range = ParseDischargeRange("100:400:100", message);
  ASSERT_TRUE(range);
  // Both ends are included: 100 to 400 in steps of 100 gives four discharges.
  EXPECT_EQ(*range, (std::vector<double>{100, 200, 300, 400}));
  const auto ranges = ReadDesignRanges("0,2,800\r\n2,3,1200\r\n", "d.csv", message);
  ASSERT_TRUE(ranges);  // meeting at one KP is no overlap
  DesignDischarge design;
  design.ranges = *ranges;
  // At a KP shared by two ranges, the range that ends there (800) applies.
  EXPECT_EQ(design.At(2.0), 800);
  EXPECT_EQ(design.At(2.5), 1200);
  // A KP outside every range has no design discharge, so At returns an empty value.
  EXPECT_FALSE(design.At(3.5));
}

class CapacitySampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string message;
    ASSERT_TRUE(LoadNativeFile(kSurvey, document, message)) << message;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kSupplementary, bytes, message));
    ReadError error;
    ASSERT_TRUE(ReadSupplementaryData(bytes, document.survey(), *supp, error));
    request.discharges = {100, 200, 300, 400, 600, 800, 1000, 1200};
    // The start level comes from uniform flow at a slope of 1 in 1000. The design is 500 m3/s
    // everywhere.
    request.start_rule = StartRule::kUniform;
    request.slope_denominator = 1000;
    request.design.single = 500;
  }
  Document document;
  std::unique_ptr<SupplementaryData> supp = std::make_unique<SupplementaryData>();
  CapacityRequest request;
};

// The same levels on two threads as on one, and each run's levels those of the
// non-uniform flow's own table from the same start.
TEST_F(CapacitySampleTest, RunsOnThreadsAreTheFlowCommandsRuns) {
  const Survey& survey = document.survey();
  std::string message;
  // The last argument is the number of threads. With nullptr there is no progress reporting.
  const auto one = RunCapacityDischarges(survey, supp->roughness, request, nullptr, message, 1);
  const auto two = RunCapacityDischarges(survey, supp->roughness, request, nullptr, message, 2);
  ASSERT_TRUE(one && two) << Cp932ToUtf8(message);
  // Levels and marks must match exactly, not within a tolerance.
  EXPECT_EQ(one->levels, two->levels);
  EXPECT_EQ(one->marks, two->marks);
  // Only the smallest and the largest discharge are checked against the flow command.
  for (const size_t r : {size_t{0}, request.discharges.size() - 1}) {
    // Each single run starts at section 1's KP, from the start level that the capacity run used
    // for that discharge.
    const StandardStepResult table =
        StandardStepTable(survey,
                          {survey.section(1).header.kp, static_cast<float>(one->start_levels[r]),
                           static_cast<float>(request.discharges[r])},
                          supp->roughness);
    for (const StandardStepRow& row : table.rows) {
      EXPECT_EQ(one->Level(r, row.section), static_cast<float>(row.level));
    }
  }

  // A cancel stops the runs: no evaluation.
  struct Cancel : ProgressReporter {
    // Returning false from Progress is the cancel.
    bool Progress(long long, long long) override { return false; }
  } cancel;
  const auto cancelled = EvaluateDischargeCapacity(survey, *supp, request, &cancel, message);
  EXPECT_FALSE(cancelled);
  // A cancel gives no outcome and leaves the message empty, which tells it apart from a refused
  // input.
  EXPECT_TRUE(message.empty());
}

TEST_F(CapacitySampleTest, TableHasOneRowPerSectionKpFirst) {
  std::string message;
  const auto outcome =
      EvaluateDischargeCapacity(document.survey(), *supp, request, nullptr, message);
  ASSERT_TRUE(outcome) << Cp932ToUtf8(message);
  const std::string table = FormatCapacityTable(outcome->evaluation);
  std::vector<std::string> lines;
  // The table is split at CR LF. A last line without CR LF fails the assertion instead of being
  // dropped.
  for (size_t at = 0; at < table.size();) {
    const size_t end = table.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    lines.push_back(table.substr(at, end - at));
    at = end + 2;
  }
  // The table is one heading line plus one row per section.
  ASSERT_EQ(lines.size(), static_cast<size_t>(document.survey().section_count) + 1);
  // rfind with position 0 is a starts-with test.
  EXPECT_EQ(lines[0].rfind("　距離標,", 0), 0u);
  // The columns of the heading and of every row line up (cp932 bytes).
  const size_t heading_comma = lines[0].find(",計画高水流量,");
  for (size_t i = 1; i < lines.size(); ++i) {
    const CapacityRow& row = outcome->evaluation.rows[i - 1];
    double kp = 0;
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "%lf", &kp), 1);
    // The KP is printed with three decimals, hence the half-thousandth tolerance.
    EXPECT_NEAR(kp, row.kp, 0.0005);
    // In each row, the next comma after heading_comma must come 13 bytes after heading_comma. So
    // the field there is 12 bytes wide on every line.
    EXPECT_EQ(lines[i].find(',', heading_comma + 1) - 0, heading_comma + 1 + 12) << lines[i];
    if (row.rank) {
      // The rank is right-aligned after three spaces in its own field.
      EXPECT_NE(lines[i].find(std::string(",   ") + row.rank + ","), std::string::npos);
    }
  }
  // A design of 500 m3/s against capacities of the sample: the deficient ones are
  // listed, and each listed one is deficient.
  const std::string summary = DeficientSectionsText(outcome->evaluation, true);
  for (const CapacityRow& row : outcome->evaluation.rows) {
    if (row.deficient) {
      // Being deficient means a capacity at the high water level that is below the 500 m3/s
      // design. The dereference also expects such a row to have a capacity.
      EXPECT_LT(*row.at_high_water.discharge, 500);
    }
  }
  EXPECT_FALSE(summary.empty());
}

TEST_F(CapacitySampleTest, ChartsShowCapacityDesignAndRating) {
  std::string message;
  const auto outcome =
      EvaluateDischargeCapacity(document.survey(), *supp, request, nullptr, message);
  ASSERT_TRUE(outcome);
  const CapacityEvaluation& e = outcome->evaluation;
  // The last argument marks a KP on the chart, here row 3's KP, giving the one x mark checked
  // below.
  const chart::Chart capacity = CapacityChart(e, "t", e.rows[3].kp);
  ASSERT_GE(capacity.series.size(), 3u);
  // Steps: each section's capacity spans from the midpoint before to the one after.
  const chart::Series& hwl = capacity.series[0];
  const CapacityRow& row = e.rows[3];
  if (row.at_high_water.discharge) {
    bool found = false;
    for (size_t i = 0; i + 1 < hwl.points.size(); ++i) {
      // A step is two consecutive points, at the midpoint with row 2 and at the midpoint with row
      // 4, both at row 3's capacity.
      found = found || (hwl.points[i].x == 0.5 * (e.rows[2].kp + row.kp) &&
                        hwl.points[i + 1].x == 0.5 * (row.kp + e.rows[4].kp) &&
                        hwl.points[i].y == *row.at_high_water.discharge);
    }
    EXPECT_TRUE(found);
  }
  ASSERT_EQ(capacity.x_marks.size(), 1u);
  const bool any_deficient =
      std::any_of(e.rows.begin(), e.rows.end(), [](const CapacityRow& r) { return r.deficient; });
  // The chart has one band when some section is deficient and none otherwise.
  EXPECT_EQ(capacity.bands.size(), any_deficient ? 1u : 0u);

  const chart::Chart levels = DesignLevelChart(e, "t", std::nullopt);
  EXPECT_EQ(levels.series[0].points.size(), e.rows.size());

  // Series drawn with line width 0 are the run points. Together they must be exactly the runs at
  // row 3's section.
  const chart::Chart rating = RatingChart(e, outcome->runs, 3, "t");
  size_t run_points = 0;
  for (const chart::Series& s : rating.series) {
    if (s.line_width == 0) run_points += s.points.size();
  }
  EXPECT_EQ(run_points, SectionRunPoints(outcome->runs, row.section).size());
}

// The menu command: a refused entry gets its message and the dialog again with the
// texts kept; then the table under the list of deficient sections.
TEST_F(CapacitySampleTest, DesktopCommandAsksAgainThenShowsTheTable) {
  testing::FakeUserInterface ui;
  CapacityTexts texts;
  texts.supplementary = kSupplementary;
  // 500 to 100 upward yields no discharge, so this first answer is refused.
  texts.discharges = "500:100:100";  // no run
  texts.start_value = "1000";
  texts.design = "3000";
  ui.capacity_answers.push_back(texts);
  texts.discharges = "500:4500:100";
  ui.capacity_answers.push_back(texts);
  ViewState view;
  view.current.section = 3;
  DischargeCapacityCommand(document, view, ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("500:100:100"), std::string::npos) << Cp932ToUtf8(ui.messages[0]);
  ASSERT_EQ(ui.results.size(), 1u);
  std::string message;
  // The accepted texts are read again to build the same evaluation independently. The shown result
  // must be the deficient list, CR LF, and then the table.
  const auto read = ReadCapacityTexts(texts, message);
  ASSERT_TRUE(read);
  const auto outcome =
      EvaluateDischargeCapacity(document.survey(), *supp, read->evaluation, nullptr, message);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(ui.results[0], DeficientSectionsText(outcome->evaluation, true) + "\r\n" +
                               FormatCapacityTable(outcome->evaluation));
}

class CapacityCliTest : public testing::CliFixture {};

TEST_F(CapacityCliTest, WritesTheTableAndChartsOrNothing) {
  const std::string out = dir.File("table.csv");
  const std::string chart = dir.File("capacity.png");
  const std::string profile = dir.File("profile.svg");
  // Each --hq option pairs a KP with a file: 0.4 and 1.2 each get their own H-Q chart.
  const std::string hq = dir.File("hq.png");
  const std::string hq2 = dir.File("hq2.svg");
  // The charts only where the batch tool draws them (not in the build without Qt).
#ifdef KAWAX_HAVE_PLOT
  const std::string charts =
      " --chart " + chart + " --profile-chart " + profile + " --hq 0.4=" + hq + " --hq 1.2=" + hq2;
#else
  const std::string charts;
#endif
  ASSERT_EQ(Run("capacity --supp " + kSupplementary +
                " --q-range 100:1200:100 --start-slope 1000 --design 500 -o " + out + charts + " " +
                kSurvey),
            0)
      << err;
  const std::string table = testing::ScratchDir::Read(out);
  EXPECT_EQ(table.rfind("　距離標,", 0), 0u);
#ifdef KAWAX_HAVE_PLOT
  for (const std::string& path : {chart, profile, hq, hq2}) {
    EXPECT_FALSE(testing::ScratchDir::Read(path).empty()) << path;
  }
  // One H-Q per --hq, each of its own section.
  EXPECT_NE(testing::ScratchDir::Read(hq2).find("1.200"), std::string::npos);
#endif

  // Bad input: a message and no table.
  const std::string none = dir.File("none.csv");
  const std::string no_hwl = dir.File("no_hwl.csv");
  {
    std::string text = "TITLE\r\n";
    std::string bytes, message;
    ASSERT_TRUE(ReadFileBytes(kSupplementary, bytes, message));
    // The same KPs and roughness without the planned high water level.
    size_t at = bytes.find('\n') + 1;
    while (at < bytes.size()) {
      const size_t end = bytes.find('\n', at);
      const std::string line = bytes.substr(at, end - at);
      // Cutting at the second comma keeps only the first two fields, and with them drops the CR. A
      // line with fewer than two commas is kept whole.
      const size_t second = line.find(',', line.find(',') + 1);
      text += line.substr(0, second) + "\r\n";
      at = end == std::string::npos ? bytes.size() : end + 1;
    }
    ASSERT_TRUE(SaveFileSafely(no_hwl, text, message));
  }
  const std::string overlap = dir.File("design.csv");
  std::string message;
  // The range 0 to 1 and the range 0.5 to 2 overlap.
  ASSERT_TRUE(SaveFileSafely(overlap, "0,1,500\r\n0.5,2,600\r\n", message));
  const struct {
    std::string args;
    int status;
    const char* says;
  } bad[] = {
      {"--supp " + no_hwl + " --q-list 100,200 --start-level 20", 1, "計画高水位がありません"},
      {"--supp " + kSupplementary + " --q-range 300:100:50 --start-level 20", 2,
       "流量がありません"},
      {"--supp " + kSupplementary + " --q-list 100,200 --start-level 1", 1, "最深河床高"},
      {"--supp " + kSupplementary + " --q-list 100,200 --start-critical --design-file " + overlap,
       1, "重なっています"},
      {"--supp " + kSupplementary +
           " --q-list 100,200 --start-critical --hq 99=" + dir.File("hq.svg"),
       1, "H-Q 図の距離標 99.000 の断面がありません"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.args);
    // Every case shares one output path, which must still be absent after each refusal.
    EXPECT_EQ(Run("capacity " + b.args + " -o " + none + " " + kSurvey), b.status);
    EXPECT_NE(err.find(Cp932ToUtf8(b.says)), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(none));
  }
}

}  // namespace
}  // namespace kawax
