// A survey as one file per section: a folder read as one survey in KP order (with
// a broken file and two sections of one KP), the files written back, and the two
// menu commands around them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <string>
#include <vector>

#include "base/folder.h"
#include "commands/command_registry.h"
#include "commands/file_commands.h"
#include "fake_user_interface.h"
#include "formats/native_file.h"
#include "formats/section_files.h"
#include "model/document.h"
#include "scratch_dir.h"
#include "session/view_state.h"

namespace kawax {
namespace {

using testing::FakeUserInterface;
using testing::ScratchDir;

// One section as an office file holds it, with the river's names and a value on
// every point.
std::string SectionFile(const char* kp, const char* value = "0.035") {
  return std::string(kp) +
         ", 200.000,  21.300,  21.100,        ,        ,   3,        ,        ,        ,"
         "        , 0,20230401,8606040001,利根川水系,利根川\r\n"
         "   1,   0.000,  21.300," +
         value +
         "\r\n"
         "  48,  40.000,  12.000," +
         value +
         "\r\n"
         "  18,  80.000,  21.100," +
         value + "\r\n";
}

std::vector<SectionFileBytes> Folder() {
  return {
      {"13.400k.csv", SectionFile("  13.400")},
      {"13.200k.csv", SectionFile("  13.200", "0.030")},
      // The second point line is missing: the file ends inside the section.
      {"broken.csv", "  13.600, 200.000,  0,0,0,0,   3,0,0,0,0, 0,20230401\r\n   1,0,1\r\n"},
      {"13.200k(2).csv", SectionFile("  13.200", "0.040")},
      {"13.000k.csv", SectionFile("  13.000") + "\r\n  \r\n"},  // blank lines at the end
  };
}

TEST(SectionFiles, FolderBecomesOneSurveyInKpOrderWithItsProblemsListed) {
  auto survey = MakeSurvey();
  SectionFilesReport report;
  ReadSectionFiles(Folder(), *survey, report);

  ASSERT_EQ(survey->section_count, 4);
  EXPECT_FLOAT_EQ(survey->section(1).header.kp, 13.0f);
  EXPECT_FLOAT_EQ(survey->section(2).header.kp, 13.2f);
  EXPECT_FLOAT_EQ(survey->section(3).header.kp, 13.2f);
  EXPECT_FLOAT_EQ(survey->section(4).header.kp, 13.4f);
  // Equal KPs keep the order of the files given; each keeps its own extra fields.
  EXPECT_EQ(survey->extra(2).PointValue(1), "0.030");
  EXPECT_EQ(survey->extra(3).PointValue(1), "0.040");
  EXPECT_EQ(survey->extra(4).header[SectionExtras::kRiverName], "利根川");
  EXPECT_FALSE(survey->load_error);
  // Slot 0, through which every section was read, holds no section.
  EXPECT_EQ(survey->section(0), Section());

  EXPECT_EQ(report.files, 5);
  EXPECT_EQ(report.files_read, 4);
  EXPECT_EQ(report.failures,
            std::vector<std::string>{
                "broken.csv:3: ファイルが断面の途中で終わっています（測点の行が足りません）。"});
  EXPECT_EQ(report.duplicates,
            std::vector<std::string>{"距離標   13.200：13.200k.csv、13.200k(2).csv"});
  const std::string text = report.Text();
  EXPECT_EQ(text.find("断面ファイル 5 個のうち 4 個から 4 断面を読み込みました。\r\n"), 0u);
  EXPECT_NE(text.find("読み込めなかったファイル（1 個）：\r\nbroken.csv:3:"), std::string::npos);
}

TEST(SectionFiles, EveryFileBrokenOrEmptyGivesNoSurvey) {
  auto survey = MakeSurvey();
  SectionFilesReport report;
  ReadSectionFiles({{"a.csv", ""}, {"b.csv", "\r\n\r\n"}, {"c.csv", "1,0,0,0,0,0,-1\r\n"}}, *survey,
                   report);
  EXPECT_EQ(survey->section_count, 0);
  EXPECT_EQ(report.failures, (std::vector<std::string>{"a.csv: 断面のデータがありません。",
                                                       "b.csv: 断面のデータがありません。",
                                                       "c.csv:1: 測点数が負の値です。"}));
}

TEST(SectionFiles, MoreSectionsThanASurveyHoldsKeepTheLowestKps) {
  std::vector<SectionFileBytes> files;
  for (int i = 500; i >= 1; --i)
    files.push_back({std::to_string(i), SectionFile(std::to_string(i).c_str())});
  auto survey = MakeSurvey();
  SectionFilesReport report;
  ReadSectionFiles(files, *survey, report);
  EXPECT_EQ(survey->section_count, kMaxSections);
  EXPECT_FLOAT_EQ(survey->section(kMaxSections).header.kp, 490.0f);
  EXPECT_EQ(report.sections_dropped, 10);
  EXPECT_FLOAT_EQ(report.first_dropped_kp, 491.0f);
}

TEST(SectionFiles, NamesFollowThePatternAndMustDiffer) {
  auto survey = MakeSurvey();
  SectionFilesReport report;
  ReadSectionFiles(Folder(), *survey, report);
  std::vector<std::string> names;
  EXPECT_EQ(SectionFileNames("{NO}_{KP}.csv", *survey, names), "");
  EXPECT_EQ(names, (std::vector<std::string>{"001_13.000.csv", "002_13.200.csv", "003_13.200.csv",
                                             "004_13.400.csv"}));
  struct Case {
    const char* pattern;
    const char* problem;
  };
  for (const Case& c : {
           Case{"{KP}k.csv", "断面 2 と断面 3 が同じファイル名「13.200k.csv」になります。"},
           Case{"  ", "ファイル名の形式を入力してください。"},
           Case{"sub/{NO}.csv", "ファイル名の形式に「/」は使えません。"},
       }) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(SectionFileNames(c.pattern, *survey, names).find(c.problem), 0u);
  }
}

TEST(SectionFiles, WrittenFilesReadBackToTheSameSurvey) {
  auto survey = MakeSurvey();
  SectionFilesReport report;
  ReadSectionFiles(Folder(), *survey, report);
  std::vector<SectionFileBytes> written;
  for (int s = 1; s <= survey->section_count; ++s) {
    written.push_back({std::to_string(s), WriteSectionFile(*survey, s)});
  }
  // Each file is that section in the native layout, extra fields and all.
  EXPECT_EQ(written[3].bytes, SectionFile("  13.400"));
  auto again = MakeSurvey();
  SectionFilesReport second;
  ReadSectionFiles(written, *again, second);
  EXPECT_TRUE(second.failures.empty());
  EXPECT_EQ(WriteNativeSurvey(*again), WriteNativeSurvey(*survey));
}

// Boundary parameters (set, and left unset on another boundary) come through a
// section file as the native reader reads them; the section after, with fewer points
// and no boundaries, gets nothing of them.
TEST(SectionFiles, BoundaryParametersReadAsTheNativeReaderReadsThem) {
  const std::string with_boundaries =
      "  50.600,  80.000,  21.000,  21.000,        ,        ,   5,        ,        ,        ,"
      "        , 0,20010401\r\n"
      "   1,   0.000,  21.000\r\n"
      "  61,  20.000,  18.000,   0.035,  19.000,   0.030,   0.100,   0.500,   0.030,  19.500,"
      "   0.025,   0.100,   0.500\r\n"
      "  48,  50.000,  12.000\r\n"
      "  62,  80.000,  17.000, 999.000, 999.000, 999.000, 999.000, 999.000,   0.040, 999.000,"
      " 999.000, 999.000, 999.000\r\n"
      "  18, 100.000,  21.000\r\n";
  const std::string file = with_boundaries + SectionFile("  60.000");
  auto survey = MakeSurvey();
  SectionFilesReport report;
  ReadSectionFiles({{"two.csv", file}}, *survey, report);
  ASSERT_EQ(survey->section_count, 2);
  auto native = MakeSurvey();
  ReadError error;
  ASSERT_TRUE(ReadNativeSurvey(file, *native, error));
  EXPECT_EQ(survey->section(1), native->section(1));
  EXPECT_EQ(survey->section(2), native->section(2));
  EXPECT_EQ(survey->section(1).boundary[1][kRoughnessLeft], 0.035);
  EXPECT_EQ(survey->section(1).boundary[2][kRoughnessLeft], kUnset);
}

// A survey read again keeps nothing of the last read: neither sections beyond the
// new count nor the extra fields of any slot.
TEST(SectionFiles, ASurveyReadAgainKeepsNoExtraFields) {
  auto survey = MakeSurvey();
  SectionFilesReport report;
  ReadSectionFiles(Folder(), *survey, report);
  ASSERT_TRUE(survey->HasExtraFields());
  survey->extra(7).SetPointValue(1, "0.030");  // a slot whose section was never written
  ReadError error;
  ASSERT_TRUE(ReadNativeSurvey("  13.000,,,,,,   0\r\n", *survey, error)) << error.reason;
  EXPECT_EQ(survey->section_count, 1);
  for (int s = 1; s <= 7; ++s) {
    EXPECT_TRUE(survey->extra(s).Empty()) << s;
    if (s > 1) {
      EXPECT_EQ(survey->section(s).header.point_count, 0) << s;
    }
  }
}

// A section with a structure whose structure line is empty, last in its file: the
// empty line is that section's, not a blank line at the end, so the file Kawax
// writes for it reads back.
TEST(SectionFiles, AnEmptyStructureLineEndingTheFileBelongsToItsSection) {
  std::string file = SectionFile("  13.200");
  file.replace(file.find(", 0,20230401"), 12, ", 1,20230401");
  file += "\r\n";
  for (const std::string trailing : {"", "\r\n \r\n"}) {
    auto survey = MakeSurvey();
    SectionFilesReport report;
    ReadSectionFiles({{"13.200k.csv", file + trailing}}, *survey, report);
    EXPECT_TRUE(report.failures.empty()) << report.Text();
    ASSERT_EQ(survey->section_count, 1);
    EXPECT_EQ(survey->section(1).header.structure_flag, 1);
    EXPECT_EQ(survey->section(1).structure_text, "");
    EXPECT_EQ(WriteSectionFile(*survey, 1), file);
  }
}

// The two menu commands with a scripted user.
class SectionFilesCommands : public ::testing::Test {
 protected:
  std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (const auto& f : Folder()) paths.push_back(dir.Write(f.name, f.bytes));
    return paths;
  }

