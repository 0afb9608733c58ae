/*
 * Reads and writes the stake coordinate CSV and uses it to place survey sections on the plane.
 * ReadStakeFile takes EPSG lines into file.epsg, skips title lines until the first KP line, and
 * checks each stake line's fields before appending it. FindStakes matches KPs exactly as floats,
 * PlaceSections keeps sections whose two stakes differ, and PointPosition projects a point's L
 * along the line between the stakes. Each PlacedSection points into file.stakes, so the StakeFile
 * must outlive the result and must not grow meanwhile.
 */
#include "formats/stake_file.h"

#include <cmath>

#include "base/file_bytes.h"
#include "base/printf.h"
#include "model/legend.h"

namespace kawax {
namespace {

// Plane coordinates of Japan lie within a few hundred kilometres of a zone's origin:
// beyond 1,000 km a coordinate is a typing error (a digit too many) that would put
// the section in another ocean. Larger numbers still are no coordinates at all.
constexpr double kLargestPlaneCoordinate = 1e6;
constexpr double kLargestCoordinate = 1e7;
// Checked on the double before the KP is narrowed to a float.
constexpr double kLargestKp = 1e6;

constexpr int kStakeFields = 5;

bool Fail(ReadError& error, int line, std::string reason) {
  error.line = line;
  error.reason = std::move(reason);
  return false;
}

// Only spaces and tabs are removed; an all-blank text gives an empty view.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Always yields at least one field, so fields[0] exists even for a line without commas; "a,,b"
// gives three fields, the middle one empty. When no comma follows, comma - start wraps to a huge
// count and substr takes the rest of the line.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    fields.push_back(Trim(line.substr(start, comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

// A whole field as a number ("%lf"): nothing before or after it.
bool ParseDouble(std::string_view field, double& value) {
  if (field.empty()) return false;
  // %n is not counted in Scan's result; "12abc" stops with consumed 2, not 5, and fails.
  int consumed = -1;
  const std::string text(field);
  return Scan(text, "%lf%n", &value, &consumed) == 1 && consumed == static_cast<int>(text.size()) &&
         std::isfinite(value);
}

// The KP as the survey reader reads it ("%f"), so that equal texts give equal KPs.
bool ParseKp(std::string_view field, float& kp) {
  // The double parse demands a whole, finite number within ±1e6; the %f re-read then makes the
  // float the survey reader would make from the same text.
  double check = 0;
  if (!ParseDouble(field, check) || std::fabs(check) > kLargestKp) return false;
  const std::string text(field);
  return Scan(text, "%f", &kp) == 1;
}

// "EPSG,6677", "EPSG:6677" or "EPSG 6677" (letters in any case); false for any
// other line.
bool IsEpsgLine(std::string_view line, std::string_view& code) {
  line = Trim(line);
  if (line.size() < 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    // Clearing bit 0x20 folds ASCII lowercase onto uppercase, so "epsg" and "Epsg" match "EPSG".
    const char c = static_cast<char>(line[i] & ~0x20);
    if (c != "EPSG"[i]) return false;
  }
  line.remove_prefix(4);
  line = Trim(line);
  if (!line.empty() && (line.front() == ',' || line.front() == ':')) line.remove_prefix(1);
  code = Trim(line);
  const size_t comma = code.find(',');
  // Only the text up to the next comma is the code: "EPSG,6677,x" gives "6677".
  if (comma != std::string_view::npos) code = Trim(code.substr(0, comma));
  return true;
}

}  // namespace

int PlaneRectangularZone(int epsg) {
  // Example: 6677 gives zone 9, and 2451 gives zone 9 too.
  if (epsg >= 6669 && epsg <= 6687) return epsg - 6668;
  if (epsg >= 2443 && epsg <= 2461) return epsg - 2442;
  if (epsg >= 30161 && epsg <= 30179) return epsg - 30160;
  return 0;
}

bool ReadStakeFile(std::string_view bytes, StakeFile& file, ReadError& error) {
  file = StakeFile{};
  const std::vector<std::string_view> lines = SplitLines(bytes);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string_view line = lines[i];
    if (Trim(line).empty() || Trim(line).front() == '#') continue;

    std::string_view code;
    if (IsEpsgLine(line, code)) {
      double epsg = 0;
      // The range test comes first: a code beyond an int has no conversion.
      if (!ParseDouble(code, epsg) || epsg != std::floor(epsg) || !(std::fabs(epsg) < 1e9) ||
          PlaneRectangularZone(static_cast<int>(epsg)) == 0) {
        return Fail(error, number,
                    "EPSG コードが平面直角座標系（JGD2011 は 6669～6687）のものではありません。");
      }
      // Repeating the same code is accepted; only a different one fails.
      if (file.epsg != 0 && file.epsg != static_cast<int>(epsg)) {
        return Fail(error, number, "EPSG コードが二度、違う値で書かれています。");
      }
      file.epsg = static_cast<int>(epsg);
      continue;
    }

    const std::vector<std::string_view> fields = SplitFields(line);
    StakePair pair;
    if (!ParseKp(fields[0], pair.kp)) {
      // Several title lines may precede the data, but a non-numeric KP after the first stake line
      // is a fault.
      if (file.stakes.empty()) continue;  // a title line
      return Fail(error, number, "距離標が数値ではありません。");
    }
    if (fields.size() < kStakeFields) {
      return Fail(error, number, "距離標, 左岸X, 左岸Y, 右岸X, 右岸Y の五つの値が必要です。");
    }
    double* targets[] = {&pair.left_x, &pair.left_y, &pair.right_x, &pair.right_y};
    for (int f = 1; f < kStakeFields; ++f) {
      double& v = *targets[f - 1];
      // Example: 1234567.0 passes the 1e7 limit here but fails at the 1e6 limit below. For left X,
      // f is 1, so the message names the second value.
      if (!ParseDouble(fields[static_cast<size_t>(f)], v) || std::fabs(v) > kLargestCoordinate) {
        return Fail(error, number, Format("%d番目の値が座標（m）として読めません。", f + 1));
      }
      if (std::fabs(v) > kLargestPlaneCoordinate) {
        return Fail(error, number,
                    Format("%d番目の値 %.3f m は平面直角座標系の原点から 1,000 km を超えています。",
                           f + 1, v));
      }
    }
    // Checked before pair.line is set; the message cites the earlier line.
    if (const StakePair* same = FindStakes(file, pair.kp)) {
      return Fail(
          error, number,
          Format("距離標 %.3f は %d 行目にもあります。", static_cast<double>(pair.kp), same->line));
    }
    pair.line = number;
    file.stakes.push_back(pair);
  }
  // A file of only blanks, comments, titles or EPSG lines fails here, with no line named.
  if (file.stakes.empty()) return Fail(error, 0, "距離標の座標がありません。");
  return true;
}

