#include "commands/flow_commands.h"
#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/hydraulics/quasi2d_flow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "session/view_state.h"
#include "fake_user_interface.h"
#include "base/file_bytes.h"
#include "formats/native_file.h"
#include "base/printf.h"
#include "model/document.h"
#include "quasi2d_fixtures.h"
#include "model/division_table.h"

namespace kawax {
namespace {

using testing::BuildDividedSection;
using testing::FakeUserInterface;

// A trapezoidal channel 20 m wide at the bed, side slopes 2:1, levee shoulders
// `bank` metres above the bed.
void Trapezoid(Section& section, float kp, float bed, float bank = 10.0f) {
  BuildDividedSection(section, {{0, bed + bank, legend::kLeveeShoulder},
                                {20, bed, 0},
                                {30, bed, legend::kDeepestBed},
                                {40, bed, 0},
                                {60, bed + bank, legend::kLeveeShoulder}});
  section.header.kp = kp;
  section.header.flow_distance = 200.0f;
}

// Sections every 0.2 km from KP 0 on a 1/1000 bed slope.
void PrismaticSurvey(Survey& survey, int count) {
  survey.Clear();
  for (int s = 1; s <= count; ++s) {
    const float kp = static_cast<float>(s - 1) * 0.2f;
    Trapezoid(survey.section(s), kp, kp);
  }
  survey.section(1).header.flow_distance = 0.0f;
  survey.FinishLoad(count);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t end; (end = line.find(',', start)) != std::string::npos; start = end + 1) {
    fields.push_back(line.substr(start, end - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

double Number(const std::string& field) {
  double v = 0;
  EXPECT_EQ(Scan(field, "%lf", &v), 1) << "'" << field << "'";
  return v;
}

const std::string kWithinBanks = "　　○　　";
const std::string kIndeterminate = "　解が不定";
const std::string kOverBank = "　　×　　";

class Quasi2dFlowTest : public ::testing::Test {
 protected:
  // Runs the command with the three dialog texts; the result window's text, or
  // empty when none was shown.
  std::string Run(const std::string& kp, const std::string& level, const std::string& q) {
    ui.flow_condition_answers.push_back({kp, level, q});
    QuasiTwoDimensionalFlow(document, view, ui);
    return ui.results.empty() ? std::string() : ui.results.back();
  }
  Survey& survey() { return document.survey(); }

  Document document;
  ViewState view;
  FakeUserInterface ui;
};

TEST_F(Quasi2dFlowTest, UndividedChannelKeepsItsNormalDepth) {
  PrismaticSurvey(survey(), 6);
  // Normal depth of 190 m³/s in this channel at n = 0.03 and slope 1/1000 is 3.5 m:
  // A = 94.5, P = 20 + 7 √5, Q = A R^(2/3) √0.001 / 0.03.
  const double a = 94.5;
  const double r = a / (20 + 7 * std::sqrt(5.0));
  const double q = a * std::pow(r, 2.0 / 3) * std::sqrt(0.001) / 0.03;
  const std::string text = Run("0", "3.5", Format("%.6f", q));
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 2u + 6u);
  EXPECT_EQ(lines[0], Format("流量：%8.3fm3/s", q));
  EXPECT_EQ(lines[1].rfind("流下の可否,", 0), 0u);
  for (int s = 1; s <= 6; ++s) {
    SCOPED_TRACE(s);
    const std::vector<std::string> f = Fields(lines[static_cast<size_t>(s + 1)]);
    // Mark, eight values, one group of twelve subsection columns.
    ASSERT_EQ(f.size(), 1u + 8u + 12u);
    EXPECT_EQ(f[0], kWithinBanks);
    const double bed = 0.2 * (s - 1);
    EXPECT_NEAR(Number(f[1]), bed, 1e-6);
    EXPECT_NEAR(Number(f[3]) - bed, 3.5, 0.01);
    // Uniform flow: the energy slope is the bed slope, the velocity Q / A.
    EXPECT_NEAR(Number(f[6]), 0.001, 0.00005);
    EXPECT_NEAR(Number(f[9]), q / a, 0.02);
    EXPECT_EQ(f[12], "      0.030");
    if (s > 1) {
      EXPECT_NEAR(Number(f[7]), Number(f[8]), 0.0004);
    }
  }
  EXPECT_EQ(ui.wait_depth, 0);
  EXPECT_GE(ui.waits, 1);
}

TEST_F(Quasi2dFlowTest, StartingSectionWithinATenthOfAMetreOfTheTypedKp) {
  PrismaticSurvey(survey(), 8);  // KP 0.0 .. 1.4
  struct Case {
    const char* kp;
    const char* first_kp;  // printed KP of the starting row; null: no starting section
    size_t rows;
  };
  const Case cases[] = {
      {"1.20005", "   1.200", 2},  // up to 0.0001 km above a section still selects it
      {"1.2002", "   1.400", 1},   // beyond that: the next section, which is the last
      {"1.4", "   1.400", 1},      // the last section: discharge, header, starting row
      {"-5", "   0.000", 8},      {"1.5", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kp);
    ui = FakeUserInterface();
    const std::string text = Run(c.kp, "5.0", "100");
    if (!c.first_kp) {
      EXPECT_THAT(ui.messages, ::testing::ElementsAre("出発断面がありません"));
      EXPECT_TRUE(ui.results.empty());
      continue;
    }
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 2 + c.rows);
    EXPECT_EQ(Fields(lines[2])[1], c.first_kp);
    // The starting row's energies are 0.
    EXPECT_EQ(Fields(lines[2])[7], "   0.000");
    EXPECT_EQ(Fields(lines[2])[8], "   0.000");
  }
}

TEST_F(Quasi2dFlowTest, EmptyTextAsksAgainAndCancelEnds) {
  PrismaticSurvey(survey(), 2);
  ui.flow_condition_answers.push_back({"0", "", "100"});
  QuasiTwoDimensionalFlow(document, view, ui);
  EXPECT_THAT(ui.messages, ::testing::ElementsAre(
                               "出発断面の距離標(ＫＰ)、水位(ｈ)及び流量(Ｑ)を設定して下さい"));
  EXPECT_EQ(ui.dialogs_shown.size(), 2u);  // shown again, then cancelled
  EXPECT_TRUE(ui.results.empty());
}

TEST_F(Quasi2dFlowTest, TrialAboveTheBankEndsTheMarchWithTheMillimetreTable) {
  PrismaticSurvey(survey(), 5);
  // Section 3 has banks only 2 m above its bed at 0.4 m: the 3.5 m deep flow
  // cannot pass within them.
  Trapezoid(survey().section(3), 0.4f, 0.4f, 2.0f);
  const std::string text = Run("0", "3.5", "190");
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(Fields(lines[2])[0], kWithinBanks);
  EXPECT_EQ(Fields(lines[3])[0], kWithinBanks);
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6],
            kOverBank +
                ",   0.400,　＊＊＊収束しないので、水深０．００１ｍ毎の算定結果を出力します＊＊＊");
  // From the bed raised by half a metre and cut to 0.1 m, every millimetre while
  // below the bank height of 2.4 m.
  const double phi1 = Number(Fields(lines[7])[7]);
  for (size_t k = 7; k < lines.size(); ++k) {
    const std::vector<std::string> f = Fields(lines[k]);
    ASSERT_EQ(f.size(), 21u) << k;
    ASSERT_EQ(f[0], kOverBank) << k;
    EXPECT_EQ(f[1], "   0.400") << k;
    EXPECT_NEAR(Number(f[3]), 0.9 + 0.001 * static_cast<double>(k - 7), 1e-9) << k;
    EXPECT_EQ(Number(f[7]), phi1) << k;
  }
  // The bank height is the single-precision 2.4 (2.4000001), which the levels,
  // stepped in double precision from 0.9, reach just below.
  EXPECT_EQ(Fields(lines.back())[3], "   2.400");
  EXPECT_EQ(lines.size(), 7u + 1501u);
  // Sections 4 and 5 are not computed.
  EXPECT_EQ(text.find("   0.600,"), std::string::npos);
}

TEST_F(Quasi2dFlowTest, FirstTrialAtTheBankStartsMidwayAndStillSettles) {
  PrismaticSurvey(survey(), 3);
  // Section 2's bank height 5.6 m lies below the first trial 5.5 + 0.001 × 200:
  // the trials start between bed and bank and climb to the balancing level.
  Trapezoid(survey().section(2), 0.2f, 0.2f, 5.4f);
  const std::vector<std::string> lines = Lines(Run("0", "5.5", "190"));
  ASSERT_EQ(lines.size(), 5u);
  const std::vector<std::string> f = Fields(lines[3]);
  EXPECT_EQ(f[0], kWithinBanks);
  EXPECT_GT(Number(f[3]), 5.5);
  EXPECT_LT(Number(f[3]), 5.6);
  EXPECT_NEAR(Number(f[7]), Number(f[8]), 0.0004);
}

TEST_F(Quasi2dFlowTest, DividedSectionWritesAGroupPerSubsection) {
  survey().Clear();
  // Four subsections; boundary 2 is the main channel's right edge, the floodplain
  // right of boundary 3 is dry at this level.
  for (int s = 1; s <= 2; ++s) {
    const float z = 0.2f * static_cast<float>(s - 1);
    Section& section = survey().section(s);
    BuildDividedSection(section, {{0, z + 10, legend::kLeveeShoulder},
                                  {10, z + 3, 61},
                                  {20, z, 0},
                                  {30, z, legend::kDeepestBed},
                                  {40, z + 3, 62},
                                  {60, z + 3.5f, 63},
                                  {80, z + 10, legend::kLeveeShoulder}});
    section.header.kp = 0.2f * static_cast<float>(s - 1);
    section.header.flow_distance = 200.0f;
    for (int b = 1; b <= 3; ++b) {
      auto& p = section.boundary[static_cast<size_t>(b)];
      p[kRoughnessLeft] = p[kRoughnessRight] = 0.03;
      p[kMixingFPrimeLeft] = p[kMixingFPrimeRight] = 0.02;
    }
  }
  survey().FinishLoad(2);
  const std::string text = Run("0", "3.2", "50");
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 4u);
  for (size_t k = 2; k < 4; ++k) {
    const std::vector<std::string> f = Fields(lines[k]);
    ASSERT_EQ(f.size(), 1u + 8u + 4u * 12u) << k;
    // Subsection 4 is dry: its twelve fields are blanks of the narrow widths.
    const int widths[12] = {12, 9, 8, 7, 9, 7, 8, 7, 9, 7, 9, 7};
    for (int c = 0; c < 12; ++c) {
      EXPECT_EQ(f[static_cast<size_t>(9 + 36 + c)],
                std::string(static_cast<size_t>(widths[c]), ' '));
    }
    // Subsection 1 has the wide format, the others the narrow one.
    EXPECT_EQ(f[9].size(), 12u);
    EXPECT_EQ(f[10].size(), 11u);
    EXPECT_EQ(f[22].size(), 9u);
  }
  // The starting call has every mixing sign +, so its balance may not close; the
  // second section, signed by the first's factors, does.
  EXPECT_EQ(Fields(lines[3])[0], kWithinBanks);
}

