// The native survey file: exact bytes, the reader's line fixing and scanf reading,
// capacities, and files that must fail without losing the open survey.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <string>
#include <thread>
#include <vector>

#include "base/file_bytes.h"
#include "formats/native_file.h"
#include "session/view_state.h"
#include "model/document.h"
#include "model/legend.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

std::unique_ptr<Survey> Read(const std::string& bytes) {
  auto survey = MakeSurvey();
  ReadError error;
  EXPECT_TRUE(ReadNativeSurvey(bytes, *survey, error)) << error.line << ": " << error.reason;
  return survey;
}

std::string PointLines(int count, int legend = 0) {
  std::string out;
  for (int k = 1; k <= count; ++k)
    out += std::to_string(legend) + "," + std::to_string(k) + ",1.5\r\n";
  return out;
}

TEST(NativeFile, WritesTheDocumentedExampleByteForByte) {
  auto survey = MakeSurvey();
  Section& s = survey->section(1);
  s.header = {50.2f, 80.0f, 21.3f, 21.1f, 15.2f, 15.4f, 2, 19.8f, 0.0f, 19.9f, 0.0f, 0, 20010401};
  s.points[1] = {1, 0.0f, 21.3f};
  s.points[2] = {18, 150.0f, 21.1f};
  survey->section_count = 1;
  EXPECT_EQ(WriteNativeSurvey(*survey),
            "  50.200,  80.000,  21.300,  21.100,  15.200,  15.400,   2,  19.800,        ,"
            "  19.900,        , 0,20010401\r\n"
            "   1,   0.000,  21.300\r\n"
            "  18, 150.000,  21.100\r\n");
}

TEST(NativeFile, DivisionBoundaryLineCarriesTenParametersInFileOrder) {
  const std::string bytes =
      "1.0,0,0,0,0,0,3,0,0,0,0,0,0\r\n"
      "0,0,5\r\n"
      "63,10,4,0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9,1.0\r\n"
      "62,20,5\r\n";
  auto survey = Read(bytes);
  const Section& s = survey->section(1);
  EXPECT_EQ(s.division[0], 2);
  EXPECT_EQ(s.division[3], 2);
  EXPECT_EQ(s.division[2], 3);
  const auto& b = s.boundary[3];
  EXPECT_DOUBLE_EQ(b[kRoughnessLeft], 0.1);
  EXPECT_DOUBLE_EQ(b[kTreeHeightLeft], 0.2);
  EXPECT_DOUBLE_EQ(b[kTreeRoughnessLeft], 0.3);
  EXPECT_DOUBLE_EQ(b[kMixingFLeft], 0.4);
  EXPECT_DOUBLE_EQ(b[kMixingFPrimeLeft], 0.5);
  EXPECT_DOUBLE_EQ(b[kRoughnessRight], 0.6);
  EXPECT_DOUBLE_EQ(b[kTreeHeightRight], 0.7);
  EXPECT_DOUBLE_EQ(b[kTreeRoughnessRight], 0.8);
  EXPECT_DOUBLE_EQ(b[kMixingFRight], 0.9);
  EXPECT_DOUBLE_EQ(b[kMixingFPrimeRight], 1.0);
  // A boundary line with only three fields keeps its parameters unset.
  for (double v : s.boundary[2]) EXPECT_TRUE(IsUnset(v));
  // Written back in the same order, the unset ones as 999.000.
  const std::string written = WriteNativeSurvey(*survey);
  EXPECT_NE(written.find("  63,  10.000,   4.000,   0.100,   0.200,   0.300,   0.400,   0.500,"
                         "   0.600,   0.700,   0.800,   0.900,   1.000\r\n"),
            std::string::npos);
  EXPECT_NE(written.find("  62,  20.000,   5.000, 999.000, 999.000"), std::string::npos);
}

TEST(NativeFile, EmptyFieldsReadAsZero) {
  // Leading, doubled and trailing commas; the blanked zero fields of a written header.
  auto survey = Read(",80,,21.1,  ,15.4,1,,,19.9,,1,\r\n5,1,2\r\nstructure\r\n");
  const SectionHeader& h = survey->section(1).header;
  EXPECT_EQ(h.kp, 0.0f);
  EXPECT_EQ(h.flow_distance, 80.0f);
  EXPECT_EQ(h.left_stake_height, 0.0f);
  EXPECT_EQ(h.right_stake_height, 21.1f);
  EXPECT_EQ(h.right_water_edge_height, 15.4f);
  EXPECT_EQ(h.right_levee_toe_height, 19.9f);
  EXPECT_EQ(h.structure_flag, 1);
  EXPECT_EQ(h.survey_date, 0);
  EXPECT_EQ(FixLine(" ,1,, 2 ,"), "0,1,0,2,0");
  EXPECT_EQ(FixLine(",,,", "999"), "999,999,999,999");
}

