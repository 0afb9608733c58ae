#pragma once
// Quasi-two-dimensional non-uniform flow: the water-surface profile of a steady
// discharge from a starting section upstream to the last section, with every
// section split at its division boundaries into subsections that each carry their
// own velocity (bed, canopy and interface friction). The menu command is
// QuasiTwoDimensionalFlow in commands/flow_commands.h; this builds its table.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "compute/hydraulics/subsection_properties.h"

namespace kawax {

// A starting KP up to this much (km) above a section's KP still selects that
// section as the starting section (1.20005 selects 1.2).
inline constexpr double kQuasi2dStartTolerance = 0.0001;

class ProgressReporter;
struct Survey;

// What the user gives in the non-uniform flow dialog.
struct Quasi2dConditions {
  double kp = 0;         // starting KP (km)
  double level = 0;      // starting water level h (m)
  double discharge = 0;  // Q (m³/s)
};

// How a row's mark reads: carried within the banks with a determinate velocity
// balance (○), within the banks without one (解が不定), or at or above the bank
// height (×).
enum class Quasi2dMark { kWithinBanks, kIndeterminate, kOverBank };

enum class Quasi2dRowKind {
  kStart,       // the starting section at the given level
  kBalanced,    // a section whose trial energy balances the known energy
  kMillimetre,  // a level of the millimetre table of a section that did not balance
};

// The twelve columns of one subsection on a row.
struct Quasi2dSubsection {
  double velocity = 0;  // U (m/s)
  SubsectionProperties properties;
  // A subsection without flow area shows blank columns.
  bool CarriesFlow() const { return properties.area > 0; }
};

struct Quasi2dRow {
  Quasi2dRowKind kind = Quasi2dRowKind::kBalanced;
  Quasi2dMark mark = Quasi2dMark::kWithinBanks;
  int section = 0;  // section index
  float kp = 0;
  float flow_distance = 0;  // of the section itself (m)
  double level = 0;
  float bed = 0;
  float bank = 0;
  double slope = 0;             // energy slope Ie
  double known_energy = 0;      // Φ1 (0 on the starting row)
  double trial_energy = 0;      // Φ2 (0 on the starting row)
  size_t first_subsection = 0;  // the row's subsections in Quasi2dResult::subsections
  size_t subsection_count = 0;
};

struct Quasi2dResult {
  double discharge = 0;
  std::vector<Quasi2dRow> rows;
  // The subsections of every row, row after row, subsection 1 first.
  std::vector<Quasi2dSubsection> subsections;
  // A section that no level balanced: the march ended there with its millimetre
  // table, whose rows start at rows[millimetre_table_row].
  bool stopped = false;
  float stopped_kp = 0;
  size_t millimetre_table_row = 0;
  // True when the user cancelled: the rows computed so far.
  bool cancelled = false;

  std::span<const Quasi2dSubsection> SubsectionsOf(const Quasi2dRow& row) const {
    return {subsections.data() + row.first_subsection, row.subsection_count};
  }
};

// The profile for `conditions`; nullopt when no section lies at or above the
// starting KP. `progress` receives the progress of the march and of the
// millimetre table; when it reports a cancel, the rows computed so far are
// returned.
std::optional<Quasi2dResult> QuasiTwoDimensionalFlowRows(const Survey& survey,
                                                         const Quasi2dConditions& conditions,
                                                         ProgressReporter& progress);

// The same march over the sections `start`..`last` only, from `level` at section
// `start` (1 <= start <= last). Without `millimetre_table`, a section that no level
// balances ends the march (stopped) without its table.
Quasi2dResult Quasi2dOverSections(const Survey& survey, int start, int last, double level,
                                  double discharge, ProgressReporter& progress,
                                  bool millimetre_table);

// The table's text as the result window shows it (cp932, CR LF).
std::string FormatQuasi2dTable(const Quasi2dResult& result);

// The rows and their text in one call; nullopt without a starting section.
std::optional<std::string> QuasiTwoDimensionalFlowTable(const Survey& survey,
                                                        const Quasi2dConditions& conditions,
                                                        ProgressReporter& progress);

}  // namespace kawax
