// The batch tool as a user runs it: exit statuses, where texts go, and the exact
// bytes of -o.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "base/cp932.h"
#include "commands/command_registry.h"
#include "base/file_bytes.h"
#include "formats/input_dump.h"
#include "session/overlay_sections.h"
#include "formats/native_file.h"

namespace kawax {
namespace {

struct CliRun {
  int status;
  std::string out;
};

// Runs kawax-cli with `args` (shell words); standard error joins standard output
// when `with_stderr`.
CliRun Cli(const std::string& args, bool with_stderr = false,
           const std::string& env = "LC_ALL=C.UTF-8") {
  const std::string command =
      env + " " + KAWAX_CLI + " " + args + (with_stderr ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  CliRun run{-1, {}};
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const std::string kSample = std::string(KAWAX_SAMPLES) + "/sample.csv";

TEST(Cli, ExitStatuses) {
  EXPECT_EQ(Cli("--help").status, 0);
  EXPECT_EQ(Cli("dump --help").status, 0);
  EXPECT_EQ(Cli("").status, 2);
  EXPECT_EQ(Cli("nosuchcommand " + kSample).status, 2);
  EXPECT_EQ(Cli("dump --bogus " + kSample).status, 2);
  EXPECT_EQ(Cli("analyse " + kSample).status, 2);               // --section missing
  EXPECT_EQ(Cli("analyse --section x " + kSample).status, 2);   // not a number
  EXPECT_EQ(Cli("analyse --section 99 " + kSample).status, 2);  // no such section
  EXPECT_EQ(Cli("dump /nonexistent/survey.csv").status, 1);
  EXPECT_EQ(Cli("save -o /nonexistent/dir/out.csv " + kSample).status, 1);
  EXPECT_EQ(Cli("dump " + kSample).status, 0);
}

// The batch tool's table is the registry's: every batch command it names is one it
// knows, in the registry's order.
TEST(Cli, EveryBatchCommandOfTheRegistryIsThere) {
  const std::string overview = Cli("--help").out;
  size_t at = 0;
  for (const CommandRow& row : CommandRegistry()) {
    if (!row.batch_name) continue;
    const std::string name = row.batch_name;
    EXPECT_EQ(Cli(name + " --help").status, 0) << name;
    const size_t found = overview.find("\n  " + name + " ", at);
    ASSERT_NE(found, std::string::npos) << name << " missing or out of order";
    at = found;
  }
}

// Whether `bytes` are valid UTF-8 without U+FFFD, the mark of a text converted
// from cp932 twice or of bytes that were not cp932.
bool IsCleanUtf8(const std::string& bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    const size_t length = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xE  ? 3
                          : (c >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return bytes.find("\xEF\xBF\xBD") == std::string::npos;
}

// Messages of every kind (usage errors naming a Japanese argument, refusals from the
// core, file errors, help) print as valid UTF-8 whatever the locale, and say what
// the user typed as typed.
TEST(Cli, EveryMessageIsUtf8UnderAnyLocale) {
  const std::string survey = " " + kSample;
  const char* const kRuns[] = {
      "export-folder --name 'あ/b' -o /tmp/kawax-never-written",  // the core's refusal
      "nosuchcommand-あ",
      "dump --ない",
      "profile -o 図.bmp",
      "nonuniform --kp 0 --level ｘ --q 300",  // the dialog's refusal
      "nonuniform --kp 0 --level 9.5 --q 300 --supp /nonexistent/補完.csv",
      "compare --with 旧.csv --offset 旧.csv=1e9",
      "analyse --section ９９",
      "uniform --help",
  };
  for (const char* env : {"LC_ALL=C.UTF-8", "LC_ALL=ja_JP.UTF-8"}) {
    for (const char* args : kRuns) {
      // The test's literals are cp932; the shell gets UTF-8, as a user types it.
      const CliRun run = Cli(Cp932ToUtf8(args) + survey, true, env);
      EXPECT_TRUE(IsCleanUtf8(run.out)) << env << " " << args << "\n" << run.out;
    }
  }
  const CliRun named = Cli(Cp932ToUtf8("nosuchcommand-あ") + survey, true);
  EXPECT_NE(named.out.find(Cp932ToUtf8("nosuchcommand-あ")), std::string::npos) << named.out;
  const CliRun pattern =
      Cli(Cp932ToUtf8("export-folder --name 'あ/b' -o /tmp/kawax-never-written") + survey, true);
  EXPECT_EQ(pattern.status, 2);
  EXPECT_NE(pattern.out.find("/"), std::string::npos) << pattern.out;
}

// The version a user quotes in a bug report is the one CMake sets; a development
// build adds its commit in brackets.
TEST(Cli, VersionIsTheProjectVersion) {
  const CliRun run = Cli("--version");
  EXPECT_EQ(run.status, 0);
  const std::string prefix = std::string("kawax-cli ") + KAWAX_PROJECT_VERSION;
  ASSERT_EQ(run.out.compare(0, prefix.size(), prefix), 0) << run.out;
  const std::string rest = run.out.substr(prefix.size());
  EXPECT_TRUE(rest == "\n" || (rest.starts_with(" (") && rest.ends_with(")\n"))) << run.out;
}

TEST(Cli, MalformedFileNamesFileAndLine) {
  const std::string path = ::testing::TempDir() + "kawax_cli_bad.csv";
  std::string error;
  ASSERT_TRUE(SaveFileSafely(path, "1,0,0,0,0,0,2,0,0,0,0,0,0\r\n0,1,1\r\n\r\n", error));
  CliRun run = Cli("dump " + path, true);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find(path + ":3: "), std::string::npos) << run.out;
  std::remove(path.c_str());
}

// Out of memory is a message naming the command and exit status 1. The libraries
// alone take most of the address space (how much depends on the build and on what
// the system's libraries pull in), so the test first finds the smallest limit under
// which the command still runs, by halving, and then narrows the limit from there
// until the program either says it ran out of memory or can no longer start.
TEST(Cli, OutOfMemoryIsAMessageNamingTheCommand) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs the whole address space";
#endif
  const auto status_under = [](int megabytes) {
    return Cli("check " + kSample, true,
               "ulimit -v " + std::to_string(megabytes * 1024) + "; LC_ALL=C.UTF-8");
  };
  int runs = 4096, fails = 0;  // megabytes: runs at `runs`, not at `fails`
  ASSERT_EQ(status_under(runs).status, 0);
  while (runs - fails > 1) {
    const int middle = (runs + fails) / 2;
    (status_under(middle).status == 0 ? runs : fails) = middle;
  }
  bool reported = false;
  for (int megabytes = runs - 1; megabytes > runs - 64 && megabytes > 0; --megabytes) {
    const CliRun run = status_under(megabytes);
    if (run.status == 0) continue;
    if (run.status == 127) break;  // the loader itself failed
    SCOPED_TRACE(megabytes);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, Cp932ToUtf8("kawax-cli: check: メモリが足りません。\n"));
    reported = true;
    break;
  }
  EXPECT_TRUE(reported) << "no limit below " << runs << " MB gave the out-of-memory message";
}

TEST(Cli, TextGoesToStdoutAsUtf8OrToFileAsCp932) {
  std::string bytes, error;
  ASSERT_TRUE(ReadFileBytes(kSample, bytes, error));
  auto survey = MakeSurvey();
  ReadError read_error;
  ASSERT_TRUE(ReadNativeSurvey(bytes, *survey, read_error));
  const std::string expected = InputDataDump(*survey, Overlays().all());

  // German locale on purpose: nothing may change.
  CliRun run = Cli("dump " + kSample, false, "LC_ALL=de_DE.UTF-8");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, CrLfToLf(Cp932ToUtf8(expected)));

