#include "compute/hydraulics/uniform_flow.h"

#include <cmath>
#include <memory>

#include "compute/hydraulics/flow_input.h"
#include "compute/hydraulics/section_geometry.h"
#include "base/printf.h"
#include "base/progress.h"

namespace kawax {
namespace {

constexpr const char* kRowFormatStep = "%8.3f,%8.3f,%8.3f,%10.3f,%8.3f,%8.3f,%8.0f,%8.3f\r\n";

// Area, perimeter and discharge at one level of a working section.
struct Discharge {
  float area = 0;
  float perimeter = 0;
  float q = 0;
};

Discharge DischargeAt(WorkingSection& work, float z, float roughness, float slope_denominator) {
  Discharge d;
  SetWorkingLevel(work, z);
  FlowAreaAndPerimeter(work, d.area, d.perimeter);
  d.q = UniformDischarge(d.area, d.perimeter, roughness, slope_denominator);
  return d;
}

void AppendStepRow(std::string& text, const Section& section, float z, float bed,
                   const Discharge& d, float slope_denominator, float roughness) {
  AppendFormat(text, kRowFormatStep, section.header.kp, z, z - bed, d.q, d.area, d.perimeter,
               slope_denominator, roughness);
}

}  // namespace

float UniformDischarge(float area, float perimeter, float roughness, float slope_denominator) {
  if (perimeter == 0.0f) return 0.0f;
  const float slope_root = static_cast<float>(std::sqrt(1.0 / slope_denominator));
  return std::pow(area / perimeter, 0.6666667f) * (area / roughness) * slope_root;
}

std::string UniformFlowLevelTable(const Section& section, float level, float slope_denominator,
                                  float roughness) {
  const BedAndBankHeight bb = GetBedAndBankHeight(section);
  auto work = std::make_unique<WorkingSection>();
  BuildWorkingSection(section, level, *work);
  const Discharge d = DischargeAt(*work, level, roughness, slope_denominator);
  std::string text =
      "　距離標, 水位(m), 水深(m),流量(m3/s),河床勾配,粗度係数,河積(m3), 潤辺(m)\r\n";
  AppendFormat(text, "%8.3f,%8.3f,%8.3f,%10.3f,%8.0f,%8.3f,%8.3f,%8.3f\r\n", section.header.kp,
               level, level - bb.bed, d.q, slope_denominator, roughness, d.area, d.perimeter);
  return text;
}

std::string UniformFlowStepTable(const Section& section, float step, float slope_denominator,
                                 float roughness, ProgressReporter* progress) {
  if (static_cast<double>(step) < 0.01) step = 0.01f;
  const BedAndBankHeight bb = GetBedAndBankHeight(section);
  // The bed raised by 0.1 m and cut to 0.1 m: 12.34 -> 12.4, 12.30 -> 12.4, -1.26 -> -1.1.
  const float z0 = static_cast<float>(std::trunc(static_cast<double>(bb.bed * 10.0f) + 1.0)) / 10.0f;
  auto work = std::make_unique<WorkingSection>();
  BuildWorkingSection(section, z0, *work);

  std::string text =
      "　距離標, 水位(m), 水深(m),流量(m3/s),河積(m3), 潤辺(m),河床勾配,粗度係数\r\n";
  const double span = (static_cast<double>(bb.bank) - z0) / step;
  const long long total = span > 0 && span < 1e12 ? static_cast<long long>(span) + 2 : 1;
  float last = 0.0f;
  for (long long k = 0;; ++k) {
    // Each level afresh from k, so that rounding does not accumulate.
    const float z = static_cast<float>(k) * step + z0;
    if (!(z < bb.bank)) break;
    // Far above 0 m a float step may no longer raise the level; the table ends
    // there instead of repeating one level for ever.
    if (k > 0 && !(z > last)) break;
    last = z;
    AppendStepRow(text, section, z, bb.bed, DischargeAt(*work, z, roughness, slope_denominator),
                  slope_denominator, roughness);
    if (progress && k % 256 == 255 && !progress->Progress(k + 1, total)) return text;
  }
  AppendStepRow(text, section, bb.bank, bb.bed,
                DischargeAt(*work, bb.bank, roughness, slope_denominator), slope_denominator,
                roughness);
  return text;
}

}  // namespace kawax
