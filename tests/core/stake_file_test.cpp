// Distance-stake coordinates: the file's reading and its faults by line, and the
// iRIC river survey file made with them, against a file written by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "formats/native_file.h"
#include "formats/riv_file.h"
#include "formats/stake_file.h"
#include "model/survey.h"

namespace kawax {
namespace {

TEST(StakeFile, ReadsTitleZoneAndOneLinePerKp) {
  StakeFile file;
  ReadError error;
  ASSERT_TRUE(
      ReadStakeFile("距離標,左岸X,左岸Y,右岸X,右岸Y\r\n"
                    "# zone IX\r\n"
                    "EPSG:6677\r\n"
                    "\r\n"
                    "13.200, -1000.5, 2000.25, -1010, 2100, 左岸杭No.132\r\n"
                    "13.4,-800,2000,-810,2100\n",
                    file, error))
      << error.line << ": " << error.reason;
  EXPECT_EQ(file.epsg, 6677);
  ASSERT_EQ(file.stakes.size(), 2u);
  const StakePair& first = file.stakes[0];
  EXPECT_EQ(first.line, 5);
  EXPECT_DOUBLE_EQ(first.left_x, -1000.5);
  EXPECT_DOUBLE_EQ(first.left_y, 2000.25);
  EXPECT_DOUBLE_EQ(first.right_x, -1010);
  EXPECT_DOUBLE_EQ(first.right_y, 2100);
  // KPs match the survey's as the survey reads them: 13.4 and 13.400 alike.
  EXPECT_EQ(FindStakes(file, 13.4f), &file.stakes[1]);
  EXPECT_EQ(FindStakes(file, 13.0f), nullptr);
}

TEST(StakeFile, MalformedFilesNameTheLine) {
  struct Case {
    const char* bytes;
    int line;
    const char* reason;
  };
  for (const Case& c : {
           Case{"1.0,0,0,0\r\n", 1, "距離標, 左岸X, 左岸Y, 右岸X, 右岸Y の五つの値が必要です。"},
           Case{"1.0,0,0,0,0\r\n1.2,0,x,0,0\r\n", 2, "3番目の値が座標（m）として読めません。"},
           Case{"1.0,0,0,0,1e9\r\n", 1, "5番目の値が座標（m）として読めません。"},
           Case{"1.0,0,0,0,nan\r\n", 1, "5番目の値が座標（m）として読めません。"},
           // A digit too many: no zone reaches 1,000 km from its origin.
           Case{"1.0,0,0,0,0\r\n1.2,-9999999,0,0,0\r\n", 2,
                "2番目の値 -9999999.000 m は平面直角座標系の原点から 1,000 km を超えています。"},
           Case{"1.0,0,1000000.001,0,0\r\n", 1,
                "3番目の値 1000000.001 m は平面直角座標系の原点から 1,000 km を超えています。"},
           Case{"1.0,0,0,0,0\r\n1.000,1,1,1,1\r\n", 2, "距離標 1.000 は 1 行目にもあります。"},
           Case{"1.0,0,0,0,0\r\nKP,X\r\n", 2, "距離標が数値ではありません。"},
           Case{"EPSG,4326\r\n1.0,0,0,0,0\r\n", 1,
                "EPSG コードが平面直角座標系（JGD2011 は 6669～6687）のものではありません。"},
           // Beyond an int: refused, never converted.
           Case{"EPSG,66770000000\r\n", 1,
                "EPSG コードが平面直角座標系（JGD2011 は 6669～6687）のものではありません。"},
           Case{"EPSG,6677\r\nEPSG,6678\r\n", 2, "EPSG コードが二度、違う値で書かれています。"},
           Case{"title only\r\n", 0, "距離標の座標がありません。"},
           Case{"", 0, "距離標の座標がありません。"},
       }) {
    SCOPED_TRACE(c.bytes);
    StakeFile file;
    ReadError error;
    EXPECT_FALSE(ReadStakeFile(c.bytes, file, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.reason, c.reason);
  }
}

// Random damage to a sound file: every result is either stakes or a fault that names
// a line of the file (0: the file as a whole).
TEST(StakeFile, DamagedFilesNeverBreakTheReader) {
  const std::string good =
      "距離標,左岸X,左岸Y,右岸X,右岸Y\r\nEPSG,6677\r\n"
      "0.000,-10000.000,19940.000,-10000.000,20060.000\r\n"
      "0.200,-9800.000,19940.000,-9800.000,20060.000\r\n"
      "0.400,-9600.000,19940.000,-9600.000,20060.000\r\n";
  const char replacements[] = {',', '\r', '\n', ' ', '-', '.', '9', 'e', 'x', '\0', '\x81', '#'};
  unsigned seed = 11;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFFFF;
  };
  for (int round = 0; round < 500; ++round) {
    std::string bytes = good;
    for (int e = 1 + static_cast<int>(next() % 4); e > 0 && !bytes.empty(); --e) {
      const size_t at = next() % bytes.size();
      switch (next() % 3) {
        case 0: bytes[at] = replacements[next() % sizeof replacements]; break;
        case 1: bytes.erase(at, 1 + next() % 20); break;
        default:
          bytes.insert(at, 1 + next() % 3, replacements[next() % sizeof replacements]);
          break;
      }
    }
    StakeFile file;
    ReadError error;
    if (ReadStakeFile(bytes, file, error)) {
      ASSERT_FALSE(file.stakes.empty());
      for (const StakePair& p : file.stakes) ASSERT_EQ(FindStakes(file, p.kp), &p) << round;
    } else {
      EXPECT_GE(error.line, 0) << round;
      EXPECT_LE(error.line, static_cast<int>(SplitLines(bytes).size())) << round;
      EXPECT_FALSE(error.reason.empty());
    }
  }
}

TEST(StakeFile, ZonesOfThePlaneRectangularSystem) {
  EXPECT_EQ(PlaneRectangularZone(6669), 1);
  EXPECT_EQ(PlaneRectangularZone(6677), 9);
  EXPECT_EQ(PlaneRectangularZone(6687), 19);
  EXPECT_EQ(PlaneRectangularZone(2451), 9);   // JGD2000
  EXPECT_EQ(PlaneRectangularZone(30169), 9);  // Tokyo datum
  EXPECT_EQ(PlaneRectangularZone(6668), 0);   // JGD2011 geographic
  EXPECT_EQ(PlaneRectangularZone(6688), 0);
}

TEST(RivFile, MatchesAHandWrittenFile) {
  auto survey = MakeSurvey();
  ReadError error;
  ASSERT_TRUE(ReadNativeSurvey(
      // Stakes, water edges and the deepest bed; six points, so the pairs take two lines.
      "1.0,0,0,0,0,0,6,0,0,0,0,0,0\r\n"
      "28,-5,9\r\n1,0,10\r\n12,10,5\r\n48,20,2\r\n12,30,5\r\n18,40,10\r\n"
      // No stake coordinates: left out.
      "1.2,0,0,0,0,0,3,0,0,0,0,0,0\r\n1,0,10\r\n48,20,2\r\n18,40,10\r\n"
      // No water edge: both assumed at the deepest bed.
      "1.4,0,0,0,0,0,3,0,0,0,0,0,0\r\n1,0,10.5\r\n48,20.25,2\r\n18,40,10\r\n",
      *survey, error));
  StakeFile stakes;
  ASSERT_TRUE(ReadStakeFile("1.0,-100,200,-100,240\r\n1.4,100,200.5,100,240.5\r\n", stakes, error));

  std::vector<std::string> warnings;
  EXPECT_EQ(WriteRivFile(*survey, stakes, warnings),
            "#survey\r\n"
            "1.000 200.000 -100.000 240.000 -100.000\r\n"
            "1.400 200.500 100.000 240.500 100.000\r\n"
            "#x-section\r\n"
            "1.000 6 2 3 5 6\r\n"
            "-5.000 9.000 0.000 10.000 10.000 5.000 20.000 2.000 30.000 5.000\r\n"
            "40.000 10.000\r\n"
            "1.400 3 1 2 2 3\r\n"
            "0.000 10.500 20.250 2.000 40.000 10.000\r\n");
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "断面 2（距離標 1.200）：距離標の座標がないため出力しません。",
                          "断面 3（距離標 1.400）：水際杭(12)がないため位置を仮定しました。"}));
}

}  // namespace
}  // namespace kawax
