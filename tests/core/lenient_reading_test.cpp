// Survey files read leniently but never silently: fields that are not numbers are
// listed after the load, UTF-8 files are read converted, and a file whose first
// line is no section header is refused. The same readers serve the open command,
// the batch tool, the overlays, the per-section files and the comparison.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp932.h"
#include "base/printf.h"
#include "commands/compare_command.h"
#include "commands/file_commands.h"
#include "fake_user_interface.h"
#include "formats/native_file.h"
#include "formats/section_files.h"
#include "formats/supplementary.h"
#include "model/document.h"
#include "cli_fixture.h"
#include "scratch_dir.h"
#include "session/overlay.h"
#include "session/view_state.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

using testing::FakeUserInterface;
using testing::ScratchDir;

// UTF-8 bytes as written, whatever the literals' code page.
std::string Utf8(const char8_t* text) { return std::string(reinterpret_cast<const char*>(text)); }

const std::string kHeader = "1.0,0,0,0,0,0,3,0,0,0,0,1,0\r\n";  // three points, a structure line

// A section with three points and a structure line, its second point line `middle`.
std::string Section3(const std::string& middle, const std::string& structure = "bridge") {
  return kHeader + "1,0,5\r\n" + middle + "\r\n18,10,5\r\n" + structure + "\r\n";
}

// `count` pseudo-random bytes, with no line end before the first comma run.
std::string RandomBytes(int count) {
  std::string bytes;
  unsigned seed = 29;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>((seed >> 16) & 0xFF));
  }
  return bytes;
}

struct ReadCase {
  const char* name;
  std::string bytes;
  bool loads;
  std::string notes;      // what the load lists (file name left out); empty for none
  std::string refusal;    // the message of a refused file (file name left out)
  float h2 = 0;           // height of point 2 when the file loads
  std::string structure;  // structure text (cp932) when it loads
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class SurveyFileReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SurveyFileReading, LoadsWarnsOrRefuses) {
  const ReadCase& c = GetParam();
  ScratchDir dir;
  const std::string name = std::string(c.name) + ".csv";
  const std::string path = dir.Write(name, c.bytes);

  Document document;
  synthetic::MakeSampleSurvey(document.survey());
  document.path = "open.csv";
  const std::string before = WriteNativeSurvey(document.survey());

  std::string message;
  std::string notes;
  ASSERT_EQ(LoadNativeFile(path, document, message, &notes), c.loads) << message;
  if (c.loads) {
    EXPECT_EQ(notes, c.notes.empty() ? "" : name + c.notes);
    const Section& s = document.survey().section(1);
    EXPECT_EQ(s.point(2).h, c.h2);
    EXPECT_EQ(s.structure_text, c.structure);
  } else {
    EXPECT_EQ(message, name + c.refusal);
    EXPECT_EQ(WriteNativeSurvey(document.survey()), before);
    EXPECT_EQ(document.path, "open.csv");
  }
}

// The notes of 25 lines: the first 20 listed, the rest counted.
std::string ManyBadLines() {
  std::string text = "1.0,0,0,0,0,0,25,0,0,0,0,0,0\r\n";
  for (int k = 1; k <= 25; ++k) text += "0,1x,2\r\n";
  return text;
}
std::string ManyBadNotes() {
  std::string notes;
  for (int k = 1; k <= 20; ++k) {
    if (k > 1) notes += "\r\n" + std::string("many_bad_lines.csv");
    notes += Format(" %d行目: 数値でない値「1x」を 0 として読みました", k + 1);
  }
  return notes + "\r\nほかに 5 行、数値でない値を 0 として読みました";
}

const std::string kUtf8Note =
    " は UTF-8 のファイルでした。シフトJISに変換して読みました（保存はシフトJISで書きます）。";
const std::string kNotSurvey = "は測量データのファイルではありません（1行目）";

