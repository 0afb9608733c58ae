#pragma once
// A small river for the chart tests: six trapezoidal sections from KP 0.0 to 1.0,
// the bed rising 2 m a kilometre, banks 4 m above the bed except at KP 0.6, whose
// shoulders stand only 1.5 m above it, so a flow 2 m deep overtops there.
#include <memory>

#include "model/survey.h"

namespace kawax::testing {

inline constexpr int kSmallRiverSections = 6;
inline constexpr int kLowBankSection = 4;  // KP 0.6

inline double SmallRiverKp(int s) { return 0.2 * (s - 1); }
inline float SmallRiverBed(int s) { return static_cast<float>(5.0 + 2.0 * SmallRiverKp(s)); }

inline void FillSmallRiver(Survey& survey) {
  survey.Clear();
  survey.section_count = kSmallRiverSections;
  for (int s = 1; s <= kSmallRiverSections; ++s) {
    Section& section = survey.section(s);
    const float bed = SmallRiverBed(s);
    const float bank = bed + (s == kLowBankSection ? 1.5f : 4.0f);
    const SurveyPoint points[] = {{0, 0, bank + 1}, {3, 10, bank}, {0, 18, bed},     {48, 28, bed},
                                  {0, 38, bed},     {3, 46, bank}, {0, 56, bank + 1}};
    int k = 0;
    for (const SurveyPoint& p : points) section.points[static_cast<size_t>(++k)] = p;
    section.header.point_count = k;
    section.header.kp = static_cast<float>(SmallRiverKp(s));
    section.header.flow_distance = 200.0f;
  }
}

}  // namespace kawax::testing
