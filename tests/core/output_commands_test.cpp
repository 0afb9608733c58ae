// The numeric output commands as the user drives them: the level input, the undo
// snapshot, what the commands leave alone, and the form 2-2 pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "session/view_state.h"
#include "fake_user_interface.h"
#include "base/file_bytes.h"
#include "base/printf.h"
#include "formats/supplementary.h"
#include "model/document.h"
#include "compute/output/division_section_data.h"
#include "compute/output/form22_report.h"
#include "commands/output_commands.h"
#include "compute/output/section_level_outputs.h"
#include "compute/output/water_level_outputs.h"

namespace kawax {
namespace {

namespace fs = std::filesystem;
using testing::FakeUserInterface;

// Appends a section after the current last one and numbers its points from 1 in the given order,
// so point_count equals the list's length. The first field of each point is its legend code, then
// L, then height.
Section& AddSection(Survey& survey, float kp, std::initializer_list<SurveyPoint> points) {
  Section& section = survey.section(++survey.section_count);
  section.header.kp = kp;
  int k = 0;
  for (const SurveyPoint& p : points) section.point(++k) = p;
  section.header.point_count = k;
  return section;
}

// Builds a std::string from each piece SplitLines returns, so the lines can be indexed and
// compared with gmock matchers.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (auto line : SplitLines(text)) lines.emplace_back(line);
  return lines;
}

// A V of 20 m with its deepest bed 10 m below the banks.
void AddV(Survey& survey, float kp) {
  // Worked numbers: with the water at 5 m the surface is 10 m wide and the flow area is 10 × 5 / 2
  // = 25; at 3 m it is 6 × 3 / 2 = 9.
  AddSection(survey, kp, {{0, 0, 10}, {48, 10, 0}, {0, 20, 10}});
}

// Returns the path even when the save fails; the result of SaveFileSafely is not checked here.
std::string WriteTemp(const std::string& name, const std::string& bytes) {
  const std::string path = (fs::path(::testing::TempDir()) / name).string();
  std::string error;
  SaveFileSafely(path, bytes, error);
  return path;
}

using Command = void (*)(Document&, ViewState&, UserInterface&);

// KP 50.2 appears twice so that one entry or record must reach both sections. KP 50.1 is never
// given levels and shows the unset value 999.
class WaterLevelCommandTest : public ::testing::Test {
 protected:
  WaterLevelCommandTest() {
    Survey& survey = document.survey();
    AddV(survey, 50.1f);
    AddV(survey, 50.2f);
    AddV(survey, 50.2f);
    // A computation range limit at point 3: the geometry puts its wall into point 2.
    AddSection(survey, 50.4f,
               {{0, 0, 10}, {0, 5, 2}, {50, 10, 8}, {48, 20, 0}, {0, 30, 8}, {0, 40, 10}});
    view.flags.OnNativeLoad();
  }