TEST_F(Quasi2dFlowTest, NoSubsectionCarryingFlowIsIndeterminateAndFinite) {
  PrismaticSurvey(survey(), 3);
  // Starting below the bed: no area anywhere at the start. The dialog refuses such
  // a level; the computation itself stays finite.
  const auto result = QuasiTwoDimensionalFlowRows(survey(), {0.0, -1.0, 100.0}, ui);
  ASSERT_TRUE(result);
  const std::string text = FormatQuasi2dTable(*result);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 3u);
  const std::vector<std::string> f = Fields(lines[2]);
  EXPECT_EQ(f[0], kIndeterminate);
  EXPECT_EQ(f[6], " 0.0000000000000");
  EXPECT_EQ(f[9], std::string(12, ' '));
  EXPECT_EQ(text.find("nan"), std::string::npos);
  EXPECT_EQ(text.find("inf"), std::string::npos);
}

TEST_F(Quasi2dFlowTest, MoreThanEightSubsectionsCarryingFlowAreIndeterminate) {
  survey().Clear();
  // Nine boundaries on a flat bed: ten subsections all under water.
  for (int s = 1; s <= 2; ++s) {
    Section& section = survey().section(s);
    std::vector<testing::TestPoint> points = {{0, 10, legend::kLeveeShoulder}};
    for (int b = 1; b <= 9; ++b) {
      points.push_back({10.0f * static_cast<float>(b), 0, b == 5 ? legend::kDeepestBed : 0});
      points.push_back({10.0f * static_cast<float>(b) + 5, 0, 60 + b});
    }
    points.push_back({110, 10, legend::kLeveeShoulder});
    BuildDividedSection(section, points);
    section.header.kp = 0.2f * static_cast<float>(s - 1);
    section.header.flow_distance = 200.0f;
    for (int b = 1; b <= 9; ++b) {
      auto& p = section.boundary[static_cast<size_t>(b)];
      p[kRoughnessLeft] = p[kRoughnessRight] = 0.03;
    }
  }
  survey().FinishLoad(2);
  const std::string text = Run("0", "2", "100");
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 3u);
  const std::vector<std::string> f = Fields(lines[2]);
  ASSERT_EQ(f.size(), 1u + 8u + 10u * 12u);
  EXPECT_EQ(f[0], kIndeterminate);
  EXPECT_EQ(text.find("nan"), std::string::npos);
}

