/*
 * Tests reading and writing of flood mark files and supplementary files. A flood mark file is a
 * title line followed by lines holding kp, a left level, a right level and an optional note. Blank
 * bank fields read as empty optionals, and each mark keeps its line number. A bad line stops the
 * read with a line number and a reason, which DescribeReadError formats as "file:line: reason".
 * The sample writes back to its own bytes, and written marks and supplementary records, with 999
 * for anything unset, read back unchanged. SupplementaryWithRoughness edits an existing
 * supplementary text, matching records to sections by kp.
 */
#include "formats/flood_marks.h"

#include <gtest/gtest.h>

#include "formats/supplementary.h"
#include "model/survey.h"
#include "scratch_dir.h"

namespace kawax {
namespace {

TEST(FloodMarks, ReadsBothBanksBlanksAndNotes) {
  FloodMarks marks;
  ReadError error;
  ASSERT_TRUE(
      ReadFloodMarks("2026年7月洪水 痕跡水位\r\n"
                     "0.000, 12.345, 12.400\r\n"
                     " 0.35 ,,12.61,右岸のみ\r\n"
                     "0.700,12.9,,左岸, 電柱の跡\r\n"
                     "1.000,13.0,13.1,\n",
                     marks, error))
      << error.reason;
  EXPECT_EQ(marks.title, "2026年7月洪水 痕跡水位");
  ASSERT_EQ(marks.marks.size(), 4u);
  EXPECT_DOUBLE_EQ(marks.marks[0].kp, 0.0);
  EXPECT_DOUBLE_EQ(*marks.marks[0].left, 12.345);
  EXPECT_DOUBLE_EQ(*marks.marks[0].right, 12.4);
  EXPECT_FALSE(marks.marks[1].left);
  EXPECT_DOUBLE_EQ(*marks.marks[1].right, 12.61);
  EXPECT_EQ(marks.marks[1].note, "右岸のみ");
  EXPECT_EQ(marks.marks[1].line, 3);
  EXPECT_FALSE(marks.marks[2].right);
  EXPECT_EQ(marks.marks[2].note, "左岸, 電柱の跡");  // the rest of the line, commas and all
  EXPECT_EQ(marks.marks[3].note, "");
}

TEST(FloodMarks, RefusesABadLineWithItsNumber) {
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"", "空の行があります。"},
      {"1.0,12.0", "距離標、左岸痕跡水位、右岸痕跡水位の３つの値が必要です。"},
      {"1.0", "距離標、左岸痕跡水位、右岸痕跡水位の３つの値が必要です。"},
      {",12.0,12.1", "距離標がありません。"},
      {"KP1,12.0,12.1", "距離標「KP1」が数値ではありません。"},
      {"1.0,12.0x,12.1", "左岸痕跡水位「12.0x」が数値ではありません。"},
      {"1.0,12.0,1 2", "右岸痕跡水位「1 2」が数値ではありません。"},
      {"1.0,12.0,nan", "右岸痕跡水位「nan」が数値ではありません。"},
      {"1.0,1e9,12.1", "左岸痕跡水位「1e9」は扱える範囲を超えています。"},
      {"1.0, , ,note", "左岸・右岸とも痕跡水位がありません。"},
  };
  for (const auto& c : cases) {
    FloodMarks marks;
    ReadError error;
    const std::string bytes = std::string("T\r\n0.5,11.0,11.1\r\n") + c.line + "\r\n2.0,13,13\r\n";
    EXPECT_FALSE(ReadFloodMarks(bytes, marks, error)) << c.line;
    EXPECT_EQ(error.line, 3) << c.line;
    EXPECT_EQ(error.reason, c.reason) << c.line;
    EXPECT_EQ(DescribeReadError("marks.csv", error), std::string("marks.csv:3: ") + c.reason);
  }
}

TEST(FloodMarks, WrittenMarksReadBackAndTheSampleKeepsItsBytes) {
  const std::string sample =
      testing::ScratchDir::Read(std::string(KAWAX_SAMPLES) + "/sample_marks.csv");
  FloodMarks marks;
  ReadError error;
  ASSERT_TRUE(ReadFloodMarks(sample, marks, error)) << error.reason;
  EXPECT_EQ(WriteFloodMarks(marks), sample);

  // An empty title writes an empty first line. Numbers get three decimals, or more when the value
  // needs them, as 0.12345678901 and 1e-7 written as 0.0000001 show. A missing bank writes an
  // empty field, and the note follows verbatim, leading blank included.
  marks.title = "";
  marks.marks = {{0.1, 12.676, 12.681, "", 0},
                 {0.35, std::nullopt, 12.61, " 右岸のみ, 電柱の跡", 0},
                 {0.12345678901, 12.6761, std::nullopt, "", 0},
                 {-1.5, 1e-7, 0.0, "", 0}};
  const std::string bytes = WriteFloodMarks(marks);
  EXPECT_EQ(bytes,
            "\r\n"
            "0.100,12.676,12.681\r\n"
            "0.350,,12.610, 右岸のみ, 電柱の跡\r\n"
            "0.12345678901,12.6761,\r\n"
            "-1.500,0.0000001,0.000\r\n");
  FloodMarks back;
  ASSERT_TRUE(ReadFloodMarks(bytes, back, error)) << error.reason;
  ASSERT_EQ(back.marks.size(), marks.marks.size());
  for (size_t i = 0; i < marks.marks.size(); ++i) {
    EXPECT_EQ(back.marks[i].kp, marks.marks[i].kp) << i;
    EXPECT_EQ(back.marks[i].left, marks.marks[i].left) << i;
    EXPECT_EQ(back.marks[i].right, marks.marks[i].right) << i;
    EXPECT_EQ(back.marks[i].note, marks.marks[i].note) << i;
  }
}

