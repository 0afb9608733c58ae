// Batch commands of the hydraulic computations: uniform, non-uniform and
// quasi-two-dimensional flow.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/printf.h"
#include "cli/command_table.h"
#include "commands/flow_commands.h"
#include "compute/hydraulics/flow_input.h"
#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/hydraulics/quasi2d_flow.h"
#include "compute/hydraulics/uniform_flow.h"
#include "compute/output/flow_profile.h"

namespace kawax::cli {

int RunUniform(Context& context) {
  const Args& args = context.args;
  const Survey& survey = context.document.survey();
  const int s = SectionOption(args, survey);
  const bool level_mode = args.Has("--level");
  if (level_mode == args.Has("--step")) {
    throw UsageError{"give either --level H or --step DH"};
  }
  // The options fill the dialog's texts and are checked as the dialog checks them.
  NumberOption(args, level_mode ? "--level" : "--step");
  NumberOption(args, "--slope");
  NumberOption(args, "--n");
  const UniformFlowTexts texts{level_mode ? UniformFlowMode::kLevel : UniformFlowMode::kStep,
                               args.Value("--level"), args.Value("--step"), args.Value("--slope"),
                               args.Value("--n")};
  std::string message;
  const auto input = ReadUniformFlowTexts(texts, message);
  if (!input) throw UsageError{message};

  context.view.current.section = s;
  const Section& section = survey.section(s);
  const std::string text =
      input->step_mode ? UniformFlowStepTable(section, input->step, input->slope_denominator,
                                              input->roughness, &context.ui)
                       : UniformFlowLevelTable(section, input->level, input->slope_denominator,
                                               input->roughness);
  return WriteResultText(context, text);
}

namespace {

// The rules the starting conditions dialog applies, with the batch tool's words:
// a discharge above 0 and at most 1000000 m3/s, a level above the deepest bed of the
// starting section.
// A --q that is a number but no discharge (0, negative, beyond 1000000) is named
// with the limits, before the general check of the options.
void CheckDischargeOption(const Args& args) {
  const std::string text = args.Value("--q");
  double q = 0;
  int used = -1;
  if (Scan(text, "%lf%n", &q, &used) == 1 && used == static_cast<int>(text.size()) &&
      !IsValidDischarge(q)) {
    throw UsageError{"option '--q' needs a discharge above 0 and at most 1000000 m3/s, not '" +
                     text + "'"};
  }
}

void CheckStartingConditions(const Args& args, const Survey& survey, double kp, double level,
                             double discharge, double kp_tolerance) {
  if (!IsValidDischarge(discharge)) {
    throw UsageError{"option '--q' needs a discharge above 0 and at most 1000000 m3/s, not '" +
                     args.Value("--q") + "'"};
  }
  if (!IsAboveStartingBed(survey, kp, level, kp_tolerance)) {
    throw UsageError{
        Format("option '--level' needs a level above the deepest bed of the "
               "starting section (%.3f m), not '%s'",
               static_cast<double>(*StartingBedHeight(survey, kp, kp_tolerance)),
               args.Value("--level").c_str())};
  }
}

}  // namespace

int RunNonUniform(Context& context) {
  const Args& args = context.args;
  CheckChartFileName(args, "--chart");
  const Survey& survey = context.document.survey();
  FlowConditions conditions;
  CheckDischargeOption(args);
  const std::pair<const char*, float*> options[] = {
      {"--kp", &conditions.kp}, {"--level", &conditions.level}, {"--q", &conditions.discharge}};
  for (const auto& [name, value] : options) {
    NumberOption(args, name);
    if (!ReadNumberText(args.Value(name), *value)) {
      throw UsageError{std::string("option '") + name + "' is out of range"};
    }
  }
  CheckStartingConditions(args, survey, conditions.kp, conditions.level, conditions.discharge, 0.0);

  // Without --supp the file dialog is cancelled: roughness 0.03 everywhere.
  if (args.Has("--supp")) context.ui.open_files.push_back(args.Value("--supp"));
  auto roughness = std::make_unique<SectionRoughness>();
  if (AskSectionRoughness(survey, context.ui, *roughness) == SupplementaryResult::kFailed) {
    return kFileError;
  }
  const auto result = RunStandardStep(survey, conditions, *roughness, context.ui);
  if (!result) return kFileError;  // nothing to write: the message is on standard error
  // The table stays as it is; which sections had no roughness goes to standard error.
  const std::string note = MissingRoughnessNote(survey, conditions, *roughness);
  if (!note.empty()) context.ui.ShowMessage(note);
  const chart::Chart chart = StandardStepChart(
      survey, *result, StandardStepChartTitle(context.document.path, result->discharge));
  return WriteResultTextWithCharts(context, FormatStandardStepTable(*result),
                                   {{"--chart", &chart}});
}

// The options answer the starting conditions dialog as its three texts would; the
// command reads them itself, as the desktop program reads what the user typed.
int RunQuasi2d(Context& context) {
  const Args& args = context.args;
  CheckChartFileName(args, "--chart");
  CheckDischargeOption(args);
  float values[3] = {};
  int i = 0;
  for (const char* name : {"--kp", "--level", "--q"}) {
    NumberOption(args, name);
    // The dialog refuses what it cannot read; refuse it here rather than answer
    // the dialog with the same texts for ever.
    if (!ReadNumberText(args.Value(name), values[i++])) {
      throw UsageError{std::string("option '") + name + "' is out of range"};
    }
  }
  CheckStartingConditions(args, context.document.survey(), values[0], values[1], values[2],
                          kQuasi2dStartTolerance);
  context.ui.flow_conditions =
      FlowConditionTexts{args.Value("--kp"), args.Value("--level"), args.Value("--q")};
  QuasiTwoDimensionalFlow(context.document, context.view, context.ui);
  // No starting section: the message is on standard error, and nothing is written.
  if (context.ui.results.empty()) return kFileError;
  const auto& chart = context.ui.result_chart;
  return WriteResultTextWithCharts(context, context.ui.results.back(),
                                   {{"--chart", chart ? &*chart : nullptr}});
}

}  // namespace kawax::cli
