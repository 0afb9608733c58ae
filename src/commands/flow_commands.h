#pragma once
// The hydraulic commands of the tools menu, one function per menu command, each a
// typed request, a run that returns the result and the menu command that asks for
// the request and shows the result. Their dialogs are the records UniformFlowTexts
// and FlowConditionTexts; each command starts them empty, and after a refusal shows
// a message and the dialog again with the texts and the uniform flow's mode kept,
// so the user corrects only what the message names.
#include <optional>
#include <string>

#include "commands/command_result.h"
#include "commands/supplementary_dialog.h"
#include "compute/hydraulics/flow_input.h"
#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/hydraulics/quasi2d_flow.h"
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

// Why the starting conditions cannot be taken (cp932), or an empty text when they
// can: each of the three texts (KP, level, discharge) filled in and read as a
// number, the discharge above 0 and at most 1,000,000 m3/s, the level above the
// deepest bed of the starting section of `survey` (found within `kp_tolerance` km,
// as the computation finds it); one text at a time.
std::string CheckFlowConditionTexts(const Survey& survey, double kp_tolerance,
                                    const FlowConditionTexts& texts);

// The messages of the discharge and starting-level rules (cp932).
std::string DischargeRangeMessage(const std::string& typed);
std::string StartingLevelMessage(float bed);

// The accepted starting conditions as single-precision numbers.
FlowConditions ReadFlowConditions(const FlowConditionTexts& texts);

// 等流計算 of one section: a level, or a level step.
struct UniformFlowRequest {
  int section = 0;  // counted from 1
  UniformFlowInput input;
};
CommandResult RunUniformFlow(const Survey& survey, const UniformFlowRequest& request,
                             ProgressReporter* progress);

// 不等流計算: the starting conditions and the supplementary data file whose
// roughness the sections take (none: 0.03 at every section).
struct NonUniformFlowRequest {
  FlowConditions conditions;
  std::string supplementary_path;  // empty for none
};
struct NonUniformFlowResult {
  CommandResult shown;      // the note of sections without roughness, table, 縦断図
  StandardStepResult rows;  // the rows as numbers
};
// `survey_path` names the survey in the chart's title.
NonUniformFlowResult RunNonUniformFlow(const Survey& survey, const std::string& survey_path,
                                       const NonUniformFlowRequest& request,
                                       ProgressReporter* progress);

// 準二次元不等流計算: the starting conditions in double precision.
struct Quasi2dFlowResult {
  CommandResult shown;
  std::optional<Quasi2dResult> rows;
};
Quasi2dFlowResult RunQuasi2dFlow(const Survey& survey, const std::string& survey_path,
                                 const Quasi2dConditions& request, ProgressReporter& progress);

}  // namespace kawax
