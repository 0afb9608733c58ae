#pragma once
// Small surveys for the tests of the check, conversion and insertion commands.
#include <memory>
#include <vector>

#include "base/cp932.h"
#include "model/survey.h"

namespace kawax::testing {

struct Pt {
  int legend;
  float l;
  float h;
  bool operator==(const Pt&) const = default;
};

// Section s becomes `points` at `kp`; the survey's section count grows to s.
inline void SetSection(Survey& survey, int s, float kp, const std::vector<Pt>& points) {
  Section& section = survey.section(s);
  section.header.kp = kp;
  section.header.point_count = static_cast<int>(points.size());
  for (size_t k = 0; k < points.size(); ++k) {
    section.points[k + 1] = {points[k].legend, points[k].l, points[k].h};
  }
  if (survey.section_count < s) survey.section_count = s;
}

// Lists are compared in UTF-8 so that a failure prints readable text.
inline std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932); }

inline std::vector<Pt> Points(const Section& section) {
  std::vector<Pt> out;
  for (int k = 1; k <= section.header.point_count; ++k) {
    const SurveyPoint& p = section.point(k);
    out.push_back({p.legend, p.l, p.h});
  }
  return out;
}

// `points` followed by plain points at L 1000, 1001, ... and H 30 up to `count`.
inline std::vector<Pt> PadTo(std::vector<Pt> points, int count) {
  for (int i = 0; static_cast<int>(points.size()) < count; ++i) {
    points.push_back({0, 1000.0f + static_cast<float>(i), 30.0f});
  }
  return points;
}

}  // namespace kawax::testing
