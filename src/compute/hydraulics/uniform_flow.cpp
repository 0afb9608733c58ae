/*
 * Builds Manning uniform-flow tables for one section, either at a single water level or stepped
 * from just above the bed to the bank height, and renders them as result-window text. Both table
 * builders read the bed and bank heights once, build one WorkingSection, and then reuse it for
 * every row: RowAt moves its walls to each level, measures area and perimeter, and applies
 * UniformDischarge. FormatUniformFlowTable turns the rows into text, and the two Table functions
 * chain a row builder into it.
 */
#include "compute/hydraulics/uniform_flow.h"

#include <cmath>
#include <memory>

#include "compute/hydraulics/flow_input.h"
#include "compute/hydraulics/section_geometry.h"
#include "base/printf.h"
#include "base/progress.h"

namespace kawax {
namespace {

// Area, perimeter and discharge at one level of a working section.
UniformFlowRow RowAt(WorkingSection& work, const Section& section, float z, float bed,
                     float roughness, float slope_denominator) {
  UniformFlowRow row;
  row.kp = section.header.kp;
  row.level = z;
  row.depth = z - bed;
  // The shared working section must be moved to z before it is measured; otherwise the area and
  // perimeter would belong to the previous row's level.
  SetWorkingLevel(work, z);
  FlowAreaAndPerimeter(work, row.area, row.perimeter);
  row.discharge = UniformDischarge(row.area, row.perimeter, roughness, slope_denominator);
  return row;
}

}  // namespace

float UniformDischarge(float area, float perimeter, float roughness, float slope_denominator) {
  // A zero wetted perimeter means no water is measured at this level, so the row gets 0 instead of
  // dividing by zero.
  if (perimeter == 0.0f) return 0.0f;
  const float slope_root = static_cast<float>(std::sqrt(1.0 / slope_denominator));
  // Example: A = 10, P = 5, n = 0.03, 1/i = 1000 gives 2^(2/3) × 333.3 × 0.0316, about 16.7 m3/s.
  return std::pow(area / perimeter, 0.6666667f) * (area / roughness) * slope_root;
}

UniformFlowTable UniformFlowLevelRows(const Section& section, float level, float slope_denominator,
                                      float roughness) {
  const BedAndBankHeight bb = GetBedAndBankHeight(section);
  auto work = std::make_unique<WorkingSection>();
  BuildWorkingSection(section, level, *work);
  UniformFlowTable table{false, slope_denominator, roughness, {}};
  table.rows.push_back(RowAt(*work, section, level, bb.bed, roughness, slope_denominator));
  return table;
}

UniformFlowTable UniformFlowStepRows(const Section& section, float step, float slope_denominator,
                                     float roughness, ProgressReporter* progress) {
  if (static_cast<double>(step) < 0.01) step = 0.01f;
  const BedAndBankHeight bb = GetBedAndBankHeight(section);
  // The bed raised by 0.1 m and cut to 0.1 m: 12.34 -> 12.4, 12.30 -> 12.4, -1.26 -> -1.1.
  const float z0 =
      static_cast<float>(std::trunc(static_cast<double>(bb.bed * 10.0f) + 1.0)) / 10.0f;
  auto work = std::make_unique<WorkingSection>();
  BuildWorkingSection(section, z0, *work);

  UniformFlowTable table{true, slope_denominator, roughness, {}};
  // total only feeds the progress report; it counts the step rows plus the bank row. For example,
  // bed 12.34 gives z0 = 12.4, and with bank 15.0 and step 0.5, span is 5.2, so total is 7: six
  // rows from 12.4 to 14.9, then the bank.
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
    table.rows.push_back(RowAt(*work, section, z, bb.bed, roughness, slope_denominator));
    // Progress is reported after every 256 rows. A false answer returns the rows so far without
    // the closing bank row.
    if (progress && k % 256 == 255 && !progress->Progress(k + 1, total)) return table;
  }
  // The bank height always closes a completed table, even when the last step falls short of it.
  table.rows.push_back(RowAt(*work, section, bb.bank, bb.bed, roughness, slope_denominator));
  return table;
}

std::string FormatUniformFlowTable(const UniformFlowTable& table) {
  // The two headings order their columns differently. The step table puts area and perimeter
  // before slope and roughness, and the level table puts them last; the two format strings below
  // must keep the same orders.
  std::string text =
      table.step_mode
          ? "　距離標, 水位(m), 水深(m),流量(m3/s),河積(m3), 潤辺(m),河床勾配,粗度係数\r\n"
          : "　距離標, 水位(m), 水深(m),流量(m3/s),河床勾配,粗度係数,河積(m3), 潤辺(m)\r\n";
  for (const UniformFlowRow& r : table.rows) {
    if (table.step_mode) {
      // The slope denominator is printed with no decimals, while every other value is printed to
      // 0.001.
      AppendFormat(text, "%8.3f,%8.3f,%8.3f,%10.3f,%8.3f,%8.3f,%8.0f,%8.3f\r\n", r.kp, r.level,
                   r.depth, r.discharge, r.area, r.perimeter, table.slope_denominator,
                   table.roughness);
    } else {
      AppendFormat(text, "%8.3f,%8.3f,%8.3f,%10.3f,%8.0f,%8.3f,%8.3f,%8.3f\r\n", r.kp, r.level,
                   r.depth, r.discharge, table.slope_denominator, table.roughness, r.area,
                   r.perimeter);
    }
  }
  return text;
}

std::string UniformFlowLevelTable(const Section& section, float level, float slope_denominator,
                                  float roughness) {
  return FormatUniformFlowTable(UniformFlowLevelRows(section, level, slope_denominator, roughness));
}

std::string UniformFlowStepTable(const Section& section, float step, float slope_denominator,
                                 float roughness, ProgressReporter* progress) {
  return FormatUniformFlowTable(
      UniformFlowStepRows(section, step, slope_denominator, roughness, progress));
}

}  // namespace kawax
