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

// The table for one water level: the heading and one row.
std::string UniformFlowLevelTable(const Section& section, float level, float slope_denominator,
                                  float roughness);

// The step table: rows at z0, z0 + step, ... while below the bank height, z0
// being the bed raised by 0.1 m and cut to 0.1 m, then one row at the bank height.
// A step below 0.01 m is taken as 0.01 m. When `progress` is given it hears of the
// rows done now and then, and when it answers false the table ends with the rows
// computed so far.
std::string UniformFlowStepTable(const Section& section, float step, float slope_denominator,
                                 float roughness, ProgressReporter* progress = nullptr);

}  // namespace kawax