const StakePair* FindStakes(const StakeFile& file, float kp) {
  for (const StakePair& p : file.stakes) {
    if (p.kp == kp) return &p;
  }
  return nullptr;
}

std::vector<PlacedSection> PlaceSections(const Survey& survey, const StakeFile& file,
                                         std::vector<std::string>& warnings) {
  std::vector<PlacedSection> placed;
  for (int s = 1; s <= survey.section_count; ++s) {
    const float kp = survey.section(s).header.kp;
    const StakePair* stakes = FindStakes(file, kp);
    if (!stakes) {
      warnings.push_back(Format("断面 %d（距離標 %.3f）：距離標の座標がないため出力しません。", s,
                                static_cast<double>(kp)));
      continue;
    }
    // Identical stakes would give a zero length, which PointPosition divides by.
    if (stakes->left_x == stakes->right_x && stakes->left_y == stakes->right_y) {
      warnings.push_back(
          Format("断面 %d（距離標 %.3f）：左岸と右岸の距離標が同じ座標のため出力しません。", s,
                 static_cast<double>(kp)));
      continue;
    }
    // Only the last placed section is compared, so repeats that are not adjacent draw no warning;
    // a repeated section is still placed.
    if (!placed.empty() && survey.section(placed.back().section).header.kp == kp) {
      warnings.push_back(
          Format("断面 %d（距離標 %.3f）：前の断面と同じ距離標です。", s, static_cast<double>(kp)));
    }
    placed.push_back({s, stakes});
  }
  return placed;
}

void PointPosition(const Survey& survey, const PlacedSection& placed, int k, double& x, double& y) {
  const Section& section = survey.section(placed.section);
  // Stays 1 when no point carries the left-stake legend.
  int left_stake = 1;
  for (int j = 1; j <= section.header.point_count && j <= kMaxPoints; ++j) {
    if (section.points[static_cast<size_t>(j)].legend == legend::kLeftStake) {
      left_stake = j;
      break;
    }
  }
  const StakePair& p = *placed.stakes;
  const double dx = p.right_x - p.left_x;
  const double dy = p.right_y - p.left_y;
  // Nonzero for every section that PlaceSections returns.
  const double length = std::hypot(dx, dy);
  const double along = static_cast<double>(section.TransformedL(k)) -
                       static_cast<double>(section.TransformedL(left_stake));
  // Example: stakes at (0,0) and (0,100), left stake L 5 and point L 25 give along 20, so x is 0
  // and y is 20.
  x = p.left_x + along * dx / length;
  y = p.left_y + along * dy / length;
}

std::string WriteStakeFile(const StakeFile& file) {
  auto number = [](double v) {
    // Trailing zeros go, then a bare dot: 12.500000 becomes "12.5" and 3.000000 becomes "3".
    std::string text = Format("%.6f", v);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
  };
  std::string out;
  if (file.epsg != 0) AppendFormat(out, "EPSG,%d\r\n", file.epsg);
  // The KP is written with three decimals, whatever digits the read text had.
  for (const StakePair& p : file.stakes) {
    out += Format("%.3f", static_cast<double>(p.kp)) + "," + number(p.left_x) + "," +
           number(p.left_y) + "," + number(p.right_x) + "," + number(p.right_y) + "\r\n";
  }
  return out;
}

}  // namespace kawax