TEST(NativeFile, ReadsScanfStyle) {
  // %i reads hexadecimal and octal as scanf does; a line that stops parsing
  // leaves the rest at zero.
  auto survey = Read("2.5,0,0,0,0,0,3,0,0,0,0,0,20010401\r\n0x10,1,2\r\n010,3\r\nabc,4,5\r\n");
  const Section& s = survey->section(1);
  EXPECT_EQ(s.points[1].legend, 16);
  EXPECT_EQ(s.points[2].legend, 8);
  EXPECT_EQ(s.points[2].l, 3.0f);
  EXPECT_EQ(s.points[2].h, 0.0f);
  EXPECT_EQ(s.points[3].legend, 0);
  EXPECT_EQ(s.points[3].l, 0.0f);
}

TEST(NativeFile, StructureTextIsKeptAsBytes) {
  // Blanks, an invalid cp932 byte and a NUL survive reading and writing.
  std::string text = std::string("  橋梁 \x80\xFF") + '\0' + "end ";
  std::string bytes = "1.0,0,0,0,0,0,1,0,0,0,0,1,0\r\n0,0,0\r\n" + text + "\r\n";
  auto survey = Read(bytes);
  EXPECT_EQ(survey->section(1).structure_text, text);
  EXPECT_NE(WriteNativeSurvey(*survey).find(text + "\r\n"), std::string::npos);
}

TEST(NativeFile, ClampsPointsAndSections) {
  std::string bytes = "1.0,0,0,0,0,0,1200,0,0,0,0,0,0\r\n" + PointLines(1200) +
                      "2.0,0,0,0,0,0,1,0,0,0,0,0,0\r\n" + PointLines(1);
  auto survey = Read(bytes);
  EXPECT_EQ(survey->section_count, 2);
  EXPECT_EQ(survey->section(1).header.point_count, 999);
  EXPECT_EQ(survey->section(1).points[999].l, 999.0f);
  EXPECT_EQ(survey->section(2).header.kp, 2.0f);

  std::string many;
  for (int s = 1; s <= 495; ++s)
    many += std::to_string(s) + ",0,0,0,0,0,1,0,0,0,0,0,0\r\n0,1,1\r\n";
  auto big = Read(many);
  EXPECT_EQ(big->section_count, 490);
  EXPECT_EQ(big->section(490).header.kp, 490.0f);
  // The survey has no slot for a 491st section to land in.
  EXPECT_EQ(big->slot_count(), static_cast<size_t>(kMaxSections) + 1);
}

TEST(NativeFile, KpOrderCheckAndTreeLimits) {
  EXPECT_FALSE(Read("1,0,0,0,0,0,0,0,0,0,0,0,0\n1,0,0,0,0,0,0,0,0,0,0,0,0\n"
                    "2,0,0,0,0,0,0,0,0,0,0,0,0\n")
                   ->load_error);
  EXPECT_TRUE(Read("1,0,0,0,0,0,0,0,0,0,0,0,0\n3,0,0,0,0,0,0,0,0,0,0,0,0\n"
                   "2,0,0,0,0,0,0,0,0,0,0,0,0\n")
                  ->load_error);
  // No boundary: limits 1 and the point count.
  auto plain = Read("1,0,0,0,0,0,3,0,0,0,0,0,0\n0,0,1\n0,1,2\n0,2,3\n");
  EXPECT_EQ(plain->section(1).division[kLeftTreeLimitRow], 1);
  EXPECT_EQ(plain->section(1).division[kRightTreeLimitRow], 3);
  // One boundary at point 3 with tree heights 4 (left) and 6 (right): the first
  // point above them walking outwards.
  auto trees = Read(
      "1,0,0,0,0,0,5,0,0,0,0,0,0\n0,0,9\n0,1,5\n61,2,1,0.03,4,0.05,0.1,0.1,0.03,6,0.05,0.1,0.1\n"
      "0,3,5\n0,4,7\n");
  EXPECT_EQ(trees->section(1).division[kLeftTreeLimitRow], 2);
  EXPECT_EQ(trees->section(1).division[kRightTreeLimitRow], 5);
}

