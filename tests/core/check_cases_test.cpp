// The exact bytes of whole result lists: every case folder under
// tests/cases/<command>/ holds survey.csv and the expected list, expected.txt, in
// cp932 with CR LF. Also runs the batch commands on them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <sys/wait.h>

#include "commands/edit_commands.h"
#include "check_test_support.h"
#include "base/file_bytes.h"
#include "formats/native_file.h"

namespace kawax::testing {
namespace {

namespace fs = std::filesystem;

// Every case folder lives under this root, one subfolder per command name as used in the
// transformation table below.
const fs::path kCases = fs::path(KAWAX_TEST_DATA) / "cases";

// A failed read is reported as a test failure but the function still returns, so the byte
// comparison that follows also shows the mismatch instead of the test stopping here.
std::string ReadBytes(const fs::path& path) {
  std::string bytes, error;
  EXPECT_TRUE(ReadFileBytes(path.string(), bytes, error)) << error;
  return bytes;
}

std::unique_ptr<Survey> ReadSurvey(const fs::path& path) {
  auto survey = MakeSurvey();
  ReadError error;
  // A parse failure is not fatal to the test; the message names the file and the line the reader
  // stopped at.
  EXPECT_TRUE(ReadNativeSurvey(ReadBytes(path), *survey, error)) << path << ": " << error.line;
  return survey;
}

// The first line where two lists differ, readable.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
  const auto a = SplitLines(actual);
  const auto e = SplitLines(expected);
  for (size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
    const std::string al = i < a.size() ? std::string(a[i]) : "(none)";
    const std::string el = i < e.size() ? std::string(e[i]) : "(none)";
    if (al != el) {
      return "line " + std::to_string(i + 1) + "\n  actual:   " + Utf8(al) +
             "\n  expected: " + Utf8(el);
    }
  }
  // Every split-out line matched yet the bytes differed, so the difference can only lie in the
  // line ends.
  return "line ends differ";
}

// Matches what OK does for this conversion: besides converting the points, it empties every
// section's division table.
std::string Conv60(Survey& survey) {
  std::string list = ConvertLegendPoints(survey, LegendConversion::k60To0);
  ClearDivisionTables(survey);
  return list;
}

// std::map visits the commands in key order; each key is also the name of its case folder and of
// the batch command.
const std::map<std::string, std::string (*)(Survey&)> kTransformations = {
    {"check", CorrectHeaderHeights},
    {"dedupe", RemoveDuplicatePoints},
    {"conv33", [](Survey& s) { return ConvertLegendPoints(s, LegendConversion::k33To3); }},
    {"conv42", [](Survey& s) { return ConvertLegendPoints(s, LegendConversion::k42To24); }},
    {"conv52", [](Survey& s) { return ConvertLegendPoints(s, LegendConversion::k52To25); }},
    {"conv50", [](Survey& s) { return ConvertLegendPoints(s, LegendConversion::k50To0); }},
    {"conv60", Conv60},
    {"set48", SetLegend48Points},
    {"set50", SetLegend50Points},
    {"add2", AddLegend2Points},
};

TEST(CheckCases, ListsMatchTheExpectedBytes) {
  int cases = 0;
  for (const auto& [command, transform] : kTransformations) {
    // A command with no case folder is skipped, not failed.
    if (!fs::is_directory(kCases / command)) continue;
    for (const auto& entry : fs::directory_iterator(kCases / command)) {
      SCOPED_TRACE(entry.path().string());
      auto survey = ReadSurvey(entry.path() / "survey.csv");
      const std::string list = transform(*survey);
      const std::string expected = ReadBytes(entry.path() / "expected.txt");
      EXPECT_TRUE(list == expected) << FirstDifference(list, expected);
      ++cases;
    }
  }
  // Needing at least two cases keeps the test from passing when the case folders are missing
  // altogether.
  EXPECT_GE(cases, 2);
}

// Runs kawax-cli with `arguments`; returns its exit status.
int RunCli(const std::string& arguments) {
  // Output is thrown away, since only the exit status and the files written are checked.
  const std::string command = std::string(KAWAX_CLI) + " " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // A run ended by a signal gives -1, which no expected status matches.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CheckCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs the tests of this file side by side.
    dir = fs::path(::testing::TempDir()) /
          (std::string("kawax_check_cli_") +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an earlier, interrupted run of the same test left behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(CheckCli, WritesTheListAndKeepsNothingWithoutSave) {
  const fs::path input = kCases / "check" / "sample";
  const fs::path list = dir / "list.txt";
  ASSERT_EQ(RunCli("check -o " + list.string() + " " + (input / "survey.csv").string()), 0);
  EXPECT_EQ(ReadBytes(list), ReadBytes(input / "expected.txt"));
  // Counting the folder's entries shows that nothing besides list.txt was created.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
      << "only the list is written";
}

TEST_F(CheckCli, SaveWritesWhatOkKeeps) {
  const fs::path input = kCases / "check" / "sample" / "survey.csv";
  // The expected survey is built in-process with the same transformation, then written out to
  // compare with the bytes the tool saved.
  auto expected = ReadSurvey(input);
  Conv60(*expected);
  const fs::path saved = dir / "saved.csv";
  ASSERT_EQ(RunCli("conv60 --save " + saved.string() + " -o " + (dir / "list.txt").string() + " " +
                   input.string()),
            0);
  EXPECT_EQ(ReadBytes(saved), WriteNativeSurvey(*expected));
}

TEST_F(CheckCli, SaveFailureIsAFileError) {
  const fs::path input = kCases / "check" / "sample" / "survey.csv";
  // The folder "missing" is never created, so the save cannot open its file, and the tool must
  // exit with status 1.
  EXPECT_EQ(
      RunCli("set50 --save " + (dir / "missing" / "saved.csv").string() + " " + input.string()), 1);
}

}  // namespace
}  // namespace kawax::testing