  ScratchDir dir;
  Document document;
  ViewState view;
  FakeUserInterface ui;
};

TEST_F(SectionFilesCommands, OpenListsTheProblemsAndCancelKeepsTheOpenSurvey) {
  ReadError error;
  ASSERT_TRUE(ReadNativeSurvey(SectionFile("   1.000"), document.survey(), error));
  document.path = "open.csv";
  const auto paths = Paths();

  ui.open_files_answers = {paths};
  ui.result_answers = {false};
  OpenSectionFiles(document, view, ui);
  ASSERT_EQ(ui.results.size(), 1u);
  EXPECT_NE(ui.results[0].find("broken.csv:3:"), std::string::npos);
  EXPECT_EQ(document.survey().section_count, 1);
  EXPECT_EQ(document.path, "open.csv");

  ui.open_files_answers = {paths};
  ui.result_answers = {true};
  OpenSectionFiles(document, view, ui);
  EXPECT_EQ(document.survey().section_count, 4);
  // Like an import: no native file name, so saving asks for one.
  EXPECT_EQ(document.path, "");
  EXPECT_EQ(view.current.section, 1);
  EXPECT_FALSE(IsCommandEnabled(view.flags, command::kSave));
  EXPECT_TRUE(IsCommandEnabled(view.flags, command::kSectionFilesSave));
}

