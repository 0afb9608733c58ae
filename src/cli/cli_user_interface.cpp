#include "cli/cli_user_interface.h"

#include <cstdio>
#include <utility>

#include "base/cp932.h"

namespace kawax::cli {

void CliUserInterface::ShowMessage(const std::string& text) {
  const std::string utf8 = CrLfToLf(Cp932ToUtf8(text));
  std::fprintf(stderr, "%s\n", utf8.c_str());
  ++messages_shown;
}

bool CliUserInterface::ShowResult(std::string text) {
  results.push_back(std::move(text));
  return accept_results;
}

bool CliUserInterface::ShowResultWithChart(std::string text, const chart::Chart& chart) {
  result_chart = chart;
  return ShowResult(std::move(text));
}

std::optional<std::string> CliUserInterface::ChooseOpenFile(const FileDialogRequest&) {
  if (open_files.empty()) return std::nullopt;
  std::string path = open_files.front();
  open_files.pop_front();
  return path;
}

std::optional<std::string> CliUserInterface::ChooseSaveFile(const FileDialogRequest&) {
  if (save_files.empty()) return std::nullopt;
  std::string path = save_files.front();
  save_files.pop_front();
  return path;
}

namespace {

// Each dialog is answered once: a dialog shown again has refused its texts, and the
// same texts would be refused for ever. The second time it is cancelled.
template <typename Texts>
bool Answer(std::optional<Texts>& answer, Texts& texts) {
  if (!answer) return false;
  texts = *answer;
  answer.reset();
  return true;
}

}  // namespace

// The batch tool computes the uniform flow itself and has no scale dialog.
bool CliUserInterface::EditUniformFlow(UniformFlowTexts&) { return false; }
bool CliUserInterface::EditDisplayScale(ScaleTexts&) { return false; }
bool CliUserInterface::EditFileNamePattern(FileNamePatternTexts&) { return false; }

bool CliUserInterface::EditFlowConditions(FlowConditionTexts& texts) {
  return Answer(flow_conditions, texts);
}

bool CliUserInterface::EditWaterLevels(WaterLevelTexts& texts) {
  return Answer(water_levels, texts);
}

}  // namespace kawax::cli
