#pragma once
// Quasi-two-dimensional non-uniform flow: the water-surface profile of a steady
// discharge from a starting section upstream to the last section, with every
// section split at its division boundaries into subsections that each carry their
// own velocity (bed, canopy and interface friction). The menu command is
// QuasiTwoDimensionalFlow in commands/flow_commands.h; this builds its table.
#include <optional>
#include <string>

namespace kawax {

class ProgressReporter;
struct Survey;

// What the user gives in the non-uniform flow dialog.
struct Quasi2dConditions {
  double kp = 0;         // starting KP (km)
  double level = 0;      // starting water level h (m)
  double discharge = 0;  // Q (m³/s)
};

// The result table of the computation, cp932 with CR LF line ends; nullopt when
// no section lies at or above the starting KP. `progress` receives the progress of the
// march and of the millimetre table; when it reports a cancel, the table computed
// so far is returned.
std::optional<std::string> QuasiTwoDimensionalFlowTable(const Survey& survey,
                                                        const Quasi2dConditions& conditions,
                                                        ProgressReporter& progress);

}  // namespace kawax