TEST_F(SectionFilesCommands, SaveWritesOneFilePerSectionAfterAskingToReplace) {
  const auto paths = Paths();
  ui.open_files_answers = {std::vector<std::string>{paths[0], paths[1], paths[4]}};
  OpenSectionFiles(document, view, ui);  // no problem: no result window
  ASSERT_TRUE(ui.results.empty());
  ASSERT_EQ(document.survey().section_count, 3);

  const std::string out = dir.File("out");
  std::string error;
  ASSERT_TRUE(MakeFolder(out, error)) << error;
  dir.Write("out/13.200k.csv", "old");
  auto& patterns = ui.file_name_pattern_answers;

  // A pattern that gives every section one name is refused and asked again; then
  // Cancel on the replace question writes nothing.
  ui.folder_answers = {out};
  patterns = {{"river.csv"}, {"{KP}k.csv"}};
  ui.result_answers = {false};
  SaveSectionFiles(document, view, ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].find("断面 1 と断面 2 が同じファイル名「river.csv」"), 0u);
  ASSERT_EQ(ui.results.size(), 1u);
  EXPECT_NE(ui.results[0].find("\r\n13.200k.csv\r\n"), std::string::npos);
  EXPECT_EQ(ScratchDir::Read(dir.File("out/13.200k.csv")), "old");
  EXPECT_FALSE(PathExists(dir.File("out/13.000k.csv")));

  ui.folder_answers = {out};
  patterns = {{"{KP}k.csv"}};
  ui.result_answers = {true};
  SaveSectionFiles(document, view, ui);
  std::vector<std::string> written;
  ASSERT_TRUE(ListFolderFiles(out, ".csv", written, error));
  EXPECT_EQ(written,
            (std::vector<std::string>{dir.File("out/13.000k.csv"), dir.File("out/13.200k.csv"),
                                      dir.File("out/13.400k.csv")}));
  EXPECT_EQ(ScratchDir::Read(written[1]), SectionFile("  13.200", "0.030"));
}

