// Non-uniform flow: the table, its starting section, skipped sections, the
// supplementary roughness, and the end of the bracket far above sea level.
#include "compute/hydraulics/nonuniform_flow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "session/view_state.h"
#include "fake_user_interface.h"
#include "commands/flow_commands.h"
#include "hydraulics_fixtures.h"
#include "base/file_bytes.h"
#include "model/document.h"
#include "model/legend.h"

namespace kawax {
namespace {

using testing::FakeUserInterface;
using testing::Number;
using testing::SetPoints;
using testing::TableRows;

constexpr int k3 = legend::kLeveeShoulder;
constexpr int k48 = legend::kDeepestBed;

const std::string kHeading =
    "流下の可否,　距離標, 水位(m),最深河床高(m),堤防高(m), 水深(m),粗度係数,河積(m3/s), "
    "潤辺(m), 流心距離(m),　　Φ１,　　Φ２\r\n";

class NonUniformFlowTest : public ::testing::Test {
 protected:
  // Appends a rectangular section `width` m wide.
  void AddRectangle(float kp, float flow_distance, float bed, float bank, float width = 10.0f) {
    Survey& survey = document.survey();
    Section& section = survey.section(++survey.section_count);
    SetPoints(section,
              {{0, bank, k3}, {0, bed}, {width / 2, bed, k48}, {width, bed}, {width, bank, k3}});
    section.header.kp = kp;
    section.header.flow_distance = flow_distance;
  }

  void Answer(const std::string& kp, const std::string& level, const std::string& q,
              std::optional<std::string> supplementary = std::nullopt) {
    ui.flow_condition_answers.push_back({kp, level, q});
    ui.open_answers.push_back(supplementary);
  }

  std::string Run() {
    NonUniformFlow(document, view, ui);
    EXPECT_EQ(ui.wait_depth, 0);
    return ui.results.empty() ? std::string() : ui.results.back();
  }

  Document document;
  ViewState view;
  FakeUserInterface ui;
};

TEST_F(NonUniformFlowTest, StartBetweenSectionsTakesTheNextOneAndALastStartIsOneRow) {
  AddRectangle(0.0f, 0, 9.8f, 12.0f);
  AddRectangle(0.2f, 200, 10.0f, 12.0f);
  Answer("0.1", "11", "10");
  EXPECT_EQ(Run(), "流量：  10.000m3/s\r\n" + kHeading +
                       "　　○　　,   0.200,  11.000,       10.000,   12.000,   1.000,   0.030,"
                       "    10.000,  12.000,       0.000,        ,        \r\n");
}

TEST_F(NonUniformFlowTest, NoStartingSectionOrNoWaterAtTheStartingLevel) {
  AddRectangle(0.0f, 0, 10.0f, 12.0f);
  AddRectangle(0.2f, 200, 10.2f, 12.2f);
  struct Case {
    const char* kp;
    const char* level;
    std::string message;
  };
  const Case cases[] = {
      {"0.3", "11", "出発断面がありません"},
      // Below the starting section's deepest bed: the dialog refuses it.
      {"0", "9.5", "水位(ｈ)は出発断面の最深河床高 10.000 m より高い値を入力して下さい"},
      {"0", "12.5", "出発水位(ｈ)では出発断面の河積がゼロです。出発水位を見直して下さい"},
  };
  for (const Case& c : cases) {
    ui = FakeUserInterface();
    Answer(c.kp, c.level, "10");
    Run();
    EXPECT_TRUE(ui.results.empty()) << c.message;
    EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
  }
}

TEST_F(NonUniformFlowTest, DialogRefusesEmptyAndNonNumericTexts) {
  AddRectangle(0.0f, 0, 10.0f, 12.0f);
  ui.flow_condition_answers = {{"0", "", "10"}, {"0", "11m", "10"}, {"0", "11", "10"}};
  Run();
  EXPECT_EQ(ui.messages, (std::vector<std::string>{
                             "出発断面の距離標(ＫＰ)、水位(ｈ)及び流量(Ｑ)を設定して下さい",
                             "「水位(ｈ)」には数値を入力して下さい（入力：「11m」）"}));
  EXPECT_EQ(ui.results.size(), 1u);
}

TEST_F(NonUniformFlowTest, SkippedSectionLengthensTheNextReach) {
  AddRectangle(0.0f, 0, 10.0f, 13.0f);
  // Its lowest trial level, 10.7, lies above both shoulders: no flow area.
  AddRectangle(0.2f, 150, 10.2f, 10.4f);
  AddRectangle(0.4f, 100, 10.4f, 13.4f);
  Answer("0", "11.5", "20");
  const auto rows = TableRows(Run());
  ASSERT_EQ(rows.size(), 5u);
  const auto& skip = rows[3];
  ASSERT_EQ(skip.size(), 12u);
  EXPECT_EQ(skip[0], "　　×　　");
  EXPECT_EQ(skip[2], "  10.400");  // the bracket's top, the bank height
  EXPECT_EQ(skip[5], "   0.500");  // depth of the dry trial
  EXPECT_EQ(skip[7] + "," + skip[8] + "," + skip[9], "     0.000,   0.000,     150.000");
  EXPECT_NEAR(Number(skip[10]), 1.490, 0.002);
  EXPECT_EQ(skip[11], "   0.000　スキップ（河積がゼロ）");  // no high trial yet
  EXPECT_EQ(rows[4][9], "     250.000");
  EXPECT_EQ(rows[4][0], "　　○　　");
}

TEST_F(NonUniformFlowTest, RoughnessFromTheSupplementaryFileByKp) {
  AddRectangle(0.0f, 0, 10.0f, 13.0f);
  AddRectangle(0.2f, 200, 10.2f, 13.2f);
  AddRectangle(0.4f, 200, 10.4f, 13.4f);
  const std::string path = ::testing::TempDir() + "nonuniform_supp.csv";
  std::string error;
  ASSERT_TRUE(SaveFileSafely(path, "TITLE,2024\r\n0.0,,0.025\r\n0.400,,0.04,12\r\n", error));
  Answer("0", "11.5", "20", path);
  const std::string result = Run();
  // KP 0.2 has no record: computed with 999 as specified, and the first lines say so.
  const std::string note =
      "＊補完データに粗度係数がない断面（粗度係数999.000で計算）：\r\n"
      "   0.200\r\n"
      "\r\n";
  ASSERT_EQ(result.substr(0, note.size()), note);
  const auto rows = TableRows(result.substr(note.size()));
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[2][6], "   0.025");
  EXPECT_EQ(rows[3][6], " 999.000");
  EXPECT_EQ(rows[4][6], "   0.040");

