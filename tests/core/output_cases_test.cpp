// The numeric outputs and the flow tables end to end: each folder tests/cases/<command>/<case>/ holds a
// survey (survey.csv), optionally a supplementary data file (supp.csv, passed as
// --supp) and further options (args.txt), and the exact bytes the command writes
// (expected.txt). The batch tool runs the case and its -o file must match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "commands/command_registry.h"

namespace kawax {
namespace {

namespace fs = std::filesystem;

// The batch commands whose output is a table: every folder of tests/cases named
// after one of them is a set of cases. The check-group commands have their own
// cases test (check_cases_test.cpp).
bool WritesTable(const CommandRow& row) {
  return row.batch_run == BatchRun::kTable || row.batch_run == BatchRun::kWaterLevelTable ||
         row.batch_run == BatchRun::kResult;
}

// Table commands tested elsewhere against their own references rather than by
// golden cases.
const char* const kTestedElsewhere[] = {
    "dump",       // text_test.cpp and file_cli_test.cpp
    "uniform",    // uniform_flow_test.cpp, against Manning's formula
    "analyse",    // cli_test.cpp
    "screen-lh",  // overlay_test.cpp
    "compare",    // compare_command_test.cpp, survey_comparison_test.cpp
    "capacity",   // capacity_test.cpp
    "calibrate",  // calibration_command_test.cpp, roughness_calibration_test.cpp
};

struct OutputCase {
  std::string command;
  fs::path dir;
};

void PrintTo(const OutputCase& c, std::ostream* os) {
  *os << c.command << "/" << c.dir.filename().string();
}

std::vector<OutputCase> FindCases() {
  std::vector<OutputCase> cases;
  std::vector<fs::path> roots;
  for (const auto& entry : fs::directory_iterator(fs::path(KAWAX_TEST_DATA) / "cases")) {
    const CommandRow* row = FindBatchCommand(entry.path().filename().string());
    if (entry.is_directory() && row && WritesTable(*row)) roots.push_back(entry.path());
  }
  std::sort(roots.begin(), roots.end());
  for (const fs::path& root : roots) {
    const std::string command = root.filename().string();
    std::vector<fs::path> dirs;
    for (const auto& entry : fs::directory_iterator(root)) {
      if (entry.is_directory()) dirs.push_back(entry.path());
    }
    std::sort(dirs.begin(), dirs.end());
    for (const auto& dir : dirs) cases.push_back({command, dir});
  }
  return cases;
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

std::string ReadOrEmpty(const fs::path& path) {
  std::string bytes, error;
  ReadFileBytes(path.string(), bytes, error);
  return bytes;
}

// The first line where the two texts differ, shown as UTF-8.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  const auto want = SplitLines(expected);
  const auto got = SplitLines(actual);
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? std::string(want[i]) : "<none>";
    const std::string g = i < got.size() ? std::string(got[i]) : "<none>";
    if (w != g) {
      return "line " + std::to_string(i + 1) + "\n  expected: [" + Cp932ToUtf8(w) +
             "]\n  actual:   [" + Cp932ToUtf8(g) + "]";
    }
  }
  return "same lines, different line ends or trailing bytes";
}

class OutputCaseTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputCaseTest, WritesTheExpectedBytes) {
  const OutputCase& c = GetParam();
  const fs::path out = fs::path(::testing::TempDir()) /
                       ("kawax_case_" + c.command + "_" + c.dir.filename().string() + ".txt");
  fs::remove(out);

  std::string command = Quote(KAWAX_CLI) + " " + c.command;
  if (fs::exists(c.dir / "supp.csv")) command += " --supp " + Quote((c.dir / "supp.csv").string());
  std::istringstream args(ReadOrEmpty(c.dir / "args.txt"));
  for (std::string word; args >> word;) command += " " + Quote(word);
  command += " -o " + Quote(out.string()) + " " + Quote((c.dir / "survey.csv").string());

  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string expected = ReadOrEmpty(c.dir / "expected.txt");
  const std::string actual = ReadOrEmpty(out);
  ASSERT_FALSE(expected.empty()) << c.dir / "expected.txt";
  EXPECT_TRUE(expected == actual) << c.dir << "\n" << FirstDifference(expected, actual);
  fs::remove(out);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputCaseTest, ::testing::ValuesIn(FindCases()),
                         [](const ::testing::TestParamInfo<OutputCase>& info) {
                           std::string name =
                               info.param.command + "_" + info.param.dir.filename().string();
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(OutputCases, EveryCommandHasACase) {
  const auto cases = FindCases();
  for (const CommandRow& row : CommandRegistry()) {
    if (!row.batch_name || !WritesTable(row)) continue;
    const std::string command = row.batch_name;
    if (std::find(std::begin(kTestedElsewhere), std::end(kTestedElsewhere), command) !=
        std::end(kTestedElsewhere)) {
      continue;
    }
    EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const OutputCase& c) {
      return c.command == command;
    })) << command;
  }
}

// A folder of cases that names no table command would be skipped without a word.
TEST(OutputCases, EveryCaseFolderNamesACommand) {
  const char* const kNotCommands[] = {"cp932-literals"};  // the literal converter's cases
  for (const auto& entry : fs::directory_iterator(fs::path(KAWAX_TEST_DATA) / "cases")) {
    const std::string name = entry.path().filename().string();
    if (std::find(std::begin(kNotCommands), std::end(kNotCommands), name) !=
        std::end(kNotCommands)) {
      continue;
    }
    EXPECT_NE(FindBatchCommand(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace kawax
