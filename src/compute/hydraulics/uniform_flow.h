#pragma once
// Uniform flow: Manning's discharge in one section, at one water level or at every
// level step from just above the bed up to the bank height. The command itself is
// UniformFlow in commands/flow_commands.h; these pieces build its tables.
#include <optional>
#include <string>
#include <vector>

#include "model/survey.h"

namespace kawax {

class ProgressReporter;

// Q = (A / P)^(2/3) x (A / n) x sqrt(1 / (1/i)) in single precision, the square
// root in double; 0 when the wetted perimeter is 0.
float UniformDischarge(float area, float perimeter, float roughness, float slope_denominator);

// One level of a uniform flow table.
struct UniformFlowRow {
  float kp = 0;
  float level = 0;      // water level (m)
  float depth = 0;      // level minus the bed height
  float discharge = 0;  // Q (m3/s)
  float area = 0;       // A (m2)
  float perimeter = 0;  // P (m)
};

// A uniform flow table as numbers: the slope and roughness it was computed with
// and its rows. The level table has one row, the step table one per level.
struct UniformFlowTable {
  bool step_mode = false;
  float slope_denominator = 0;  // 1/i
  float roughness = 0;          // n
  std::vector<UniformFlowRow> rows;
};

// The table for one water level.
UniformFlowTable UniformFlowLevelRows(const Section& section, float level, float slope_denominator,
                                      float roughness);

// The step table: rows at z0, z0 + step, ... while below the bank height, z0
// being the bed raised by 0.1 m and cut to 0.1 m, then one row at the bank height.
// A step below 0.01 m is taken as 0.01 m. When `progress` is given it hears of the
// rows done now and then, and when it answers false the table ends with the rows
// computed so far.
UniformFlowTable UniformFlowStepRows(const Section& section, float step, float slope_denominator,
                                     float roughness, ProgressReporter* progress = nullptr);

// The text of a table as the result window shows it: its heading and a line per
// row, cp932 with CR LF.
std::string FormatUniformFlowTable(const UniformFlowTable& table);

// The rows and their text in one call.
std::string UniformFlowLevelTable(const Section& section, float level, float slope_denominator,
                                  float roughness);
std::string UniformFlowStepTable(const Section& section, float step, float slope_denominator,
                                 float roughness, ProgressReporter* progress = nullptr);

}  // namespace kawax
