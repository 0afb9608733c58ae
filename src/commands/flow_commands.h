#pragma once
// The hydraulic commands of the tools menu, one function per menu command. Their
// dialogs are the records UniformFlowTexts and FlowConditionTexts; each command
// starts them empty, and after a refusal shows a message and the dialog again with
// the texts and the uniform flow's mode kept, so the user corrects only what the
// message names.
#include <optional>
#include <string>

#include "commands/supplementary_dialog.h"
#include "compute/hydraulics/flow_input.h"
#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/hydraulics/uniform_flow.h"
#include "session/dialog_texts.h"

namespace kawax {

class Document;
class UserInterface;
struct ViewState;

// 等流計算: Manning's discharge in the section shown, at one level or at every
// level step from just above the bed up to the bank height.
void UniformFlow(Document& document, ViewState& view, UserInterface& ui);

// 不等流計算: the water-surface profile from a starting section upstream by the
// standard step method, with the roughness of a supplementary data file.
void NonUniformFlow(Document& document, ViewState& view, UserInterface& ui);

// 準二次元不等流計算: the water-surface profile from a starting section upstream over
// sections divided into subsections with trees and interface mixing, no
// supplementary data. Asks for the same three texts as the non-uniform flow.
void QuasiTwoDimensionalFlow(Document& document, ViewState& view, UserInterface& ui);

// What the uniform flow dialog asks for, read from its texts.
struct UniformFlowInput {
  bool step_mode = false;
  float level = 0;              // level mode
  float step = 0;               // step mode
  float slope_denominator = 0;  // 1/i
  float roughness = 0;          // n
};

// Checks the dialog texts as the command does. A missing mode, an empty text, a
// text that is not a number, or a slope, roughness or step of 0 or less is
// refused: nullopt, with the message for the user in `message`.
std::optional<UniformFlowInput> ReadUniformFlowTexts(const UniformFlowTexts& texts,
                                                     std::string& message);

// Shows the starting conditions dialog until its three texts (KP, level,
// discharge) are all filled in and each reads as a number, the discharge is above 0
// and at most 1,000,000 m3/s and the level lies above the deepest bed of the
// starting section of `survey` (found within `kp_tolerance` km, as the computation
// finds it); a refused entry gets a message naming the field and the dialog again
// with the texts kept. `texts` holds the accepted texts. False when the user
// cancels.
bool AskFlowConditionTexts(const Survey& survey, double kp_tolerance, UserInterface& ui,
                           FlowConditionTexts& texts);

// Why the starting conditions cannot be taken (cp932), or an empty text when they
// can: the checks of AskFlowConditionTexts, one text at a time.
std::string CheckFlowConditionTexts(const Survey& survey, double kp_tolerance,
                                    const FlowConditionTexts& texts);

// The messages of the discharge and starting-level rules (cp932).
std::string DischargeRangeMessage(const std::string& typed);
std::string StartingLevelMessage(float bed);

// The accepted starting conditions as single-precision numbers.
FlowConditions ReadFlowConditions(const FlowConditionTexts& texts);

// Asks for the supplementary data file and takes its roughness per section; when
// the user chooses no file every section gets 0.03. kFailed when the chosen file
// cannot be read (the user has been told); the command then stops.
SupplementaryResult AskSectionRoughness(const Survey& survey, UserInterface& ui,
                                        SectionRoughness& roughness);

// Runs the table with the wait cursor and progress, tells the user when there is
// no starting section or no flow area at the starting level, and gives the rows
// to show (nullopt when there are none).
std::optional<StandardStepResult> RunStandardStep(const Survey& survey,
                                                  const FlowConditions& conditions,
                                                  const SectionRoughness& roughness,
                                                  UserInterface& ui);

}  // namespace kawax
