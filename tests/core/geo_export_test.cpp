// The survey on the map, read back by an independent reader (GDAL's ogrinfo
// program): the known origin of zone IX, a stake 100 m east of it against the
// transverse Mercator closed form, points with their legend, L and H, and the
// GeoPackage in the stakes' own plane system.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "base/cp932.h"
#include "formats/native_file.h"
#include "formats/stake_file.h"
#include "gis/geo_export.h"
#include "scratch_dir.h"

namespace kawax {
namespace {

using testing::ScratchDir;

// One section: left stake at L 10, deepest bed at L 60, right stake at L 110; the
// stakes 100 m apart on the X = 0 line of zone IX, the left one at its origin.
class GeoFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ReadError error;
    ASSERT_TRUE(ReadNativeSurvey(
        "   1.000,        ,        ,        ,        ,        ,   3,        ,        ,"
        "        ,        , 0,20230401,8606040001,利根川水系,利根川\r\n"
        "1,10,12\r\n48,60,2.5\r\n18,110,12\r\n"
        // Without stake coordinates: left out.
        "1.2,0,0,0,0,0,2,0,0,0,0,0,0\r\n1,0,1\r\n18,1,1\r\n",
        *survey, error));
    ASSERT_TRUE(ReadStakeFile("EPSG,6677\r\n1.0,0,0,0,100\r\n", stakes, error));
  }

  // The file for `options`, saved into the scratch folder; its path.
  std::string Export(const std::string& name, GeoFormat format, bool points) {
    GeoExport options;
    options.format = format;
    options.epsg = stakes.epsg;
    options.points = points;
    std::string bytes, error;
    warnings.clear();
    EXPECT_TRUE(WriteGeoFile(*survey, stakes, options, bytes, warnings, error)) << error;
    return dir.Write(name, bytes);
  }

  // What ogrinfo lists of every feature of the file.
  std::string OgrInfo(const std::string& path) {
    const std::string out = dir.File("ogrinfo.txt");
    const std::string command =
        std::string(KAWAX_OGRINFO) + " -ro -al -q " + path + " >" + out + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ScratchDir::Read(out);
    return ScratchDir::Read(out);
  }

  // The numbers of the first geometry of `kind` ("LINESTRING", "POINT Z") in a listing.
  static std::vector<double> Coordinates(const std::string& listing, const std::string& kind) {
    std::smatch m;
    std::vector<double> values;
    if (!std::regex_search(listing, m, std::regex(kind + " \\(([^)]*)\\)"))) return values;
    const std::string numbers = std::regex_replace(m[1].str(), std::regex(","), " ");
    size_t at = 0;
    while (at < numbers.size()) {
      size_t used = 0;
      try {
        values.push_back(std::stod(numbers.substr(at), &used));
      } catch (...) {
        break;
      }
      at += used;
    }
    return values;
  }

  std::unique_ptr<Survey> survey = MakeSurvey();
  StakeFile stakes;
  std::vector<std::string> warnings;
  ScratchDir dir;
};

// Longitude difference of a point `east` metres east of the central meridian at
// latitude `phi` on zone IX: east / (k0 · N · cos φ), the leading term of the
// transverse Mercator series (the next is (east / N)² ≈ 2·10⁻¹⁰ of it at 100 m).
double LongitudeOffsetDegrees(double east, double phi_degrees) {
  const double a = 6378137.0;  // GRS80
  const double f = 1.0 / 298.257222101;
  const double e2 = f * (2 - f);
  const double k0 = 0.9999;
  const double phi = phi_degrees * M_PI / 180;
  const double n = a / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
  return east / (k0 * n * std::cos(phi)) * 180 / M_PI;
}

TEST_F(GeoFiles, GeoJsonPutsTheZoneOriginAt139Degrees50MinutesEast36North) {
  const std::string path = Export("survey.geojson", GeoFormat::kGeoJson, true);
  const std::string json = ScratchDir::Read(path);
  EXPECT_EQ(json.find("\"crs\""), std::string::npos);  // RFC 7946: WGS 84 is implied

  const std::string listing = OgrInfo(path);
  const std::vector<double> line = Coordinates(listing, "LINESTRING");
  ASSERT_EQ(line.size(), 4u) << listing;
  const double origin_lon = 139.0 + 50.0 / 60.0;
  EXPECT_NEAR(line[0], origin_lon, 1e-8);
  EXPECT_NEAR(line[1], 36.0, 1e-8);
  EXPECT_NEAR(line[2], origin_lon + LongitudeOffsetDegrees(100, 36), 2e-8);
  EXPECT_NEAR(line[3], 36.0, 2e-8);
  // ogrinfo speaks UTF-8; the test's literals are cp932 like the core's.
  EXPECT_NE(listing.find(Cp932ToUtf8("river_name (String) = 利根川")), std::string::npos)
      << listing;
  EXPECT_NE(listing.find("survey_date (Integer) = 20230401"), std::string::npos);

  // The deepest bed stands 50 m from the left stake along the line, at its height.
  const size_t deepest = listing.find("legend (Integer) = 48");
  ASSERT_NE(deepest, std::string::npos) << listing;
  const std::vector<double> point = Coordinates(listing.substr(deepest), "POINT Z");
  ASSERT_EQ(point.size(), 3u);
  EXPECT_NEAR(point[0], origin_lon + LongitudeOffsetDegrees(50, 36), 2e-8);
  EXPECT_NEAR(point[1], 36.0, 2e-8);
  EXPECT_DOUBLE_EQ(point[2], 2.5);
  EXPECT_NE(listing.find("l (Real) = 60", deepest), std::string::npos);

  EXPECT_EQ(warnings, std::vector<std::string>{
                          "断面 2（距離標 1.200）：距離標の座標がないため出力しません。"});
}

TEST_F(GeoFiles, GeoPackageKeepsThePlaneSystemOfTheStakes) {
  const std::string path = Export("survey.gpkg", GeoFormat::kGeoPackage, true);
  const std::string listing = OgrInfo(path);
  // Easting (the survey's Y) first, northing (X) second, in metres.
  EXPECT_EQ(Coordinates(listing, "LINESTRING"), (std::vector<double>{0, 0, 100, 0})) << listing;
  const size_t deepest = listing.find("legend (Integer) = 48", listing.find("Layer name: points"));
  ASSERT_NE(deepest, std::string::npos) << listing;
  EXPECT_EQ(Coordinates(listing.substr(deepest), "POINT Z"), (std::vector<double>{50, 0, 2.5}));

  const std::string summary = dir.File("summary.txt");
  std::system((std::string(KAWAX_OGRINFO) + " -ro -so " + path + " sections >" + summary).c_str());
  EXPECT_NE(ScratchDir::Read(summary).find("Japan Plane Rectangular CS IX"), std::string::npos);
}

TEST(GeoFormat, ChosenByTheFileName) {
  EXPECT_EQ(GeoFormatFor("out.gpkg"), GeoFormat::kGeoPackage);
  EXPECT_EQ(GeoFormatFor("OUT.GPKG"), GeoFormat::kGeoPackage);
  EXPECT_EQ(GeoFormatFor("out.geojson"), GeoFormat::kGeoJson);
  EXPECT_EQ(GeoFormatFor("-"), GeoFormat::kGeoJson);
}

}  // namespace
}  // namespace kawax
