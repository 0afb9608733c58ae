// The batch tool's exchange-file commands, run as a user runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "formats/longitudinal_file.h"
#include "formats/native_file.h"
#include "cli_fixture.h"
#include "scratch_dir.h"

namespace kawax {
namespace {

using testing::ScratchDir;

// KAWAX_SAMPLES must be defined by the build, and these sample files are read as input by the
// tests but never written.
const std::string kSample = std::string(KAWAX_SAMPLES) + "/sample.csv";
const std::string kSampleSupp = std::string(KAWAX_SAMPLES) + "/sample_supp.csv";

using FileCli = testing::CliFixture;

TEST_F(FileCli, ExportDbAndImportItAgain) {
  const std::string db = dir.File("out.db");
  const std::string back = dir.File("back.csv");
  // The first run writes a db file from the sample and its supplementary file; the second reads
  // that db file back into native form.
  ASSERT_EQ(Run("export-db --supp " + kSampleSupp + " -o " + db + " " + kSample), 0) << err;
  ASSERT_EQ(Run("save --db " + db + " -o " + back), 0) << err;

  Document original, imported;
  std::string message;
  ASSERT_TRUE(LoadNativeFile(kSample, original, message)) << message;
  ASSERT_TRUE(LoadNativeFile(back, imported, message)) << message;
  ASSERT_EQ(imported.survey().section_count, original.survey().section_count);
  // Sections are numbered from 1, so the loop runs up to section_count inclusive.
  for (int s = 1; s <= original.survey().section_count; ++s) {
    SCOPED_TRACE(s);
    const Section& a = original.survey().section(s);
    const Section& b = imported.survey().section(s);
    EXPECT_EQ(b.header.kp, a.header.kp);
    // The legend-50 setting ran first and was kept: one limit on each side, added
    // where the section had none.
    int limits = 0, had = 0;
    // The import must hold exactly two legend-50 points, and the point count grows by two less any
    // that the original already had. For example, 9 points with one legend-50 point become 9 + 2 -
    // 1 = 10.
    for (int k = 1; k <= b.header.point_count; ++k) limits += b.points[k].legend == 50;
    for (int k = 1; k <= a.header.point_count; ++k) had += a.points[k].legend == 50;
    EXPECT_EQ(limits, 2);
    EXPECT_EQ(b.header.point_count, a.header.point_count + 2 - had);
  }
}

TEST_F(FileCli, Longitudinal) {
  const std::string out = dir.File("long.txt");
  ASSERT_EQ(Run("longitudinal -o " + out + " " + kSample), 0) << err;
  Document document;
  std::string message;
  ASSERT_TRUE(LoadNativeFile(kSample, document, message));
  EXPECT_EQ(ScratchDir::Read(out), WriteLongitudinalFile(document.survey()));
}

TEST_F(FileCli, FilesThatCannotBeReadFailWithTheirName) {
  // Both files break on their third line, so each message must carry the path followed by ":3:".
  const std::string bad_db = dir.Write("bad.db", "                   5020    6\r\n\r\n");
  const std::string bad_supp = dir.Write("bad.csv", "T\r\n0.2,,,1,,,2\r\n\r\n");
  const std::string out = dir.File("out.db");
  const struct {
    std::string args;
    std::string in_message;
  } cases[] = {
      {"dump --db " + bad_db, bad_db + ":3:"},
      {"dump --db " + dir.File("missing.db"), "missing.db"},
      {"export-db --supp " + bad_supp + " -o " + out + " " + kSample, bad_supp + ":3:"},
      {"export-db --supp " + dir.File("missing.csv") + " -o " + out + " " + kSample, "missing.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Run(c.args), 1);
    EXPECT_NE(err.find(c.in_message), std::string::npos) << err;
  }
  // None of the failing export-db runs may leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(out));
}

// "-o -" writes to standard output exactly the bytes "-o FILE" writes to the file.
TEST_F(FileCli, DashWritesTheFileToStandardOutput) {
  const std::vector<std::string> commands = {"save", "dump", "longitudinal",
                                             "export-db --supp " + kSampleSupp, "check --save -"};
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    // check names its output with --save, so the file run uses "--save FILE"; the stdout run keeps
    // "--save -" and discards the -o output into /dev/null.
    const bool bulk = command.rfind("check", 0) == 0;
    const std::string file = dir.File("out.bin");
    std::filesystem::remove(file);
    const std::string to_file = bulk ? "check --save " + file : command + " -o " + file;
    ASSERT_EQ(Run(to_file + " " + kSample), 0) << err;
    ASSERT_EQ(Run(command + (bulk ? " -o /dev/null " : " -o - ") + kSample), 0) << err;
    const std::string out = ScratchDir::Read(dir.File("stdout.txt"));
    EXPECT_EQ(out, ScratchDir::Read(file));
    // Line ends must come out as CRLF on standard output too, not only in files.
    EXPECT_NE(out.find("\r\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace kawax
