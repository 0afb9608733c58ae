// The batch commands uniform and nonuniform: the same bytes as the desktop
// program's tables, and their usage errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/wait.h>

#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/hydraulics/uniform_flow.h"
#include "base/cp932.h"
#include "base/file_bytes.h"
#include "formats/native_file.h"
#include "formats/supplementary.h"
#include "model/document.h"

namespace kawax {
namespace {

// The fixture loads this same file in SetUp, so each expected table is built from the very survey
// the command reads.
const std::string kSurvey = std::string(KAWAX_SAMPLES) + "/sample.csv";
const std::string kSupplementary = std::string(KAWAX_SAMPLES) + "/sample_supp.csv";

struct CliRun {
  int status = -1;
  // Empty when the command writes no table, which the refusal cases check.
  std::string output;  // the -o file
  std::string errors;  // standard error (UTF-8)
};

CliRun RunCli(const std::string& arguments) {
  // Named after the test: ctest runs the tests of this file side by side.
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string out = ::testing::TempDir() + "hydraulics_cli_out_" + name + ".txt";
  const std::string err = ::testing::TempDir() + "hydraulics_cli_err_" + name + ".txt";
  // Removing the previous run's file means a command that writes nothing cannot pass on a stale
  // table; the error file needs no removal because the shell's 2> redirection truncates it.
  std::remove(out.c_str());
  const std::string command =
      std::string(KAWAX_CLI) + " " + arguments + " -o " + out + " 2> " + err;
  CliRun run;
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, so an exit code of 2 becomes status 2, while a run ended by
  // a signal becomes -1, which matches no expected status.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::string message;
  ReadFileBytes(out, run.output, message);
  ReadFileBytes(err, run.errors, message);
  return run;
}

class HydraulicsCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string message;
    // ASSERT_TRUE here stops the test before its body runs, so no comparison is made against an
    // empty document.
    ASSERT_TRUE(LoadNativeFile(kSurvey, document, message)) << message;
  }
  Document document;
};

TEST_F(HydraulicsCliTest, UniformWritesTheTablesOfTheSection) {
  const Section& section = document.survey().section(3);
  CliRun run = RunCli("uniform --section 3 --slope 1000 --n 0.03 --level 8.5 " + kSurvey);
  EXPECT_EQ(run.status, 0) << run.errors;
  // The comparison is byte for byte against the library's own table for section 3, with the same
  // level, slope value and roughness as the flags.
  EXPECT_EQ(run.output, UniformFlowLevelTable(section, 8.5f, 1000, 0.03f));

  run = RunCli("uniform --section 3 --slope 1000 --n 0.03 --step 0.25 " + kSurvey);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, UniformFlowStepTable(section, 0.25f, 1000, 0.03f));
}

TEST_F(HydraulicsCliTest, NonUniformWithAndWithoutSupplementaryData) {
  auto roughness = std::make_unique<SectionRoughness>();
  // The three values match the flags --kp 0.2, --level 10 and --q 300 of both commands below.
  const FlowConditions conditions{0.2f, 10.0f, 300.0f};

  CliRun run = RunCli("nonuniform --kp 0.2 --level 10 --q 300 " + kSurvey);
  EXPECT_EQ(run.status, 0) << run.errors;
  // Without --supp the expected table is built with every section at roughness 0.03.
  roughness->fill(0.03f);
  EXPECT_EQ(run.output,
            FormatStandardStepTable(StandardStepTable(document.survey(), conditions, *roughness)));

  run = RunCli("nonuniform --kp 0.2 --level 10 --q 300 --supp " + kSupplementary + " " + kSurvey);
  EXPECT_EQ(run.status, 0) << run.errors;
  std::string bytes, message;
  ASSERT_TRUE(ReadFileBytes(kSupplementary, bytes, message));
  auto data = std::make_unique<SupplementaryData>();
  ReadError error;
  // The supplementary file is parsed against the same survey, so its roughness per section matches
  // what the command used.
  ASSERT_TRUE(ReadSupplementaryData(bytes, document.survey(), *data, error));
  EXPECT_EQ(run.output, FormatStandardStepTable(
                            StandardStepTable(document.survey(), conditions, data->roughness)));
}

TEST_F(HydraulicsCliTest, RefusalsAndFailures) {
  struct Case {
    std::string arguments;
    int status;
  };
  // Status 2 covers bad or conflicting arguments: no level or step, both of them, zero roughness,
  // a negative or fractional slope, a zero step, an unreadable level. Status 1 covers an
  // unreadable file.
  const Case cases[] = {
      {"uniform --section 1 --slope 1000 --n 0.03 ", 2},
      {"uniform --section 1 --slope 1000 --n 0.03 --level 8 --step 0.1 ", 2},
      {"uniform --section 1 --slope 1000 --n 0 --level 8 ", 2},
      {"uniform --section 1 --slope -5 --n 0.03 --level 8 ", 2},
      {"uniform --section 1 --slope 1000 --n 0.03 --step 0 ", 2},
      {"uniform --section 1 --slope 1/1000 --n 0.03 --level 8 ", 2},
      {"nonuniform --kp 0 --level x --q 300 ", 2},
      {"nonuniform --kp 0 --level 10 --q 300 --supp /nonexistent/supp.csv ", 1},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.arguments + kSurvey);
    EXPECT_EQ(run.status, c.status) << c.arguments << run.errors;
    // Each refusal must leave the -o file unwritten and still explain itself on standard error.
    EXPECT_TRUE(run.output.empty()) << c.arguments;
    EXPECT_FALSE(run.errors.empty()) << c.arguments;
  }
}

// A command that writes nothing fails, so that a script notices.
TEST_F(HydraulicsCliTest, NoStartingSectionIsAMessageAndNoTable) {
  // No section lies at kp 99, so there is no section to start the profile from.
  const CliRun run = RunCli("nonuniform --kp 99 --level 10 --q 300 " + kSurvey);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.empty());
  EXPECT_EQ(run.errors, Cp932ToUtf8("出発断面がありません\n"));  // standard error is UTF-8
}

}  // namespace
}  // namespace kawax