  // A file that cannot be read stops the command before any table.
  ASSERT_TRUE(SaveFileSafely(path, "TITLE\r\n0.0,,0.025\r\n\r\n0.4,,0.04\r\n", error));
  ui = FakeUserInterface();
  Answer("0", "11.5", "20", path);
  Run();
  EXPECT_TRUE(ui.results.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find(":3:"), std::string::npos) << ui.messages[0];
}

TEST_F(NonUniformFlowTest, MissingRoughnessNoteListsTheMarchsSectionsTenToALine) {
  auto roughness = std::make_unique<SectionRoughness>();
  roughness->fill(0.03f);
  for (int s = 0; s < 14; ++s) AddRectangle(0.2f * static_cast<float>(s), 200, 10, 13);
  const FlowConditions from_second{0.1f, 11.0f, 20.0f};  // the march starts at section 2
  EXPECT_EQ(MissingRoughnessNote(document.survey(), from_second, *roughness), "");
  for (int s = 1; s <= 13; ++s) (*roughness)[static_cast<size_t>(s)] = 999.0f;
  const std::vector<std::vector<std::string>> lines =
      TableRows(MissingRoughnessNote(document.survey(), from_second, *roughness));
  ASSERT_EQ(lines.size(), 4u);
  ASSERT_EQ(lines[1].size(), 10u);
  EXPECT_EQ(lines[1][0], "   0.200");  // section 1 lies below the start
  EXPECT_EQ(lines[2], (std::vector<std::string>{"   2.200", "   2.400"}));
  EXPECT_EQ(lines[3], std::vector<std::string>{""});
}

// Stops the march after a given number of progress reports.
class CancellingUi : public FakeUserInterface {
 public:
  bool Progress(long long, long long) override { return ++reports <= allowed; }
  int allowed = 2;
  int reports = 0;
};

TEST_F(NonUniformFlowTest, CancellingShowsTheRowsComputedSoFar) {
  for (int s = 0; s < 6; ++s) {
    AddRectangle(0.2f * static_cast<float>(s), 200, 10.0f + 0.2f * static_cast<float>(s),
                 14.0f + 0.2f * static_cast<float>(s));
  }
  CancellingUi cancelling;
  cancelling.flow_condition_answers = {{"0", "12", "20"}};
  NonUniformFlow(document, view, cancelling);
  ASSERT_EQ(cancelling.results.size(), 1u);
  EXPECT_EQ(TableRows(cancelling.results[0]).size(), 2u + 1u + 2u);  // start row and two more
}

TEST_F(NonUniformFlowTest, BracketEndsFarAboveSeaLevel) {
  // Above 1024 m single-precision levels are spaced wider than the 0.1 mm the
  // bracket closes to. Here no level balances (the known energy stands above the
  // bank), so the bracket closes on the bank height, for banks of either parity
  // of the last bit.
  for (float bank : {2005.0f, 2005.0001f, 2005.0002f, 2005.0004f, 2005.0006f}) {
    document.survey().section_count = 0;
    AddRectangle(0.0f, 0, 2000.0f, 2010.0f);
    AddRectangle(0.2f, 200, 2000.2f, bank);
    ui = FakeUserInterface();
    Answer("0", "2009", "20");
    const auto rows = TableRows(Run());
    ASSERT_EQ(rows.size(), 4u) << bank;
    EXPECT_EQ(rows[3][0], "　　×　　");
    EXPECT_NEAR(Number(rows[3][2]), bank, 0.0006);  // printed to the millimetre
  }
}

}  // namespace
}  // namespace kawax
