#include "compute/output/screen_lh_data.h"

#include <algorithm>
#include <vector>

#include "base/fast_number.h"

namespace kawax {

namespace {

constexpr const char* kFullWidthDigits[kMaxOverlays + 1] = {"０", "１", "２", "３", "４",
                                                            "５", "６", "７", "８", "９"};

// The pair of a section that has no point r: blanks of the pair's width.
constexpr const char* kBlankPair = "        ,        ";

int PointsOf(const Section& section) {
  return std::clamp(section.header.point_count, 0, kMaxPoints);
}

}  // namespace

std::string ScreenLhDataText(const Section& current,
                             const std::vector<const Section*>& overlay_sections) {
  std::string out = "元断面Ｌ,元断面Ｈ";
  int rows = PointsOf(current);
  int n = 0;
  for (const Section* overlay : overlay_sections) {
    const char* digit = kFullWidthDigits[std::min(++n, kMaxOverlays)];
    out += ',';
    out += digit;
    out += "断面Ｌ,";
    out += digit;
    out += "断面Ｈ";
    rows = std::max(rows, PointsOf(*overlay));
  }
  out += "\r\n";

  const int current_points = PointsOf(current);
  for (int r = 1; r <= rows; ++r) {
    // "%8.3f,%8.3f": the current section's L as drawn, with its scale and offset.
    if (r <= current_points) {
      AppendFixed3(out, current.TransformedL(r), 8);
      out += ',';
      AppendFixed3(out, current.point(r).h, 8);
    } else {
      out += kBlankPair;
    }
    // Overlays always have scale 1 and offset 0: their stored L is the drawn L.
    for (const Section* overlay : overlay_sections) {
      out += ',';
      if (r <= PointsOf(*overlay)) {
        const SurveyPoint& p = overlay->point(r);
        AppendFixed3(out, p.l, 8);
        out += ',';
        AppendFixed3(out, p.h, 8);
      } else {
        out += kBlankPair;
      }
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace kawax
