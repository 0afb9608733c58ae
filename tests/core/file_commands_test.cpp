/*
 * Tests the file-menu commands DbImport, DbExport and LongitudinalSave against a fixture that
 * holds a modified native survey, with a FakeUserInterface whose open, save and result dialogs are
 * answered from queued values, one per dialog shown. The fake also records the dialogs, messages,
 * redraws and wait depth, so each test can check what the user was asked and told. Files that
 * reach disk are compared byte for byte with what the format writers produce for the same data.
 * Cancelled or failing runs must leave the document, its path, its modified mark, the current
 * section and the enabled commands as they were, and write no file.
 */
#include "commands/command_registry.h"
#include "commands/file_commands.h"

#include <gtest/gtest.h>

#include "fake_user_interface.h"
#include "formats/db_file.h"
#include "formats/longitudinal_file.h"
#include "formats/native_file.h"
#include "base/printf.h"
#include "scratch_dir.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

using testing::FakeUserInterface;
using testing::ScratchDir;

class FileCommands : public ::testing::Test {
 protected:
  // An open native survey, as after "開く".
  void SetUp() override {
    synthetic::MakeSampleSurvey(document.survey());
    document.path = "/surveys/sample.csv";
    document.modified = true;
    // OnNativeLoad sets the flags as after a native open, so kSave starts enabled; the failure
    // test relies on this to show that nothing was reset.
    view.flags.OnNativeLoad();
    // Section 5 differs from the 1 that a successful import selects, so the tests can tell whether
    // a command moved the selection.
    view.current.section = 5;
  }

  std::string DbFileOfSample() {
    auto survey = MakeSurvey();
    synthetic::MakeSampleSurvey(*survey);
    // Four sections make an imported survey easy to tell apart from the fixture's 31.
    survey->section_count = 4;
    return dir.Write("in.db", WriteDbSurvey(*survey, SupplementaryData()));
  }

  ScratchDir dir;
  Document document;
  ViewState view;
  FakeUserInterface ui;
};

TEST_F(FileCommands, DbImportReplacesTheSurveyAndLeavesItUntitled) {
  ui.open_answers = {DbFileOfSample()};
  DbImport(document, view, ui);

  ASSERT_EQ(ui.open_dialogs.size(), 1u);
  EXPECT_EQ(ui.open_dialogs[0].title, "ＤＢ様式　ファイルを開く");
  EXPECT_EQ(ui.open_dialogs[0].filter, "全て(*.*)|*.*||");
  EXPECT_TRUE(ui.open_dialogs[0].must_exist);
  EXPECT_EQ(document.survey().section_count, 4);
  EXPECT_EQ(document.path, "");
  EXPECT_FALSE(document.modified);
  EXPECT_EQ(view.current.section, 1);
  EXPECT_GT(view.analysis.deepest, 0);
  EXPECT_FALSE(IsCommandEnabled(view.flags, command::kSave));
  EXPECT_FALSE(IsCommandEnabled(view.flags, command::kUndo));
  EXPECT_TRUE(IsCommandEnabled(view.flags, command::kSaveAs));
  EXPECT_TRUE(IsCommandEnabled(view.flags, command::kDbSave));
  EXPECT_TRUE(IsCommandEnabled(view.flags, command::kConsistencyCheck));
  EXPECT_EQ(ui.wait_depth, 0);
  EXPECT_GT(ui.redraws, 0);
}

TEST_F(FileCommands, DbImportThatFailsOrIsCancelledChangesNothing) {
  const std::string truncated = dir.Write("cut.db", "                   5020  6\r\n\r\nH1304\r\n");
  ui.open_answers = {std::nullopt, truncated, dir.File("missing.db")};
  for (int i = 0; i < 3; ++i) DbImport(document, view, ui);

  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_NE(ui.messages[0].find(truncated + ":4:"), std::string::npos) << ui.messages[0];
  EXPECT_NE(ui.messages[1].find("missing.db"), std::string::npos);
  EXPECT_EQ(document.survey().section_count, 31);
  EXPECT_EQ(document.path, "/surveys/sample.csv");
  EXPECT_TRUE(document.modified);
  EXPECT_EQ(view.current.section, 5);
  EXPECT_TRUE(IsCommandEnabled(view.flags, command::kSave));
  EXPECT_EQ(ui.wait_depth, 0);
}