  Document document;
  ViewState view;
  FakeUserInterface ui;
};

// The cancelled file dialog leads to the entry dialog, which gives a high level of 5 and no low
// level for KP 50.2. Both 50.2 rows read 2.500, which is the 25 m² area spread over the 10 m
// surface.
TEST_F(WaterLevelCommandTest, EntryDialogGivesTheLevelsOfOneKpToEverySectionWithIt) {
  ui.open_answers.push_back(std::nullopt);  // no supplementary file
  ui.water_level_answers.push_back({"50.2", "5", ""});
  AverageBedHeight(document, view, ui);

  ASSERT_EQ(ui.results.size(), 1u);
  EXPECT_THAT(ui.dialogs_shown,
              ::testing::ElementsAre(testing::FakeUserInterface::Dialog::kWaterLevels));
  EXPECT_THAT(
      Lines(ui.results[0]),
      ::testing::ElementsAre(
          ::testing::_, "  50.100,                ,              ,              , 999.000, 999.000",
          "  50.200,                ,         2.500,              ,   5.000, 999.000",
          "  50.200,                ,         2.500,              ,   5.000, 999.000",
          "  50.400,                ,              ,              , 999.000, 999.000"));
}

// LevelsFromEntry is called directly, without a dialog. Every section must keep 999 for both
// levels.
TEST_F(WaterLevelCommandTest, EntryTextsThatAreNoNumbersSetNothing) {
  const std::vector<std::vector<std::string>> entries = {
      {"abc", "5", "3"},   // no KP: no section matches
      {"50.2", "x", " "},  // levels that do not read stay unset
  };
  for (const auto& entry : entries) {
    const WaterLevels levels = LevelsFromEntry(document.survey(), entry[0], entry[1], entry[2]);
    for (int s = 1; s <= document.survey().section_count; ++s) {
      EXPECT_EQ(levels.high[static_cast<size_t>(s)], 999.0f) << entry[0] << " " << s;
      EXPECT_EQ(levels.low[static_cast<size_t>(s)], 999.0f) << entry[0] << " " << s;
    }
  }
}

// The supplementary record gives section 4 a high level of 9 and a low level of 4. The history is
// cleared before each command so that each command has to take the snapshot itself.
TEST_F(WaterLevelCommandTest, RefreshesTheUndoSnapshotAndLeavesTheSurveyAlone) {
  const std::string supp = WriteTemp("kawax_levels.csv", "T,1\r\n50.4,,,9,,,4\r\n");
  const bool undo_before = view.flags.Get(Flag::kUndo);
  for (Command command : {AverageBedHeight, FlowArea, RiverWidth}) {
    view.history = History();  // no snapshot
    ui.open_answers.push_back(supp);
    command(document, view, ui);

    ASSERT_TRUE(view.history.has_snapshot());
    EXPECT_EQ(view.history.snapshot().section_count, 4);
    EXPECT_EQ(view.flags.Get(Flag::kUndo), undo_before);
    EXPECT_EQ(ui.wait_depth, 0);
    // The wall stood in point 2 of the command's own copy only.
    const Survey& survey = document.survey();
    // The wall is placed in a working copy only. Neither the document nor the snapshot may show it
    // at point 2.
    for (const Section* section : {&survey.section(4), &view.history.snapshot().section(4)}) {
      EXPECT_EQ(section->points[2].l, 5.0f);
      EXPECT_EQ(section->points[2].h, 2.0f);
    }
  }
  EXPECT_FALSE(document.modified);
  ASSERT_EQ(ui.results.size(), 3u);
  EXPECT_EQ(Lines(ui.results[2])[4],
            "  50.400,    25.000,    10.000,            ,   9.000,   4.000");
}

// Each case gets a new fake so that no queued answers carry over. With the file dialog cancelled
// and no entry answer queued, the command stops silently. The empty line in the file gives one
// read message. In neither case is a snapshot taken.
TEST_F(WaterLevelCommandTest, StopsWithoutOutputOrSnapshotWhenNoLevelsAreGiven) {
  const std::string bad =
      WriteTemp("kawax_levels_bad.csv", "T,1\r\n50.1,,,5,,,3\r\n\r\n50.2,,,1\r\n");
  struct Case {
    const char* name;
    std::optional<std::string> file;  // empty: file dialog cancelled
    size_t messages;
  };
  for (const Case& c :
       {Case{"both dialogs cancelled", std::nullopt, 0}, Case{"file with an empty line", bad, 1}}) {
    FakeUserInterface fake;
    fake.open_answers.push_back(c.file);
    view.history = History();  // no snapshot
    FlowArea(document, view, fake);
    EXPECT_TRUE(fake.results.empty()) << c.name;
    EXPECT_EQ(fake.messages.size(), c.messages) << c.name;
    EXPECT_FALSE(view.history.has_snapshot()) << c.name;
  }
}

// The record for KP 50.200 reaches both sections with that KP. Each V gives 25 m² at 5 m and 9 m²
// at 3 m.
TEST(WaterLevelTables, LevelsOfTheSupplementaryFileReachEverySectionWithTheirKp) {
  auto survey = MakeSurvey();
  AddV(*survey, 50.2f);
  AddV(*survey, 50.2f);
  SupplementaryData data;
  ReadError error;
  ASSERT_TRUE(ReadSupplementaryData("T,1\r\n50.200,,,5,,,3\r\n", *survey, data, error));
  const auto lines = Lines(FlowAreaText(*survey, LevelsFromSupplementary(data)));
  const std::string v = "  50.200,        25.000,         9.000,   5.000,   3.000";
  EXPECT_THAT(lines, ::testing::ElementsAre(::testing::_, v, v));
}

// The plotted L is l × l_scale + l_offset, so l 5 plots at 20.
TEST(WaterLevelTables, ShoulderDistanceAndWaterUseThePlottedL) {
  auto survey = MakeSurvey();
  Section& section = AddSection(
      *survey, 1.0f,
      {{0, 0, 12}, {3, 5, 12}, {50, 10, 8}, {48, 20, 0}, {0, 30, 8}, {3, 35, 12}, {0, 40, 12}});
  section.l_scale = 2.0f;
  section.l_offset = 10.0f;
  WaterLevels levels;
  levels.high[1] = 4.0f;
  // Plot L 10, 20, 30, 50, 70, 80, 90; the wall in the shoulder's slot 2 stands at
  // the limit's L 30, so the shoulders are 80 - 30 apart.
  EXPECT_EQ(Lines(RiverWidthText(*survey, levels))[1],
            "   1.000,    20.000,          ,      50.000,   4.000, 999.000");
}

// With no sections each table has only its header line, and form 2-2 is just its title with no
// line end.
TEST(OutputTables, SurveyWithoutSectionsGivesOnlyTheHeader) {
  auto survey = MakeSurvey();
  const WaterLevels levels;
  const std::pair<std::string, size_t> texts[] = {
      {DeepestBedHeightText(*survey), 1},    {LeveeHeightText(*survey), 1},
      {InlandHeightText(*survey), 1},        {LeveeToeHeightText(*survey), 1},
      {StakeHeightText(*survey), 1},         {AverageBedHeightText(*survey, levels), 1},
      {FlowAreaText(*survey, levels), 1},    {RiverWidthText(*survey, levels), 1},
      {DivisionSectionDataText(*survey), 1}, {Form22ReportText(*survey), 1},
  };
  for (const auto& [text, lines] : texts) EXPECT_EQ(Lines(text).size(), lines) << text;
  EXPECT_EQ(Form22ReportText(*survey), "様式２－２");
}

// Form 2-2: one section's pages as lines, each line split into its 16 fields.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
  // Splits at every comma. A line without a comma becomes one field, so an empty line becomes
  // {""}.
  std::vector<std::vector<std::string>> rows;
  for (const auto& line : Lines(text)) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
      fields.push_back(line.substr(start, comma - start));
    }
    fields.push_back(line.substr(start));
    rows.push_back(fields);
  }
  return rows;
}