TEST(NativeFile, LScaleAndOffsetAreWrittenIntoL) {
  auto survey = Read("1,0,0,0,0,0,2,0,0,0,0,0,0\r\n0,10,1\r\n0,20,2\r\n");
  survey->section(1).l_offset = 2.5f;
  survey->section(1).l_scale = 2.0f;
  auto again = Read(WriteNativeSurvey(*survey));
  EXPECT_EQ(again->section(1).points[1].l, 22.5f);
  EXPECT_EQ(again->section(1).points[2].l, 42.5f);
  EXPECT_EQ(again->section(1).l_offset, 0.0f);
  EXPECT_EQ(again->section(1).l_scale, 1.0f);
}

TEST(NativeFile, RoundTripGivesIdenticalBytes) {
  for (bool full : {false, true}) {
    auto survey = MakeSurvey();
    if (full) synthetic::MakeFullSurvey(*survey, 20, 999, 3);
    else synthetic::MakeSampleSurvey(*survey);
    const std::string first = WriteNativeSurvey(*survey);
    const std::string second = WriteNativeSurvey(*Read(first));
    EXPECT_EQ(first, second);
  }
}

// A survey is reused from load to load: reading a small file where a bigger survey
// was (more sections and points, boundaries, structure text, extra fields, an L
// transformation) leaves nothing of it in any slot.
TEST(NativeFile, ReusedSurveyKeepsNothingOfTheLastOne) {
  auto big = MakeSurvey();
  synthetic::MakeFullSurvey(*big, 40, 999, 3);
  big->section(2).header.structure_flag = 1;
  big->section(2).structure_text = "bridge";
  big->section(3).l_scale = 2.0f;
  big->section(3).l_offset = 1.0f;
  big->extra(4).header[SectionExtras::kRiverName] = "river";
  big->extra(4).SetPointValue(5, "0.035");
  auto reused = Read(WriteNativeSurvey(*big));

  const std::string small = "1.000,0,3.0,3.0,,,2,,,,,0,20240101\r\n0,0.0,3.0\r\n0,5.0,1.0\r\n";
  ReadError error;
  ASSERT_TRUE(ReadNativeSurvey(small, *reused, error)) << error.line << ": " << error.reason;
  const auto fresh = Read(small);
  for (int s = 0; s < static_cast<int>(Survey::slot_count()); ++s) {
    EXPECT_TRUE(reused->section(s) == fresh->section(s)) << "section slot " << s;
    EXPECT_TRUE(reused->extra(s) == fresh->extra(s)) << "extras slot " << s;
  }
  EXPECT_EQ(reused->section_count, 1);

  EXPECT_EQ(WriteNativeSurvey(*reused), WriteNativeSurvey(*fresh));
}

// The overlays and the pre-edit copy live in the session: saving a survey while
// both are filled writes the survey alone.
TEST(NativeFile, SavingNeverWritesOverlaysOrThePreEditCopy) {
  auto survey = MakeSurvey();
  synthetic::MakeSampleSurvey(*survey);
  const std::string alone = WriteNativeSurvey(*survey);
  ViewState view;
  view.history.SavePreEditCopy(survey->section(1), survey->extra(1));
  view.overlays.section(1) = survey->section(2);
  view.overlays.section(1).header.kp = 99.0f;
  view.overlays.count = 1;
  view.overlays.active = true;
  EXPECT_EQ(WriteNativeSurvey(*survey), alone);
  EXPECT_EQ(Read(alone)->section_count, survey->section_count);
}

// Files that must either load as described or fail with the file and line named,
// leaving the open survey as it was.
struct BadFile {
  const char* name;
  std::string bytes;
  bool loads;
  int line;  // of the failure
};

void PrintTo(const BadFile& file, std::ostream* os) { *os << file.name; }

class NativeFileBadInput : public ::testing::TestWithParam<BadFile> {};