  const std::string out = ::testing::TempDir() + "kawax_cli_dump.txt";
  EXPECT_EQ(Cli("dump -o " + out + " " + kSample).status, 0);
  std::string written;
  ASSERT_TRUE(ReadFileBytes(out, written, error));
  EXPECT_EQ(written, expected);
  std::remove(out.c_str());
}

TEST(Cli, SaveRoundTripsTheSample) {
  const std::string out = ::testing::TempDir() + "kawax_cli_save.csv";
  EXPECT_EQ(Cli("save --output " + out + " " + kSample).status, 0);
  std::string a, b, error;
  ASSERT_TRUE(ReadFileBytes(kSample, a, error));
  ASSERT_TRUE(ReadFileBytes(out, b, error));
  EXPECT_EQ(a, b);
  std::remove(out.c_str());
}

TEST(Cli, AnalysePrintsNamedValues) {
  CliRun run = Cli("analyse --section 3 " + kSample);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "deepest: 13\n"
            "left_inland_count: 2\n"
            "left_inland_first: 1\n"
            "left_inland_second: 3\n"
            "right_inland_count: 1\n"
            "right_inland_first: 24\n"
            "right_inland_second: 0\n"
            "left_inland_value: 12.325\n"
            "right_inland_value: 12.500\n"
            "legend_flags: 111111111111111\n"
            "header_flags: 11111111\n"
            "divisions: 2,9,18,0,0,0,0,0,0,0,7,20\n");
}

}  // namespace
}  // namespace kawax
