#pragma once
// Distance-stake coordinates: per KP the plane rectangular coordinates of the
// left-bank and right-bank distance-marker stakes, as Japanese surveying writes
// them (X northward, Y eastward, in metres), in one zone of the plane rectangular
// coordinate system named by its EPSG code. With them the sections can be placed
// on the map.
#include <string>
#include <string_view>
#include <vector>

#include "formats/native_file.h"
#include "model/survey.h"

namespace kawax {

struct StakePair {
  float kp = 0;  // read as the survey's KPs are, so that they match exactly
  double left_x = 0, left_y = 0;
  double right_x = 0, right_y = 0;
  int line = 0;  // where it was read, for messages
};

struct StakeFile {
  int epsg = 0;  // 0 when the file does not state it
  std::vector<StakePair> stakes;
};

// Reads a stake coordinate file (CSV, cp932): one line per KP,
//   KP, left stake X, left stake Y, right stake X, right stake Y
// (fields after these are ignored). Blank lines and lines that begin with '#' are
// skipped, and so are title lines before the first KP line. A line "EPSG,6677"
// (or "EPSG:6677") states the zone. A malformed line, an unknown zone or a KP
// given twice fails with the line named.
bool ReadStakeFile(std::string_view bytes, StakeFile& file, ReadError& error);

// The bytes of a stake coordinate file of `file` (an "EPSG,n" line when it states
// the zone), the coordinates to the micrometre without trailing zeros. Cp932, CR LF.
std::string WriteStakeFile(const StakeFile& file);

// The zone (1 to 19) of the Japanese plane rectangular coordinate system that an
// EPSG code names: JGD2011 6669-6687, JGD2000 2443-2461, Tokyo datum 30161-30179;
// 0 for any other code.
int PlaneRectangularZone(int epsg);

// The stakes of `kp` (exact comparison, as every KP match), or nullptr.
const StakePair* FindStakes(const StakeFile& file, float kp);

// A survey section with its stakes.
struct PlacedSection {
  int section = 0;
  const StakePair* stakes = nullptr;
};

// The sections of `survey` that can be placed: they have stakes, and the two stakes
// stand apart. The others are listed in `warnings` (cp932), as are KPs that several
// sections share.
std::vector<PlacedSection> PlaceSections(const Survey& survey, const StakeFile& file,
                                         std::vector<std::string>& warnings);

// Where point k of a placed section stands: its L measured along the line from the
// left stake towards the right stake, from the L of the section's left stake (its
// first legend-1 point; the first point when it has none). X northward, Y eastward.
void PointPosition(const Survey& survey, const PlacedSection& placed, int k, double& x, double& y);

}  // namespace kawax
