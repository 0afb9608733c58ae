#include "formats/riv_file.h"

#include <algorithm>

#include "base/printf.h"
#include "model/legend.h"

namespace kawax {
namespace {

constexpr int kPairsPerLine = 5;

// The four indices of a section's header: left stake, left water edge, right water
// edge, right stake (1-based, in point order). What the section lacks is assumed
// and named in `missing`.
struct RivIndices {
  int left_stake = 0, left_edge = 0, right_edge = 0, right_stake = 0;
};

RivIndices FindIndices(const Section& section, std::string& missing) {
  const int n = std::min(section.header.point_count, kMaxPoints);
  auto code = [&section](int k) { return section.points[static_cast<size_t>(k)].legend; };
  RivIndices r;
  for (int k = 1; k <= n && r.left_stake == 0; ++k) {
    if (code(k) == legend::kLeftStake) r.left_stake = k;
  }
  for (int k = n; k >= 1 && r.right_stake == 0; --k) {
    if (code(k) == legend::kRightStake) r.right_stake = k;
  }
  if (r.left_stake == 0) {
    r.left_stake = 1;
    missing += "左岸距離標(1)";
  }
  if (r.right_stake == 0 || r.right_stake < r.left_stake) {
    r.right_stake = n;
    if (!missing.empty()) missing += "、";
    missing += "右岸距離標(18)";
  }
  int deepest = 0;
  for (int k = r.left_stake; k <= r.right_stake && deepest == 0; ++k) {
    if (code(k) == legend::kDeepestBed) deepest = k;
  }
  // The water edges are the legend-12 points nearest the deepest bed on each side;
  // without a deepest bed, the first and the last between the stakes.
  for (int k = r.left_stake; k <= (deepest ? deepest : r.right_stake); ++k) {
    if (code(k) == legend::kWaterEdge) {
      r.left_edge = k;
      if (!deepest) break;
    }
  }
  for (int k = r.right_stake; k >= (deepest ? deepest : r.left_stake); --k) {
    if (code(k) == legend::kWaterEdge) {
      r.right_edge = k;
      if (!deepest) break;
    }
  }
  if (r.left_edge == 0 || r.right_edge == 0 || r.right_edge < r.left_edge) {
    // Both at the deepest bed (or the middle between the stakes): the river centre
    // iRIC takes between them stays on the channel.
    const int centre = deepest ? deepest : (r.left_stake + r.right_stake) / 2;
    r.left_edge = r.right_edge = centre;
    if (!missing.empty()) missing += "、";
    missing += "水際杭(12)";
  }
  return r;
}

}  // namespace

std::string WriteRivFile(const Survey& survey, const StakeFile& stakes,
                         std::vector<std::string>& warnings) {
  std::vector<PlacedSection> placed;
  for (const PlacedSection& p : PlaceSections(survey, stakes, warnings)) {
    const Section& section = survey.section(p.section);
    if (section.header.point_count < 2) {
      warnings.push_back(Format("断面 %d（距離標 %.3f）：測点が２点未満のため出力しません。",
                                p.section, static_cast<double>(section.header.kp)));
      continue;
    }
    placed.push_back(p);
  }
  std::string out = "#survey\r\n";
  for (const PlacedSection& p : placed) {
    const StakePair& s = *p.stakes;
    AppendFormat(out, "%.3f %.3f %.3f %.3f %.3f\r\n",
                 static_cast<double>(survey.section(p.section).header.kp), s.left_y, s.left_x,
                 s.right_y, s.right_x);
  }
  out += "#x-section\r\n";
  for (const PlacedSection& p : placed) {
    const Section& section = survey.section(p.section);
    const int n = std::min(section.header.point_count, kMaxPoints);
    std::string missing;
    const RivIndices r = FindIndices(section, missing);
    if (!missing.empty()) {
      warnings.push_back(
          Format("断面 %d（距離標 %.3f）：", p.section, static_cast<double>(section.header.kp)) +
          missing + "がないため位置を仮定しました。");
    }
    AppendFormat(out, "%.3f %d %d %d %d %d\r\n", static_cast<double>(section.header.kp), n,
                 r.left_stake, r.left_edge, r.right_edge, r.right_stake);
    for (int k = 1; k <= n; ++k) {
      AppendFormat(out, "%.3f %.3f", static_cast<double>(section.TransformedL(k)),
                   static_cast<double>(section.points[static_cast<size_t>(k)].h));
      out += (k % kPairsPerLine == 0 || k == n) ? "\r\n" : " ";
    }
  }
  return out;
}

}  // namespace kawax