// A write of the files killed half-way (here by the file-size limit, as kill -9
// would) leaves the target folder as it was and its hidden work folder beside it;
// the next write of the same folder removes that and puts every file in place.
TEST(SectionFiles, AFolderWriteKilledHalfWayChangesNothingAndIsCleanedUpNextTime) {
  ScratchDir dir;
  Document document;
  std::string error;
  ASSERT_TRUE(LoadNativeFile(std::string(KAWAX_SAMPLES) + "/sample.csv", document, error));
  const Survey& survey = document.survey();
  std::vector<std::string> names;
  ASSERT_EQ(SectionFileNames(kDefaultSectionFilePattern, survey, names), "");
  const std::string out = dir.File("out");
  ASSERT_TRUE(MakeFolder(out, error)) << error;
  dir.Write("out/0.000k.csv", "old");
  dir.Write("out/notes.txt", "kept");

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    const struct rlimit no_core = {0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    const struct rlimit limit = {100, 100};  // less than a section's file
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string ignored;
    SaveSectionFolder(survey, out, names, ignored);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_EQ(ScratchDir::Read(out + "/0.000k.csv"), "old");
  std::vector<std::string> beside;
  for (const auto& e : std::filesystem::directory_iterator(dir.File(""))) {
    beside.push_back(e.path().filename().string());
  }
  ASSERT_EQ(beside.size(), 2u);  // out and the work folder left

  ASSERT_TRUE(SaveSectionFolder(survey, out, names, error)) << error;
  beside.clear();
  for (const auto& e : std::filesystem::directory_iterator(dir.File(""))) {
    beside.push_back(e.path().filename().string());
  }
  EXPECT_EQ(beside, std::vector<std::string>{"out"});
  std::vector<std::string> written;
  ASSERT_TRUE(ListFolderFiles(out, ".csv", written, error));
  EXPECT_EQ(written.size(), static_cast<size_t>(survey.section_count));
  EXPECT_EQ(ScratchDir::Read(out + "/0.000k.csv"), WriteSectionFile(survey, 1));
  EXPECT_EQ(ScratchDir::Read(out + "/notes.txt"), "kept");
}

}  // namespace
}  // namespace kawax