TEST_P(NativeFileBadInput, LoadsOrFailsCleanly) {
  const BadFile& c = GetParam();
  const std::string path = ::testing::TempDir() + "kawax_bad_" + c.name + ".csv";
  std::string error;
  ASSERT_TRUE(SaveFileSafely(path, c.bytes, error));

  Document document;
  synthetic::MakeSampleSurvey(document.survey());
  document.path = "open.csv";
  const std::string before = WriteNativeSurvey(document.survey());

  std::string message;
  const bool loaded = LoadNativeFile(path, document, message);
  EXPECT_EQ(loaded, c.loads) << message;
  if (!c.loads) {
    EXPECT_EQ(WriteNativeSurvey(document.survey()), before);
    EXPECT_EQ(document.path, "open.csv");
    // "path:line: reason", or for a file that is no survey file its name and line.
    const bool named =
        message.find(path + ":" + std::to_string(c.line) + ": ") != std::string::npos ||
        message.find(std::string("（") + std::to_string(c.line) + "行目）") != std::string::npos;
    EXPECT_TRUE(named) << message;
  }
  std::remove(path.c_str());
}

const std::string kHeader = "1.0,0,0,0,0,0,2,0,0,0,0,0,0\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, NativeFileBadInput,
    ::testing::Values(
        BadFile{"empty_file", "", true, 0},
        BadFile{"blank_between_sections", kHeader + "0,1,1\r\n0,2,2\r\n\r\n" + kHeader, false, 4},
        BadFile{"blank_line_of_spaces", kHeader + "0,1,1\r\n   \r\n", false, 3},
        BadFile{"ends_inside_points", kHeader + "0,1,1\r\n", false, 3},
        BadFile{"missing_structure_line", "1.0,0,0,0,0,0,1,0,0,0,0,1,0\r\n0,1,1\r\n", false, 3},
        BadFile{"negative_point_count", "1.0,0,0,0,0,0,-5,0,0,0,0,0,0\r\n", false, 1},
        BadFile{"huge_point_count", "1.0,0,0,0,0,0,2147483647,0,0,0,0,0,0\r\n0,1,1\r\n", false, 3},
        // A legend code of 100000 digits is beyond any int.
        BadFile{"long_line", kHeader + std::string(100000, '7') + ",1,1\r\n0,2,2\r\n", false, 2},
        // Numbers the program cannot hold: refused where they stand.
        BadFile{"huge_height", kHeader + "0,1,1e17\r\n0,2,2\r\n", false, 2},
        BadFile{"nan_kp", "nan,0,0,0,0,0,0,0,0,0,0,0,0\r\n", false, 1},
        BadFile{"infinite_l", kHeader + "0,1,1\r\n0,-inf,2\r\n", false, 3},
        BadFile{"huge_negative", "1.0,0,-3e38,0,0,0,0,0,0,0,0,0,0\r\n", false, 1},
        BadFile{"date_beyond_int", "1.0,0,0,0,0,0,0,0,0,0,0,0,99999999999\r\n", false, 1},
        BadFile{
            "huge_boundary_parameter",
            "1.0,0,0,0,0,0,1,0,0,0,0,0,0\r\n61,1,1,0.03,1e300,999,999,999,999,999,999,999,999\r\n",
            false, 2},
        BadFile{"largest_held_values", "1000000,0,0,0,0,0,1,0,0,0,0,0,0\r\n0,-1000000,1e6\r\n",
                true, 0},
        BadFile{"nul_bytes", kHeader + std::string("0,1\0,1\r\n", 8) + "0,2,2\r\n", true, 0},
        BadFile{"cr_only_line_ends", "1.0,0,0,0,0,0,2,0,0,0,0,0,0\r0,1,1\r0,2,2\r", false, 2},
        BadFile{"lf_only_line_ends", "1.0,0,0,0,0,0,2,0,0,0,0,0,0\n0,1,1\n0,2,2\n", true, 0},
        // Not a section header: no survey file at all (lenient_reading_test.cpp).
        BadFile{"garbage_numbers", "x,y,z\r\n", false, 1},
        BadFile{"empty_structure_line", "1.0,0,0,0,0,0,0,0,0,0,0,1,0\r\n\r\n", true, 0}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Random damage to a real file: every result is either a survey within capacity or a
// fault that names a line of the file.
TEST(NativeFile, DamagedFilesNeverBreakTheReader) {
  auto sample = MakeSurvey();
  synthetic::MakeSampleSurvey(*sample);
  sample->section_count = 4;
  const std::string good = WriteNativeSurvey(*sample);
  const char replacements[] = {',', '\r', '\n', ' ', '-', '.', '9', '0', 'x', '\0', '\x81'};
  unsigned seed = 7;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFFFF;
  };
  auto survey = MakeSurvey();
  for (int round = 0; round < 300; ++round) {
    std::string bytes = good;
    const int edits = 1 + static_cast<int>(next() % 6);
    for (int e = 0; e < edits; ++e) {
      const size_t at = next() % bytes.size();
      switch (next() % 3) {
        case 0: bytes[at] = replacements[next() % sizeof replacements]; break;
        case 1: bytes.erase(at, 1 + next() % 40); break;
        default:
          bytes.insert(at, std::string(1 + next() % 3, replacements[next() % sizeof replacements]));
          break;
      }
      if (bytes.empty()) bytes = "\n";
    }
    ReadError error;
    const int lines = static_cast<int>(SplitLines(bytes).size());
    if (ReadNativeSurvey(bytes, *survey, error)) {
      ASSERT_LE(survey->section_count, kMaxSections);
      for (int s = 1; s <= survey->section_count; ++s) {
        ASSERT_GE(survey->section(s).header.point_count, 0);
        ASSERT_LE(survey->section(s).header.point_count, kMaxPoints);
      }
      WriteNativeSurvey(*survey);
    } else {
      EXPECT_GE(error.line, 1) << round;
      EXPECT_LE(error.line, lines + 1) << round;
      EXPECT_FALSE(error.reason.empty());
    }
  }
}

