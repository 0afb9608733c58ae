// The survey comparison as the user runs it: the batch tool's compare command on
// files written here (a native base against a DB format survey of another year
// with a height correction), its usage errors, and the menu command's dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/cp932.h"

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <sys/wait.h>

#include "commands/compare_command.h"
#include "compute/compare/comparison_table.h"
#include "fake_user_interface.h"
#include "formats/db_file.h"
#include "formats/native_file.h"
#include "model/document.h"
#include "cli_fixture.h"
#include "scratch_dir.h"
#include "session/view_state.h"

namespace kawax {
namespace {

using ::testing::HasSubstr;
using testing::ScratchDir;

// Three sections 200 m apart: banks 5 m high at L 0 and 40, a flat bed at 0 from
// L 10 to 30.
void MakeChannel(Survey& survey) {
  for (int s = 1; s <= 3; ++s) {
    Section& section = survey.section(s);
    section.header.kp = 0.2f * static_cast<float>(s - 1);
    section.header.flow_distance = s == 1 ? 0.0f : 200.0f;
    const SurveyPoint points[] = {{3, 0, 5}, {0, 10, 0}, {48, 20, 0}, {0, 30, 0}, {3, 40, 5}};
    int k = 0;
    for (const SurveyPoint& p : points) section.points[static_cast<size_t>(++k)] = p;
    section.header.point_count = k;
  }
  survey.section_count = 3;
}

class CompareCli : public testing::CliFixture {
 protected:
  void SetUp() override {
#ifndef KAWAX_HAVE_PLOT
    GTEST_SKIP() << "the batch tool is built without the Qt drawing library, so without charts";
#endif
    auto survey = MakeSurvey();
    MakeChannel(*survey);
    base = dir.Write("base.csv", WriteNativeSurvey(*survey));
    std::string db, message;
    ASSERT_TRUE(WriteDbSurvey(*survey, SupplementaryData(), db, message)) << message;
    other = dir.Write("h30.db", db);
  }

  std::string base, other;
};

// The same channel read from a DB format file and corrected by −0.5 m: the base
// stands 0.5 m above it over the whole 40 m, 20 m² of fill a section, 4000 m³ a
// 200 m reach, the bed 0.5 m higher.
TEST_F(CompareCli, DbSurveyWithAHeightCorrection) {
  const std::string table = dir.File("table.csv");
  const std::string bed = dir.File("bed.png");
  const std::string volume = dir.File("volume.svg");
  ASSERT_EQ(Run("compare --with " + other + " --offset " + other + "=-0.5 -o " + table +
                " --chart " + bed + " --volume-chart " + volume + " " + base),
            0)
      << err;
  const std::string text = ScratchDir::Read(table);
  EXPECT_THAT(text, ::testing::StartsWith(kComparisonHeading));
  EXPECT_THAT(text, HasSubstr("\r\n   0.400,h30.db  ,      20.000,       0.000,        20.000,"
                              "            0.500,                 ,      4000.000,         "
                              "0.000,      8000.000\r\n"));
  EXPECT_EQ(ScratchDir::Read(bed).substr(1, 3), "PNG");
  EXPECT_THAT(ScratchDir::Read(volume), HasSubstr("<svg"));
}

TEST_F(CompareCli, RefusesBadOptionsAndNamesUnreadableFiles) {
  const std::string garbage = dir.Write("garbage.csv", "not a survey\r\n");
  const struct {
    std::string args;
    int status;
    std::string in_message;
  } cases[] = {
      {"compare " + base, 2, "--with"},
      {"compare --with " + other + " --offset elsewhere.csv=0.2 " + base, 2, "elsewhere.csv"},
      {"compare --with " + other + " --offset " + other + "=0.2m " + base, 2, "0.2m"},
      {"compare --with " + other + " --chart bed.gif " + base, 2, "bed.gif"},
      {"compare --with " + dir.File("missing.csv") + " " + base, 1, "missing.csv"},
      {"compare --with " + garbage + " " + base, 1,
       Cp932ToUtf8("garbage.csvは測量データのファイルではありません（1行目）")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Run(c.args), c.status);
    EXPECT_THAT(err, HasSubstr(c.in_message));
  }
}

// The dialog comes back after a correction that is not a number, with what was
// typed; then the table is shown.
TEST(SurveyComparisonCommand, AsksAgainUntilTheEntriesAreNumbers) {
  ScratchDir dir;
  Document document;
  MakeChannel(document.survey());
  const std::string other = dir.Write("h30.csv", WriteNativeSurvey(document.survey()));
  ViewState view;
  kawax::testing::FakeUserInterface ui;
  SurveyComparisonTexts texts;
  texts.surveys[1] = {other, "0.2x"};  // the second row: empty rows are skipped
  ui.survey_comparison_answers.push_back(texts);
  texts.surveys[1].offset = " +0.25 ";
  ui.survey_comparison_answers.push_back(texts);

  SurveyComparisonCommand(document, view, ui);

  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_THAT(ui.messages[0], HasSubstr("0.2x"));
  ASSERT_EQ(ui.results.size(), 1u);
  // The other survey 0.25 m higher: 0.25 × 40 m² of cut at every section.
  EXPECT_THAT(ui.results[0], HasSubstr("\r\n   0.000,h30.csv ,       0.000,      10.000,"));
  // The plot draws the corrected survey over the open one from now on.
  ASSERT_TRUE(view.compared);
  ASSERT_EQ(view.compared->surveys.size(), 1u);
  EXPECT_FLOAT_EQ(view.compared->surveys[0]->section(1).points[2].h, 0.25f);
  EXPECT_GE(ui.redraws, 1);
}

TEST(SurveyComparisonCommand, NoFileNamedIsAskedAgainAndCancelChangesNothing) {
  Document document;
  MakeChannel(document.survey());
  ViewState view;
  kawax::testing::FakeUserInterface ui;
  ui.survey_comparison_answers.push_back(SurveyComparisonTexts());
  SurveyComparisonCommand(document, view, ui);
  EXPECT_EQ(ui.dialogs_shown.size(), 2u);  // the second time cancelled
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.results.empty());
  EXPECT_FALSE(view.compared);
}

}  // namespace
}  // namespace kawax