// Point k has L k and height k/100, so each printed value shows its point number.
Section& AddNumberedSection(Survey& survey, float kp, int points) {
  Section& section = survey.section(++survey.section_count);
  section.header.kp = kp;
  section.header.point_count = points;
  for (int k = 1; k <= points; ++k) {
    const float value = static_cast<float>(k);
    section.point(k) = {0, value, value / 100};
  }
  return section;
}

// A page has four column groups of four fields each, starting at fields 1, 5, 9 and 13, with 40
// rows per group. Points 1–40 fill group 1. Points 41–45 fill the first five rows of group 2, and
// the rest of the page stays blank.
TEST(Form22Report, FillsEachPageColumnByColumn) {
  auto survey = MakeSurvey();
  AddNumberedSection(*survey, 1.0f, 45);
  const auto rows = Rows(Form22ReportText(*survey));
  // "様式２－２", then KP line, header and forty rows.
  ASSERT_EQ(rows.size(), 43u);
  EXPECT_EQ(rows[1][0], "   1.000KP");
  // rows[3 + j] skips the title, the KP line and the header.
  for (size_t j = 0; j < 40; ++j) {
    const auto& row = rows[3 + j];
    ASSERT_EQ(row.size(), 16u);
    EXPECT_EQ(row[1], Format("%8.3f", static_cast<double>(j + 1))) << "row " << j + 1;
    EXPECT_EQ(row[5], j < 5 ? Format("%8.3f", static_cast<double>(j + 41)) : "        ")
        << "row " << j + 1;
    EXPECT_EQ(row[9], "        ");
    EXPECT_EQ(row[13], "        ");
    EXPECT_EQ(row[15], "        ");
  }
}