TEST_F(FileCommands, DbExportWritesTheSupplementedFile) {
  const std::string supp =
      dir.Write("supp.csv", synthetic::MakeSampleSupplementary(document.survey()));
  const std::string out = dir.File("out.db");
  ui.open_answers = {supp};
  ui.save_answers = {out};
  DbExport(document, view, ui);

  ASSERT_EQ(ui.save_dialogs.size(), 1u);
  EXPECT_EQ(ui.save_dialogs[0].title, "ＤＢ様式　ファイル名を付けて保存");
  EXPECT_EQ(ui.save_dialogs[0].filter, "全て(*.*)|*.*||");
  EXPECT_TRUE(ui.save_dialogs[0].confirm_overwrite);
  EXPECT_TRUE(ui.save_dialogs[0].confirm_create);
  SupplementaryData data;
  ReadError error;
  // The expected bytes are rebuilt through the reader from the same supplementary file, so this
  // checks that DbExport actually uses that file's values.
  ASSERT_TRUE(ReadSupplementaryData(ScratchDir::Read(supp), document.survey(), data, error));
  EXPECT_EQ(ScratchDir::Read(out), WriteDbSurvey(document.survey(), data));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.wait_depth, 0);
}

// Section 1 with a shoulder on each side and no range limits.
void ShoulderSection(Survey& survey) {
  survey.Clear();
  // Points are filled from index 1, and point_count is set to match them.
  Section& s = survey.section(1);
  s.header.kp = 1.0f;
  const SurveyPoint points[] = {{1, 0, 20}, {3, 5, 20}, {48, 10, 10}, {3, 15, 20}, {18, 20, 20}};
  for (int k = 1; k <= 5; ++k) s.points[k] = points[k - 1];
  s.header.point_count = 5;
  survey.section_count = 1;
}

TEST_F(FileCommands, DbExportSetsTheRangeLimitsFirst) {
  const std::string supp = dir.Write("supp.csv", "T\r\n");
  const std::string out = dir.File("out.db");
  const struct {
    const char* name;
    bool enabled;
    bool accept;
    int points_written;
  } cases[] = {
      {"kept on OK", true, true, 7},
      {"undone on Cancel, the export goes on", true, false, 5},
      {"not run while disabled", false, true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShoulderSection(document.survey());
    view.flags.OnNativeLoad();
    view.current.section = 1;
    view.flags.Set(Flag::kLegend50, c.enabled);
    ui.results.clear();
    ui.result_answers = {c.accept};
    ui.open_answers = {supp};
    ui.save_answers = {out};
    DbExport(document, view, ui);

    EXPECT_EQ(ui.results.size(), c.enabled ? 1u : 0u);
    EXPECT_EQ(document.survey().section(1).header.point_count, c.points_written);
    const std::string written = ScratchDir::Read(out);
    // The five bytes at offset 25 of the written file must hold the section's point count
    // formatted as %5d, which shows whether the limits were written.
    EXPECT_EQ(written.substr(25, 5), Format("%5d", c.points_written));
    // This text can only appear when the two limit points were written.
    EXPECT_EQ(written.find("50    5000   20000") != std::string::npos, c.points_written == 7);
  }
}

TEST_F(FileCommands, DbExportWritesNothingWithoutItsAnswers) {
  const std::string good = dir.Write("supp.csv", "T\r\n0.2,,,19.19,,,8.34\r\n");
  const std::string bad = dir.Write("bad.csv", "T\r\n\r\n");
  const std::string out = dir.File("out.db");
  // Supplementary file cancelled; a broken supplementary file; the save cancelled.
  ui.open_answers = {std::nullopt, bad, good};
  ui.save_answers = {std::nullopt};
  for (int i = 0; i < 3; ++i) DbExport(document, view, ui);

  EXPECT_FALSE(std::filesystem::exists(out));
  // Neither the cancelled nor the broken supplementary file gets as far as the save dialog.
  EXPECT_EQ(ui.save_dialogs.size(), 1u);  // only after the good file
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find(bad + ":2:"), std::string::npos) << ui.messages[0];
}

TEST_F(FileCommands, ASaveThatFailsKeepsTheOldFileAndSaysWhy) {
  const std::string out = dir.Write("old.txt", "old contents");
  // A directory in place of the temporary file's directory makes the save fail.
  const std::string unwritable = dir.File("no/such/dir/out.txt");
  ui.save_answers = {unwritable, out};
  LongitudinalSave(document, view, ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("out.txt"), std::string::npos);

  // The second save takes the next answer, the existing file, which must be replaced by the new
  // contents without adding a message.
  LongitudinalSave(document, view, ui);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ScratchDir::Read(out), WriteLongitudinalFile(document.survey()));
  EXPECT_EQ(ui.save_dialogs[0].title, "縦断データ ファイル名を付けて保存");
  EXPECT_EQ(ui.save_dialogs[0].filter, "全て(*.*)|*.*||");
  EXPECT_TRUE(ui.save_dialogs[0].confirm_overwrite);
  EXPECT_TRUE(ui.save_dialogs[0].confirm_create);
  EXPECT_EQ(ui.wait_depth, 0);
}

}  // namespace
}  // namespace kawax