TEST(NativeFile, MissingFileIsReportedAndNothingLost) {
  Document document;
  synthetic::MakeSampleSurvey(document.survey());
  std::string message;
  EXPECT_FALSE(LoadNativeFile("/nonexistent/dir/survey.csv", document, message));
  EXPECT_NE(message.find("/nonexistent/dir/survey.csv"), std::string::npos);
  EXPECT_EQ(document.survey().section_count, 31);
}

TEST(SafeSave, FailedSaveKeepsTheOldFile) {
  const std::string dir = ::testing::TempDir() + "kawax_safe_save";
  std::remove((dir + "/survey.csv").c_str());
  ::mkdir(dir.c_str(), 0755);
  const std::string path = dir + "/survey.csv";
  std::string error;
  ASSERT_TRUE(SaveFileSafely(path, "old", error));
  // A directory in the way of the rename: the save fails and the old file stays.
  ASSERT_FALSE(SaveFileSafely(dir, "new", error));
  EXPECT_NE(error.find(dir), std::string::npos);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes, error));
  EXPECT_EQ(bytes, "old");
  // No temporary file is left behind.
  ASSERT_TRUE(SaveFileSafely(path, "new", error));
  ASSERT_TRUE(ReadFileBytes(path, bytes, error));
  EXPECT_EQ(bytes, "new");
}

// The cursor finds the lines as it goes: the same lines, numbers and starts as a
// table of them built first would give, whatever the line ends.
TEST(NativeFile, LineCursorSplitsAsTheFileHoldsIt) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"\n\n", {"", ""}},
      {"a\rb\r\r\n", {"a\rb\r"}},  // only the CR of a CR LF goes
  };
  for (const Case& c : cases) {
    LineCursor cursor(c.bytes);
    std::vector<std::string> lines;
    while (!cursor.AtEnd()) {
      const size_t start = cursor.Offset();
      EXPECT_EQ(cursor.LineNumber(), static_cast<int>(lines.size()) + 1) << c.bytes;
      const std::string_view line = cursor.Next();
      EXPECT_EQ(line.data(), c.bytes.data() + start) << c.bytes;
      lines.emplace_back(line);
    }
    EXPECT_EQ(lines, c.lines) << c.bytes;
  }
}

// A file whose size the system does not know beforehand (a pipe) is read whole,
// far past the size of one read.
TEST(NativeFile, ReadsAPipeWhole) {
  const std::string path = ::testing::TempDir() + "kawax_read_fifo";
  std::remove(path.c_str());
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::string sent;
  for (int i = 0; sent.size() < 300000; ++i) sent += std::to_string(i) + ",1.000,2.000\r\n";
  std::thread writer([&] {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return;
    std::fwrite(sent.data(), 1, sent.size(), out);
    std::fclose(out);
  });
  std::string bytes, error;
  EXPECT_TRUE(ReadFileBytes(path, bytes, error)) << error;
  writer.join();
  std::remove(path.c_str());
  EXPECT_EQ(bytes, sent);
}

}  // namespace
}  // namespace kawax