INSTANTIATE_TEST_SUITE_P(
    Table, SurveyFileReading,
    ::testing::Values(
        ReadCase{"plain", Section3("0,5,3"), true, "", "", 3, "bridge"},
        // scanf reads "1x.5" as far as it goes (L 1) and stops: H stays 0.
        ReadCase{"letters_in_l", Section3("  28,  1x.5,"), true,
                 " 3行目: 数値でない値「1x.5」を 0 として読みました", "", 0, "bridge"},
        ReadCase{"letters_in_h", Section3("0,5,abc"), true,
                 " 3行目: 数値でない値「abc」を 0 として読みました", "", 0, "bridge"},
        ReadCase{"legend_not_whole", Section3("2.5,5,3"), true,
                 " 3行目: 数値でない値「2.5」を 0 として読みました", "", 0, "bridge"},
        // A header field after the count; the count itself reads.
        ReadCase{"letters_in_header",
                 "1.0,0,0,0,0,0,3,0,0,0,0,1,x1\r\n1,0,5\r\n0,5,3\r\n18,10,5\r\nb\r\n", true,
                 " 1行目: 数値でない値「x1」を 0 として読みました", "", 3, "b"},
        ReadCase{
            "letters_in_boundary_parameter",
            "1.0,0,0,0,0,0,3,0,0,0,0,0,0\r\n1,0,5\r\n61,5,3,0.03,abc,0,0,0,0,0,0,0,0\r\n18,10,5\r\n",
            true, " 3行目: 数値でない値「abc」を 0 として読みました", "", 3, ""},
        ReadCase{"many_bad_lines", ManyBadLines(), true, ManyBadNotes(), "", 0, ""},
        // Blanks and empty fields are the lenient reading itself: nothing to say.
        ReadCase{"blanks_and_empty_fields", Section3(" 0 , 5 ,  "), true, "", "", 0, "bridge"},
        // cp932 Japanese is never valid UTF-8: read as it is.
        ReadCase{"cp932_text", Section3("0,5,3", "河川橋"), true, "", "", 3, "河川橋"},
        ReadCase{"utf8_with_bom", "\xEF\xBB\xBF" + Section3("0,5,3", Utf8(u8"河川橋")), true,
                 kUtf8Note, "", 3, "河川橋"},
        ReadCase{"utf8_without_bom", Section3("0,5,3", Utf8(u8"河川橋")), true, kUtf8Note, "", 3,
                 "河川橋"},
        ReadCase{"utf8_ascii_bom_only", "\xEF\xBB\xBF" + Section3("0,5,3"), true, kUtf8Note, "", 3,
                 "bridge"},
        ReadCase{"random_bytes", RandomBytes(3000), false, "", kNotSurvey, 0, ""},
        ReadCase{"spreadsheet_title_row", "KP,L,H\r\n" + Section3("0,5,3"), false, "", kNotSurvey,
                 0, ""},
        ReadCase{"six_fields", "1.0,0,0,0,0,0\r\n", false, "", kNotSurvey, 0, ""},
        ReadCase{"count_not_whole", "1.0,0,0,0,0,0,2.5,0,0,0,0,0,0\r\n0,1,1\r\n0,2,2\r\n", false,
                 "", kNotSurvey, 0, ""},
        ReadCase{"count_empty", "1.0,0,0,0,0,0,,0,0,0,0,0,0\r\n", false, "", kNotSurvey, 0, ""},
        ReadCase{"blank_first_line", "\r\n" + Section3("0,5,3"), false, "", kNotSurvey, 0, ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The character cp932 lacks is named with its line (the structure line, 5).
TEST(SurveyFileReading, AUtf8CharacterWithoutCp932NamesItsLine) {
  auto survey = MakeSurvey();
  ReadError error;
  EXPECT_FALSE(ReadNativeSurvey(Section3("0,5,3", Utf8(u8"橋\U0001F309")), *survey, error));
  EXPECT_EQ(error.line, 5);
  EXPECT_FALSE(error.not_survey);
  EXPECT_EQ(DescribeReadError("/x/a.csv", error),
            "/x/a.csv:5: UTF-8 のファイルに、シフトJISにない文字があります。");
}

// Overlays, per-section files and the comparison read through the same rules.
class OtherReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string message;
    ASSERT_TRUE(LoadNativeFile(dir.Write("open.csv", Section3("0,5,3")), document, message));
    view.flags.OnNativeLoad();
    view.overlays.OnSurveyLoaded();
    view.current.section = 1;
  }
  ScratchDir dir;
  Document document;
  ViewState view;
  FakeUserInterface ui;
};

TEST_F(OtherReaders, OverlayOfAUtf8FileIsDrawnAndSaidOnceAndANonSurveyRefused) {
  const std::string utf8 =
      dir.Write("utf8.csv", "\xEF\xBB\xBF" + Section3("0,5,4x", Utf8(u8"河川")));
  EXPECT_EQ(AddOverlay(view.overlays, ui, utf8, 1.0f), OverlayAdd::kAdded);
  EXPECT_EQ(view.overlays.section(1).structure_text, "河川");
  EXPECT_EQ(view.overlays.section(1).point(2).l, 5.0f);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0],
            "utf8.csv" + kUtf8Note + "\r\nutf8.csv 3行目: 数値でない値「4x」を 0 として読みました");
  // Another KP of the same file reads from its converted text without a word.
  RefreshOverlays(view.overlays, ui, 1.0f);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(view.overlays.section(1).structure_text, "河川");

  const std::string title = dir.Write("title.csv", "KP,L,H\r\n" + Section3("0,5,3"));
  EXPECT_EQ(AddOverlay(view.overlays, ui, title, 1.0f), OverlayAdd::kBroken);
  EXPECT_EQ(ui.messages.back(), "title.csv" + kNotSurvey);
  EXPECT_EQ(view.overlays.count, 1);
}