// Sections at KP 0.0, 0.2, 0.4 and 0.6.
std::unique_ptr<Survey> FourKps() {
  auto survey = MakeSurvey();
  const float kps[] = {0.0f, 0.2f, 0.4f, 0.6f};
  // Sections are indexed from 1.
  for (int s = 1; s <= 4; ++s) survey->section(s).header.kp = kps[s - 1];
  survey->section_count = 4;
  return survey;
}

TEST(SupplementaryRoughness, ReplacesOnlyTheRoughnessOfCalibratedSections) {
  auto survey = FourKps();
  // A slot left at 999 leaves that section's roughness as it is, so section 3 keeps its 0.033.
  std::array<float, kSectionSlots> n;
  n.fill(999.0f);
  n[1] = 0.0312f;
  n[2] = 0.0275f;
  n[4] = 0.04f;
  // Section 3 keeps its record; 0.6 has none, and 0.2 lacks field 3.
  const std::string before =
      "TITLE, 2026\r\n"
      "0.000, 1.500 ,0.031,15.500,2.000,1,7.000\r\n"
      "0.2,1.5\n"
      "x,1,2,3\r\n"
      "0.400,1.500,0.033,15.900,2.000,1,7.400";
  const std::string after = SupplementaryWithRoughness(before, *survey, n);
  EXPECT_EQ(after,
            "TITLE, 2026\r\n"
            "0.000, 1.500 ,0.0312,15.500,2.000,1,7.000\r\n"
            "0.2,1.5,0.0275\n"
            "x,1,2,3\r\n"
            "0.400,1.500,0.033,15.900,2.000,1,7.400\r\n"
            "0.600,,0.0400\r\n");
  SupplementaryData read_back;
  ReadError error;
  ASSERT_TRUE(ReadSupplementaryData(after, *survey, read_back, error)) << error.reason;
  EXPECT_EQ(read_back.roughness[1], 0.0312f);
  EXPECT_EQ(read_back.high_water[1], 15.5f);
  EXPECT_EQ(read_back.roughness[2], 0.0275f);
  EXPECT_EQ(read_back.roughness[3], 0.033f);
  EXPECT_EQ(read_back.roughness[4], 0.04f);
  // The appended record for section 4 holds only a roughness, so its high water stays unset.
  EXPECT_TRUE(IsUnset(read_back.high_water[4]));
}

TEST(SupplementaryData, WritesEveryFieldSoThatItReadsBackTheSame) {
  auto survey = FourKps();
  survey->section(4).header.kp = 0.61234f;
  // kNone is the unset marker as a float, and it is written as 999.
  constexpr float kNone = static_cast<float>(kUnset);
  const std::vector<SupplementaryRecord> records = {
      {0.0f, 1.5f, 0.031f, 15.5f, 2.0f, 1, 7.0f},
      {0.2f, kNone, 0.04f, kNone, kNone, 999, kNone},
      {0.4f, -0.25f, 1.0f, 15.1234f, 2.0f, -3, 7.4f},
      {0.61234f, kNone, kNone, 16.1f, kNone, 999, 7.6f},
  };
  const std::string bytes = WriteSupplementaryData("KAWAX, 2026", records);
  // Unset values write as 999, field 6 as a plain integer, and kp and values keep extra decimals
  // when needed (0.61234, 15.1234).
  EXPECT_EQ(bytes,
            "KAWAX, 2026\r\n"
            "0.000,1.500,0.031,15.500,2.000,1,7.000\r\n"
            "0.200,999,0.040,999,999,999,999\r\n"
            "0.400,-0.250,1.000,15.1234,2.000,-3,7.400\r\n"
            "0.61234,999,999,16.100,999,999,7.600\r\n");
  SupplementaryData data;
  ReadError error;
  ASSERT_TRUE(ReadSupplementaryData(bytes, *survey, data, error)) << error.reason;
  // records[s - 1] belongs to section s because the data arrays are indexed from 1.
  for (size_t s = 1; s <= 4; ++s) {
    const SupplementaryRecord& r = records[s - 1];
    EXPECT_EQ(data.value2[s], r.value2) << s;
    EXPECT_EQ(data.roughness[s], r.roughness) << s;
    EXPECT_EQ(data.high_water[s], r.high_water) << s;
    EXPECT_EQ(data.value5[s], r.value5) << s;
    EXPECT_EQ(data.value6[s], r.value6) << s;
    EXPECT_EQ(data.low_water[s], r.low_water) << s;
  }
  // The roughness file of an import is one of these.
  std::array<float, kSectionSlots> n;
  n.fill(kNone);
  n[2] = 0.035f;
  // Every section gets a line under the given title, with 999 in each field except a roughness
  // that is set.
  EXPECT_EQ(WriteSupplementaryRoughness(*survey, n, "HEC-RAS,Upper Reach"),
            "HEC-RAS,Upper Reach\r\n"
            "0.000,999,999,999,999,999,999\r\n"
            "0.200,999,0.035,999,999,999,999\r\n"
            "0.400,999,999,999,999,999,999\r\n"
            "0.61234,999,999,999,999,999,999\r\n");
}

}  // namespace
}  // namespace kawax