// Four groups of 40 rows hold 160 points, so point 161 opens a second page. That page has its own
// KP line and header and 39 blank rows under point 161.
TEST(Form22Report, StartsANewPageAfter160PointsAndListsThePlottedL) {
  auto survey = MakeSurvey();
  Section& section = AddNumberedSection(*survey, 2.0f, 161);
  section.l_scale = 2.0f;
  section.l_offset = 10.0f;
  const auto rows = Rows(Form22ReportText(*survey));
  // Each page opens with a line end of its own, so an empty line parts the pages.
  ASSERT_EQ(rows.size(), 1u + 42 + 1 + 42);
  // Point 160 plots at 160 × 2 + 10 = 330, and point 161 at 332.
  EXPECT_EQ(rows[3][1], "  12.000");    // point 1: 1 x 2 + 10
  EXPECT_EQ(rows[42][13], " 330.000");  // point 160 in row 40, group 4
  EXPECT_EQ(rows[43], std::vector<std::string>{""});
  EXPECT_EQ(rows[44][0], "   2.000KP");  // the second page has its own KP line
  EXPECT_EQ(rows[45], rows[2]);          // and header
  EXPECT_EQ(rows[46][1], " 332.000");    // point 161
  EXPECT_EQ(rows[46][2], "   1.610");
  EXPECT_EQ(rows[46][4], "          ");
  EXPECT_EQ(rows[85][1], "        ");
}

}  // namespace
}  // namespace kawax

namespace kawax {
namespace {

// Exit status of the batch tool's water-level outputs for their level options.
TEST(OutputCli, WaterLevelOptionsAreCheckedBeforeRunning) {
  // The avg-bed geometry case provides a valid survey and supplementary file. Exit status 0 means
  // the tool ran. Status 2 is for rejected options: neither a level source nor a KP, both, a level
  // without --kp, or non-numeric text. Status 1 is for a supplementary file that cannot be read.
  const fs::path dir = fs::path(KAWAX_TEST_DATA) / "cases" / "avg-bed" / "geometry";
  const std::string survey = "'" + (dir / "survey.csv").string() + "'";
  const std::string supp = "'" + (dir / "supp.csv").string() + "'";
  // A title line, one record and then an empty line, which the reader refuses, as in the
  // file-with-an-empty-line case above.
  const std::string bad = WriteTemp("kawax_cli_bad_supp.csv", "T\r\n1,,,5\r\n\r\n");
  struct Case {
    std::string args;
    int status;
  };
  const Case cases[] = {
      {"area --supp " + supp, 0},
      {"width --kp 1 --low 3", 0},
      {"avg-bed", 2},                             // neither a file nor a KP
      {"avg-bed --supp " + supp + " --kp 1", 2},  // both
      {"area --supp " + supp + " --high 5", 2},   // a level without --kp
      {"width --kp one", 2},
      {"width --kp 1 --high 5m", 2},
      {"area --supp /nonexistent/supp.csv", 1},
      {"area --supp '" + bad + "'", 1},  // an empty line
  };
  for (const Case& c : cases) {
    // KAWAX_CLI is joined to the quote literals at compile time. The output is discarded, and only
    // the exit status is checked.
    const std::string command = "'" KAWAX_CLI "' " + c.args + " " + survey + " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    // WIFEXITED rejects a tool killed by a signal; otherwise WEXITSTATUS would be meaningless.
    ASSERT_TRUE(WIFEXITED(raw)) << c.args;
    EXPECT_EQ(WEXITSTATUS(raw), c.status) << c.args;
  }
}

}  // namespace
}  // namespace kawax
