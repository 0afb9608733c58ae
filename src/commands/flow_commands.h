#pragma once
// The hydraulic commands of the tools menu, one function per menu command.
//
// Their dialogs are answered through UserInterface::EditDialog with these texts:
//
// DialogKind::kUniformFlow (CToryuDialog, dialog 132), five texts:
//   [0] the mode picked with the radio buttons: kUniformLevelMode (radio 1091,
//       level -> discharge), kUniformStepMode (radio 1092, a discharge every level
//       step), or empty when neither is picked;
//   [1] water level h (edit 1000);
//   [2] level step (edit 1001);
//   [3] bed slope denominator 1/i (edit 1002; 1000 for a slope of 1/1000);
//   [4] roughness coefficient n (edit 1003).
//   The command starts with all five empty. When it refuses the texts it shows a
//   message and then the dialog again with the texts and the mode kept, so the user
//   corrects only what the message names.
//
// DialogKind::kNonUniformFlow (CFutoryuDialog, dialog 133), three texts, all
// empty when the command starts and kept when the dialog comes back after a
// refusal:
//   [0] starting KP in km (edit 1000);
//   [1] starting water level h in m (edit 1001);
//   [2] discharge Q in m3/s (edit 1002).
//   The quasi-two-dimensional flow asks for the same three texts.

#include <optional>
#include <string>
#include <vector>

#include "commands/supplementary_dialog.h"
#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/hydraulics/uniform_flow.h"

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

// Shows the starting conditions dialog until its three texts (KP, level,
// discharge) are all filled in and each reads as a number; a refused entry gets a
// message and the dialog again with the texts kept. `texts` holds the accepted
// texts. False when the user cancels.
bool AskFlowConditionTexts(UserInterface& ui, std::vector<std::string>& texts);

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