// Cancels the progress dialog at its first report.
class CancellingUserInterface : public FakeUserInterface {
 public:
  bool Progress(long long done, long long total) override {
    reports.push_back({done, total});
    return false;
  }
  std::vector<std::pair<long long, long long>> reports;
};

TEST(Quasi2dFlowCancelTest, CancelShowsWhatWasComputedSoFar) {
  Document document;
  ViewState view;
  CancellingUserInterface ui;
  PrismaticSurvey(document.survey(), 5);
  ui.flow_condition_answers.push_back({"0", "3.5", "190"});
  QuasiTwoDimensionalFlow(document, view, ui);
  ASSERT_EQ(ui.results.size(), 1u);
  EXPECT_EQ(Lines(ui.results[0]).size(), 3u);  // discharge, header, starting row
  ASSERT_FALSE(ui.reports.empty());
  EXPECT_EQ(ui.reports[0].second, 4);
}

TEST(Quasi2dFlowCliTest, WritesTheTableAsTheResultWindowWouldSaveIt) {
  Document document;
  PrismaticSurvey(document.survey(), 3);
  const std::string dir = ::testing::TempDir();
  const std::string survey_path = dir + "quasi2d_survey.csv";
  const std::string output = dir + "quasi2d_out.csv";
  std::string message;
  ASSERT_TRUE(SaveNativeFile(survey_path, document.survey(), message)) << message;
  const std::string command = std::string(KAWAX_CLI) + " quasi2d --kp 0 --level 3.5 --q 190 -o " +
                              output + " " + survey_path;
  ASSERT_EQ(std::system(command.c_str()), 0);

  FakeUserInterface ui;
  ViewState view;
  ui.flow_condition_answers.push_back({"0", "3.5", "190"});
  QuasiTwoDimensionalFlow(document, view, ui);
  ASSERT_EQ(ui.results.size(), 1u);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(output, bytes, message)) << message;
  EXPECT_EQ(bytes, ui.results[0]);
}

}  // namespace
}  // namespace kawax

