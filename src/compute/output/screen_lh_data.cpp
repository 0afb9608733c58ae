#include "compute/output/screen_lh_data.h"

#include <algorithm>
#include <vector>

#include "base/fast_number.h"
#include "model/document.h"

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

std::string ScreenLhDataText(const Survey& survey, int current_section) {
  const Section& current = survey.section(current_section);
  const int overlays = std::clamp(survey.overlay_count, 0, kMaxOverlays);

  std::string out = "元断面Ｌ,元断面Ｈ";
  std::vector<const Section*> overlay_sections;
  int rows = PointsOf(current);
  for (int n = 1; n <= overlays; ++n) {
    const char* digit = kFullWidthDigits[n];
    out += ',';
    out += digit;
    out += "断面Ｌ,";
    out += digit;
    out += "断面Ｈ";
    overlay_sections.push_back(&survey.section(kOverlayBase + n));
    rows = std::max(rows, PointsOf(*overlay_sections.back()));
  }
  out += "\r\n";

  const int current_points = PointsOf(current);
  for (int r = 1; r <= rows; ++r) {
    // "%8.3f,%8.3f": the current section's L as drawn, with its scale and offset.
    if (r <= current_points) {
      AppendFixed3(out, current.TransformedL(r), 8);
      out += ',';
      AppendFixed3(out, current.points[static_cast<size_t>(r)].h, 8);
    } else {
      out += kBlankPair;
    }
    // Overlays always have scale 1 and offset 0: their stored L is the drawn L.
    for (const Section* overlay : overlay_sections) {
      out += ',';
      if (r <= PointsOf(*overlay)) {
        const SurveyPoint& p = overlay->points[static_cast<size_t>(r)];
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