TEST_F(OtherReaders, SectionFilesListTheirNotesAndRefuseANonSurvey) {
  auto survey = MakeSurvey();
  SectionFilesReport report;
  ReadSectionFiles({{"a.csv", Section3("0,5,zz")},
                    {"b.csv", "\xEF\xBB\xBF" + Section3("0,5,3").replace(0, 3, "2.0")},
                    {"c.csv", "x,y,z\r\n"}},
                   *survey, report);
  EXPECT_EQ(report.files_read, 2);
  EXPECT_EQ(report.failures, std::vector<std::string>{"c.csv" + kNotSurvey});
  EXPECT_EQ(report.notes,
            (std::vector<std::string>{"a.csv 3行目: 数値でない値「zz」を 0 として読みました",
                                      "b.csv" + kUtf8Note}));
  EXPECT_NE(report.Text().find("a.csv 3行目"), std::string::npos);
}

TEST_F(OtherReaders, ComparedSurveysReadTheSameWay) {
  std::string message;
  std::string notes;
  auto other = MakeSurvey();
  EXPECT_TRUE(ReadOtherSurvey(dir.Write("old.csv", Section3("0,5,3y")), *other, message, &notes));
  EXPECT_EQ(notes, "old.csv 3行目: 数値でない値「3y」を 0 として読みました");
  EXPECT_FALSE(ReadOtherSurvey(dir.Write("junk.csv", RandomBytes(3000)), *other, message));
  EXPECT_EQ(message, "junk.csv" + kNotSurvey);
}

// Supplementary data: a value that is not a number is named with its file and
// line instead of being read as 999 or in part; a KP that is not a number still
// leaves its line out.
struct SuppCase {
  const char* name;
  std::string line;
  bool reads;
  std::string reason;  // when refused
  float high = 999;    // the planned high water level of KP 1.0 when read
};

void PrintTo(const SuppCase& c, std::ostream* os) { *os << c.name; }

class SupplementaryValues : public ::testing::TestWithParam<SuppCase> {};

TEST_P(SupplementaryValues, NotANumberIsNamed) {
  const SuppCase& c = GetParam();
  auto survey = MakeSurvey();
  survey->section(1).header.kp = 1.0f;
  survey->section_count = 1;
  SupplementaryData data;
  ReadError error;
  ASSERT_EQ(ReadSupplementaryData("title\r\n" + c.line + "\r\n", *survey, data, error), c.reads);
  if (c.reads) {
    EXPECT_EQ(data.high_water[1], c.high);
  } else {
    EXPECT_EQ(error.line, 2);
    EXPECT_EQ(error.reason, c.reason);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SupplementaryValues,
    ::testing::Values(SuppCase{"plain", "1.0,1.5,0.03,15.5,2,1,7", true, "", 15.5f},
                      SuppCase{"blanks", " 1.0 , 1.5 ,0.03, 15.5 ,2,1,7", true, "", 15.5f},
                      SuppCase{"fields_not_reached", "1.0,1.5,0.03", true, ""},
                      SuppCase{"kp_letters_ignored", "abc,1.5,0.03,15.5,2,1,7", true, ""},
                      SuppCase{"letters_in_level", "1.0,1.5,0.03,1x.5,2,1,7", false,
                               "4番目の値「1x.5」が数値ではありません。"},
                      SuppCase{"letters_in_roughness", "1.0,1.5,abc,15.5,2,1,7", false,
                               "3番目の値「abc」が数値ではありません。"},
                      SuppCase{"int_field_not_whole", "1.0,1.5,0.03,15.5,2,1.5,7", false,
                               "6番目の値「1.5」が数値ではありません。"},
                      SuppCase{"kp_partly_a_number", "1.0k,1.5,0.03,15.5,2,1,7", false,
                               "1番目の値「1.0k」が数値ではありません。"}),
    [](const ::testing::TestParamInfo<SuppCase>& info) { return std::string(info.param.name); });

// The batch tool lists the lines on standard error and keeps its exit status.
class LenientReadingCli : public testing::CliFixture {};

TEST_F(LenientReadingCli, NotesGoToStandardErrorAndARefusalFails) {
  const std::string bad = dir.Write("bad.csv", Section3("48,5,abc"));
  EXPECT_EQ(Run("save " + bad + " -o " + dir.File("out.csv")), 0);
  EXPECT_EQ(err, Cp932ToUtf8("bad.csv 3行目: 数値でない値「abc」を 0 として読みました") + "\n");

  const std::string junk = dir.Write("junk.csv", RandomBytes(3000));
  EXPECT_EQ(Run("save " + junk + " -o " + dir.File("out2.csv")), 1);
  EXPECT_EQ(err, Cp932ToUtf8("junk.csv" + kNotSurvey) + "\n");
}

}  // namespace
}  // namespace kawax
