// The stake coordinate reader on any bytes, and the map exports that use it: the
// input is a native survey, a line "--stakes--", then a stake file. A stake file
// either reads (finite coordinates within range, each KP once, a known zone or
// none) or names a line; placing the survey's sections and writing the iRIC file
// from them gives finite positions and no crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/native_file.h"
#include "formats/riv_file.h"
#include "formats/stake_file.h"
#include "fuzz_check.h"

using namespace kawax;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Survey& survey = *MakeSurvey().release();
  const auto parts = fuzz::SplitAtMarkers(
      std::string_view(reinterpret_cast<const char*>(data), size), {"--stakes--"});

  StakeFile stakes;
  ReadError error;
  if (!ReadStakeFile(parts[1], stakes, error)) {
    // Line 0: a fault of the whole file (no stake at all).
    FUZZ_CHECK(error.line >= 0 && static_cast<size_t>(error.line) <= fuzz::LineCount(parts[1]) + 1);
    FUZZ_CHECK(!error.reason.empty());
    return 0;
  }
  FUZZ_CHECK(stakes.epsg == 0 || PlaneRectangularZone(stakes.epsg) != 0);
  for (const StakePair& pair : stakes.stakes) {
    for (double v : {pair.left_x, pair.left_y, pair.right_x, pair.right_y})
      FUZZ_CHECK(std::isfinite(v));
    FUZZ_CHECK(FindStakes(stakes, pair.kp) == &pair);
  }

  if (!ReadNativeSurvey(parts[0], survey, error)) return 0;
  std::vector<std::string> warnings;
  for (const PlacedSection& placed : PlaceSections(survey, stakes, warnings)) {
    FUZZ_CHECK(placed.stakes != nullptr);
    const Section& section = survey.section(placed.section);
    for (int k = 1; k <= section.header.point_count; ++k) {
      double x = 0, y = 0;
      PointPosition(survey, placed, k, x, y);
      FUZZ_CHECK(std::isfinite(x) && std::isfinite(y));
    }
  }
  warnings.clear();
  (void)WriteRivFile(survey, stakes, warnings);
  return 0;
}
