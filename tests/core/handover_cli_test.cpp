// The batch commands that read and write per-section files and hand the survey to
// a GIS and to iRIC, run as a user runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "base/cp932.h"
#include "formats/native_file.h"
#include "formats/riv_file.h"
#include "formats/stake_file.h"
#include "cli_fixture.h"
#include "scratch_dir.h"

namespace kawax {
namespace {

using testing::ScratchDir;

const std::string kSample = std::string(KAWAX_SAMPLES) + "/sample.csv";

class HandoverCli : public testing::CliFixture {
 protected:
  // Stake coordinates for every KP of the sample (0 to 6 km every 200 m), the river
  // running north through zone IX.
  std::string SampleStakes(const std::string& name, const std::string& first_line) {
    std::string text = first_line;
    for (int i = 0; i <= 30; ++i) {
      const double x = -10000 + 200 * i;
      text += std::to_string(i * 0.2) + "," + std::to_string(x) + ",19940," + std::to_string(x) +
              ",20060\r\n";
    }
    return dir.Write(name, text);
  }
};

TEST_F(HandoverCli, FolderRoundTripAndABrokenFileThatStillFailsTheRun) {
  const std::string folder = dir.File("sections");
  const std::string back = dir.File("back.csv");
  const std::string saved = dir.File("saved.csv");
  ASSERT_EQ(Run("export-folder -o " + folder + " " + kSample), 0) << err;
  ASSERT_EQ(Run("import-folder " + folder + " -o " + back), 0) << err;
  ASSERT_EQ(Run("save -o " + saved + " " + kSample), 0) << err;
  EXPECT_EQ(ScratchDir::Read(back), ScratchDir::Read(saved));

  dir.Write("sections/broken.csv", "1.0,0,0,0,0,0,2,0,0,0,0,0,0\r\n1,0,0\r\n");
  EXPECT_EQ(Run("import-folder " + folder + " -o " + dir.File("partial.csv")), 1);
  EXPECT_NE(err.find(folder + "/broken.csv:3:"), std::string::npos) << err;
  // No survey of the other files: a survey with sections missing is no result.
  EXPECT_FALSE(std::filesystem::exists(dir.File("partial.csv")));
}

TEST_F(HandoverCli, ZoneAndStakeFaultsAreNamed) {
  const std::string out = dir.File("out.geojson");
  const std::string plain = SampleStakes("plain.csv", "");
  const struct {
    std::string args;
    int status;
    std::string in_message;
  } cases[] = {
      {"export-geojson --stakes " + plain + " -o " + out + " " + kSample, 2, "--epsg"},
      {"export-geojson --stakes " + plain + " --epsg 4326 -o " + out + " " + kSample, 2,
       "--epsg 4326"},
      {"export-geojson --stakes " + SampleStakes("zoned.csv", "EPSG,6677\r\n") +
           " --epsg 6678 -o " + out + " " + kSample,
       2, "differs"},
      {"export-riv --stakes " + dir.Write("bad.csv", "0.0,1,2,3\r\n") + " -o " + out + " " +
           kSample,
       1, dir.File("bad.csv") + ":1:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Run(c.args), c.status);
    EXPECT_NE(err.find(c.in_message), std::string::npos) << err;
  }
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(HandoverCli, ExportsWriteWhatTheFormatsMake) {
  const std::string stakes = SampleStakes("stakes.csv", "EPSG,6677\r\n");
  const std::string riv = dir.File("sample.riv");
  ASSERT_EQ(Run("export-riv --stakes " + stakes + " -o " + riv + " " + kSample), 0) << err;
  Document document;
  std::string message;
  ASSERT_TRUE(LoadNativeFile(kSample, document, message));
  StakeFile file;
  ReadError error;
  ASSERT_TRUE(ReadStakeFile(ScratchDir::Read(stakes), file, error));
  std::vector<std::string> warnings;
  EXPECT_EQ(ScratchDir::Read(riv), WriteRivFile(document.survey(), file, warnings));

  const std::string gpkg = dir.File("sample.gpkg");
  ASSERT_EQ(Run("export-geojson --stakes " + stakes + " --points -o " + gpkg + " " + kSample), 0)
      << err;
  EXPECT_EQ(ScratchDir::Read(gpkg).rfind("SQLite format 3", 0), 0u);
  ASSERT_EQ(Run("export-geojson --stakes " + stakes + " -o - " + kSample), 0) << err;
  EXPECT_EQ(ScratchDir::Read(dir.File("stdout.txt")).find("{\n\"type\": \"FeatureCollection\""),
            0u);
}

// GDAL is a module loaded by the map export alone: the tool itself does not link
// it, runs every other command where the module is missing, and names the module
// when the export cannot load it.
TEST_F(HandoverCli, MapExportLoadsGdalOnlyWhenNeeded) {
  const std::string libraries = dir.File("ldd.txt");
  ASSERT_EQ(std::system(("ldd " + std::string(KAWAX_CLI) + " >" + libraries).c_str()), 0);
  EXPECT_EQ(ScratchDir::Read(libraries).find("libgdal"), std::string::npos);

  std::filesystem::create_directories(dir.File("bin"));
  const std::string cli = dir.File("bin/kawax-cli");
  std::filesystem::copy_file(KAWAX_CLI, cli);
  const std::string stakes = SampleStakes("stakes.csv", "EPSG,6677\r\n");
  const std::string saved = dir.File("saved.csv");
  const std::string out = dir.File("out.geojson");
  auto run_copy = [&](const std::string& args) {
    const int status = std::system((cli + " " + args + " 2>" + dir.File("stderr.txt")).c_str());
    err = ScratchDir::Read(dir.File("stderr.txt"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run_copy("save -o " + saved + " " + kSample), 0) << err;
  EXPECT_EQ(run_copy("export-geojson --stakes " + stakes + " -o " + out + " " + kSample), 1);
  EXPECT_NE(err.find(dir.File("lib/kawax/kawax-gdal.so")), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace kawax
