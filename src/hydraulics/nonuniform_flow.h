#pragma once
// Non-uniform flow by the standard step method: from a starting section with a
// known level, section after section upstream (towards higher indexes), the level
// whose energy balances the previous section's is found by shrinking a bracket
// between the bed and the bank height. The command itself is NonUniformFlow in
// hydraulics/flow_commands.h; these pieces build its table.
#include <array>
#include <optional>
#include <string>

#include "hydraulics/flow_input.h"
#include "io/supplementary.h"
#include "model/survey.h"

namespace kawax {

class UserInterface;

// Manning's roughness coefficient per section slot; 999 (unset) where the
// supplementary data names no roughness, and used as it is.
using SectionRoughness = std::array<float, kSectionSlots>;

// Asks for the supplementary data file and takes its roughness per section; when
// the user chooses no file every section gets 0.03. kFailed when the chosen file
// cannot be read (the user has been told); the command then stops.
SupplementaryResult AskSectionRoughness(const Survey& survey, UserInterface& ui,
                                        SectionRoughness& roughness);

// The bracket of one section stops after this many halvings at the latest; a
// bracket a million kilometres wide closes to 0.1 mm in about 110.
inline constexpr int kMaxBracketIterations = 200;

enum class StandardStepOutcome {
  kComplete,            // every section up to the last one
  kCancelled,           // the user stopped it; the rows so far
  kNoStartingSection,   // no section at or above the starting KP: no table
  kNoStartingArea,      // the starting level wets nothing in the starting section: no table
};

struct StandardStepResult {
  StandardStepOutcome outcome = StandardStepOutcome::kComplete;
  std::string text;  // the table (empty without one)
};

// The profile table for `conditions` over the survey. When `progress` is given it
// hears of every section and may stop the march by answering false.
StandardStepResult StandardStepTable(const Survey& survey, const FlowConditions& conditions,
                                     const SectionRoughness& roughness,
                                     UserInterface* progress = nullptr);

// When sections of the march from the starting KP have no roughness (999, taken
// as it is, which puts their energies far off), the lines that say which: a title
// line, the KPs ten to a line, an empty line. Empty when every section has one.
std::string MissingRoughnessNote(const Survey& survey, const FlowConditions& conditions,
                                 const SectionRoughness& roughness);

// Runs the table with the wait cursor and progress, tells the user when there is
// no starting section or no flow area at the starting level, and gives the table
// to show (nullopt when there is none).
std::optional<std::string> RunStandardStep(const Survey& survey, const FlowConditions& conditions,
                                           const SectionRoughness& roughness, UserInterface& ui);

}  // namespace kawax
