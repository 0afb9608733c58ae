/*
 * Tests reading the supplementary CSV: a title line split into two parts, then records keyed by KP
 * that fill the arrays of every section at that exact KP. Data arrays are indexed by section
 * number from 1. Empty or missing fields stay unset, with 999 for the integer field. A later
 * record for the same KP wins. Blank lines and numbers too large to hold fail with their line
 * number. The dialog wrapper returns cancelled, read or failed, and on failure shows one message
 * naming the file and line.
 */
#include "formats/supplementary.h"

#include <gtest/gtest.h>

#include "commands/supplementary_dialog.h"
#include "fake_user_interface.h"
#include "scratch_dir.h"

namespace kawax {
namespace {

// Sections at KP 50.0, 50.2, 50.4 and a second section at 50.2.
std::unique_ptr<Survey> FourSections() {
  auto survey = MakeSurvey();
  // Sections 2 and 4 share KP 50.2, so one record must reach both of them.
  const float kps[] = {50.0f, 50.2f, 50.4f, 50.2f};
  for (int s = 1; s <= 4; ++s) survey->section(s).header.kp = kps[s - 1];
  survey->section_count = 4;
  return survey;
}

// A failed read is reported as a non-fatal test failure with its reason, and the data is still
// returned, so the caller's checks run as well.
SupplementaryData Read(const std::string& bytes, const Survey& survey) {
  SupplementaryData data;
  ReadError error;
  EXPECT_TRUE(ReadSupplementaryData(bytes, survey, data, error)) << error.reason;
  return data;
}

TEST(Supplementary, EmptyFieldsAreUnset) {
  auto survey = FourSections();
  const auto data = Read("TITLE\r\n50.2,,,19.19,,,8.34\r\n", *survey);
  EXPECT_EQ(data.high_water[2], 19.19f);
  EXPECT_EQ(data.low_water[2], 8.34f);
  EXPECT_TRUE(IsUnset(data.value2[2]));
  EXPECT_TRUE(IsUnset(data.roughness[2]));
  EXPECT_TRUE(IsUnset(data.value5[2]));
  EXPECT_EQ(data.value6[2], 999);
  // Both sections at KP 50.2 get the record; the others none.
  EXPECT_EQ(data.high_water[4], 19.19f);
  EXPECT_TRUE(IsUnset(data.high_water[1]));
  EXPECT_TRUE(IsUnset(data.high_water[3]));
}

// KPs are compared as numbers, so 50.000 matches 50.0 but 50.25 matches nothing. Blanks around
// fields are allowed, as the 50.200 line shows.
TEST(Supplementary, MatchesKpExactlyAndTheLaterRecordWins) {
  auto survey = FourSections();
  const auto data = Read(
      "T\n"
      "50.0,1,0.030,20,2,3,9\n"
      "50.000,1,0.031,21,2,3,9\n"  // same KP as the line before: this one counts
      "50.25,1,0.040,30,2,3,9\n"   // no section at 50.25
      "50.200 , 1.5 , 0.035 , 19.19 , 2 , 7 , 8.34\n"
      "KP,1,0.05,40,2,3,9\n",  // a KP that is not a number is ignored
      *survey);
  EXPECT_EQ(data.roughness[1], 0.031f);
  EXPECT_EQ(data.high_water[1], 21.0f);
  EXPECT_EQ(data.value2[2], 1.5f);
  EXPECT_EQ(data.roughness[2], 0.035f);
  EXPECT_EQ(data.value5[2], 2.0f);
  EXPECT_EQ(data.value6[2], 7);
  EXPECT_EQ(data.low_water[2], 8.34f);
  EXPECT_TRUE(IsUnset(data.roughness[3]));
}

TEST(Supplementary, FieldsARecordDoesNotReachAreUnset) {
  auto survey = FourSections();
  // The short record follows a full one; it must not inherit that record's values.
  const auto data = Read("T\n50.0,1,0.03,20,2,3,9\n50.2,1.5\n50.4,1\n", *survey);
  EXPECT_EQ(data.value2[2], 1.5f);
  for (int s : {2, 3}) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(IsUnset(data.roughness[s]));
    EXPECT_TRUE(IsUnset(data.high_water[s]));
    EXPECT_TRUE(IsUnset(data.value5[s]));
    EXPECT_EQ(data.value6[s], 999);
    EXPECT_TRUE(IsUnset(data.low_water[s]));
  }
}

TEST(Supplementary, TitleLine) {
  auto survey = FourSections();
  const struct {
    const char* line;
    const char* a;
    const char* b;
  } cases[] = {
      {"ABCDEFGHIJKLM,2024", "ABCDEFGHIJKLM", "2024"},
      {" ABC DEF , 20 24 ", "ABCDEF", "2024"},  // blanks disappear
      {"ONLY", "ONLY", ""},
      {"A,B,C", "A", "B,C"},  // split at the first comma
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto data = Read(std::string(c.line) + "\r\n50.2,,,1,,,2\r\n", *survey);
    EXPECT_EQ(data.title_a, c.a);
    EXPECT_EQ(data.title_b, c.b);
  }
}

TEST(Supplementary, AnEmptyLineIsAnError) {
  auto survey = FourSections();
  for (const char* bytes : {"T\r\n50.2,,,1,,,2\r\n\r\n",  // spreadsheet's blank last line
                            "T\r\n50.2,,,1,,,2\r\n   \r\n50.4,,,1,,,2\r\n"}) {
    SupplementaryData data;
    ReadError error;
    EXPECT_FALSE(ReadSupplementaryData(bytes, *survey, data, error));
    EXPECT_EQ(error.line, 3);
  }
}

// A number the program cannot hold, even in a record whose KP matches nothing, is
// refused with its line; the largest that can be held are read.
TEST(Supplementary, NumbersBeyondWhatCanBeHeldAreRefused) {
  // The 77.7 record matches no section, yet its -inf is still refused. Values are checked before
  // KP matching is used.
  auto survey = FourSections();
  for (const char* record : {"50.2,,,1e39,,,8.34", "50.2,,nan,,,,", "77.7,,,,,,-inf",
                             "50.2,,,,,4294967297,", "50.2,1000000.5,,,,,"}) {
    SCOPED_TRACE(record);
    SupplementaryData data;
    ReadError error;
    EXPECT_FALSE(ReadSupplementaryData(std::string("T\r\n50.4,,,1,,,2\r\n") + record + "\r\n",
                                       *survey, data, error));
    EXPECT_EQ(error.line, 3);
    EXPECT_FALSE(error.reason.empty());
  }
  // These are the limits that are still held: ±1,000,000 for the float fields and 2147483647 for
  // the integer one. Just past them, 1000000.5 and 4294967297 are refused above.
  const auto data = Read("T\r\n50.2,-1000000,,1e6,,2147483647,\r\n", *survey);
  EXPECT_EQ(data.value2[2], -1e6f);
  EXPECT_EQ(data.high_water[2], 1e6f);
  EXPECT_EQ(data.value6[2], 2147483647);
}

TEST(Supplementary, AskAndRead) {
  auto survey = FourSections();
  testing::ScratchDir dir;
  const std::string good = dir.Write("supp.csv", "T\r\n50.2,,,19.19,,,8.34\r\n");
  const std::string bad = dir.Write("bad.csv", "T\r\n50.2,,,19.19,,,8.34\r\n\r\n");

  testing::FakeUserInterface ui;
  // The answers are used in order, one per call: cancel, then the good file, then the bad one.
  ui.open_answers = {std::nullopt, good, bad};
  SupplementaryData data;
  EXPECT_EQ(AskAndReadSupplementaryData(*survey, ui, data), SupplementaryResult::kCancelled);
  EXPECT_EQ(ui.open_dialogs[0].title, "補完データファイルを選択してください");
  EXPECT_EQ(ui.open_dialogs[0].filter, "csv(*.csv)|*.csv||");
  EXPECT_TRUE(ui.open_dialogs[0].must_exist);

  EXPECT_EQ(AskAndReadSupplementaryData(*survey, ui, data), SupplementaryResult::kRead);
  EXPECT_EQ(data.high_water[2], 19.19f);
  EXPECT_TRUE(ui.messages.empty());

  EXPECT_EQ(AskAndReadSupplementaryData(*survey, ui, data), SupplementaryResult::kFailed);
  ASSERT_EQ(ui.messages.size(), 1u);
  // The failure message joins the file path and the faulting line with a colon.
  EXPECT_NE(ui.messages[0].find(bad + ":3"), std::string::npos) << ui.messages[0];
  // The wait depth is back at zero after the failed read.
  EXPECT_EQ(ui.wait_depth, 0);
}

}  // namespace
}  // namespace kawax
