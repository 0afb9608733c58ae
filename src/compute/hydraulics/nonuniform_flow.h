#pragma once
// Non-uniform flow by the standard step method: from a starting section with a
// known level, section after section upstream (towards higher indexes), the level
// whose energy balances the previous section's is found by shrinking a bracket
// between the bed and the bank height. Where that bracket finds no balance at or
// above the critical level (a false root below critical, none at all, or a run to
// the bank), the level is searched again between the critical level and the bank,
// where the trial energy rises with the level: the water overtops when even the
// bank has less energy than the known energy (the bank height, ×), and the
// section takes its critical level when even that has more (flow that would turn
// supercritical).
// The command itself is NonUniformFlow in commands/flow_commands.h; these pieces
// build its table.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "compute/hydraulics/flow_input.h"
#include "model/survey.h"

namespace kawax {

class ProgressReporter;

// Manning's roughness coefficient per section slot; 999 (unset) where the
// supplementary data names no roughness, and used as it is.
using SectionRoughness = std::array<float, kSectionSlots>;

// The bracket of one section stops after this many halvings at the latest; a
// bracket a million kilometres wide closes to 0.1 mm in about 110.
inline constexpr int kMaxBracketIterations = 200;

enum class StandardStepOutcome {
  kComplete,           // every section up to the last one
  kCancelled,          // the user stopped it; the rows so far
  kNoStartingSection,  // no section at or above the starting KP: no table
  kNoStartingArea,     // the starting level wets nothing in the starting section: no table
};

// How the level of a row was found.
enum class StepRowKind {
  kStart,          // the starting section at the given level
  kBalanced,       // the level whose energy balances the known energy
  kCriticalLevel,  // no balance at or above the critical level: the critical level
  kSkipped,        // a trial level had no flow area: the section is passed over
};

// One row of the profile table. Energies are heights above the section's bed.
struct StandardStepRow {
  StepRowKind kind = StepRowKind::kBalanced;
  int section = 0;  // section index
  float kp = 0;
  double level = 0;  // the water level; of a skipped section, the bracket's top
  float bed = 0;
  float bank = 0;
  float depth = 0;      // of the trial the row shows (a skipped section: the dry one)
  float roughness = 0;  // n
  float area = 0;
  float perimeter = 0;
  float reach = 0;         // from the last settled section; 0 on the starting row
  float known_energy = 0;  // Φ1 (not on the starting row)
  float trial_energy = 0;  // Φ2 (not on the starting row)

  // ○ when the bank height is above the level, else ×.
  bool WithinBanks() const { return bank > level; }
};

struct StandardStepResult {
  StandardStepOutcome outcome = StandardStepOutcome::kComplete;
  float discharge = 0;
  std::vector<StandardStepRow> rows;  // empty without a table
};

// The profile for `conditions` over the survey. When `progress` is given it hears
// of every section and may stop the march by answering false.
StandardStepResult StandardStepTable(const Survey& survey, const FlowConditions& conditions,
                                     const SectionRoughness& roughness,
                                     ProgressReporter* progress = nullptr);

// The critical level of `section` for `discharge`, found as the march finds it
// (the level of least specific energy below the bank height); nullopt when no level
// below the bank height has flow area. For a run that starts at critical.
std::optional<float> SectionCriticalLevel(const Section& section, float discharge);

// The same march over the sections `start`..`last` only, from `level` at section
// `start` (1 <= start <= last); what StandardStepTable runs from its starting
// section to the last section. A march started at a section whose level an earlier
// march settled goes on as that march would have gone on, to within the 0.1 mm of
// the bracket (the restarted section's flow area is summed afresh, which can differ
// from the march's in the last bits).
StandardStepResult StandardStepOverSections(const Survey& survey, int start, int last, float level,
                                            float discharge, const SectionRoughness& roughness,
                                            ProgressReporter* progress = nullptr);

// The table's text as the result window shows it (cp932, CR LF); empty when the
// result has no rows.
std::string FormatStandardStepTable(const StandardStepResult& result);

// When sections of the march from the starting KP have no roughness (999, taken
// as it is, which puts their energies far off), the lines that say which: a title
// line, the KPs ten to a line, an empty line. Empty when every section has one.
std::string MissingRoughnessNote(const Survey& survey, const FlowConditions& conditions,
                                 const SectionRoughness& roughness);

}  // namespace kawax