namespace kawax {
namespace {

// On sections without boundaries or trees one subsection with roughness 0.03
// carries the whole discharge, with the standard step's friction slope and the
// same velocity head U²/2g: along a backwater curve both methods give the same
// levels, up to how closely each one balances its energies. The quasi-two-
// dimensional flow accepts a level within 0.4 mm of energy, always approached
// from the same side, and along a backwater curve each section starts from the
// last one's level: the difference may grow by up to 0.4 mm a section.
TEST(Quasi2dCrossCheckTest, UndividedSurveyFollowsTheNonUniformFlow) {
  Document document;
  Survey& survey = document.survey();
  survey.Clear();
  const int count = 12;
  for (int s = 1; s <= count; ++s) {
    const float bed = 0.2f * static_cast<float>(s - 1);
    testing::SetPoints(survey.section(s), {{0, bed + 10, legend::kLeveeShoulder},
                                           {20, bed, 0},
                                           {32.5f, bed, legend::kDeepestBed},
                                           {45, bed, 0},
                                           {65, bed + 10, legend::kLeveeShoulder}});
    ComputeTreeLineLimits(survey.section(s));
    survey.section(s).header.kp = 0.2f * static_cast<float>(s - 1);
    survey.section(s).header.flow_distance = s == 1 ? 0.0f : 200.0f;
  }
  survey.FinishLoad(count);

  // A starting level 2 m above the normal depth (3.5 m at 190 m³/s).
  FakeUserInterface ui;
  const auto quasi2d = QuasiTwoDimensionalFlowRows(survey, {0.0, 5.5, 190.0}, ui);
  ASSERT_TRUE(quasi2d);
  SectionRoughness roughness;
  roughness.fill(0.03f);
  const StandardStepResult standard = StandardStepTable(survey, {0.0f, 5.5f, 190.0f}, roughness);
  ASSERT_EQ(standard.outcome, StandardStepOutcome::kComplete);

  ASSERT_EQ(quasi2d->rows.size(), static_cast<size_t>(count));
  ASSERT_EQ(standard.rows.size(), static_cast<size_t>(count));
  for (size_t k = 0; k < quasi2d->rows.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(quasi2d->rows[k].mark, Quasi2dMark::kWithinBanks);
    EXPECT_NEAR(quasi2d->rows[k].level, standard.rows[k].level, 0.0005 + 0.0004 * k);
  }
  // The curve is real: the depth falls by far more than the methods differ.
  EXPECT_GT(5.5 - (quasi2d->rows.back().level - 0.2 * (count - 1)), 1.0);
}

}  // namespace
}  // namespace kawax
