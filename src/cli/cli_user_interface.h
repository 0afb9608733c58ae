#pragma once
// The user interface of the batch tool: messages go to standard error, the result
// window's text is kept for the command to write, and dialogs are answered from the
// command's options.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "compute/output/chart.h"
#include "session/user_interface.h"

namespace kawax::cli {

class CliUserInterface : public UserInterface {
 public:
  void ShowMessage(const std::string& text) override;
  bool ShowResult(std::string text) override;
  bool ShowResultWithChart(std::string text, const chart::Chart& chart) override;
  std::optional<std::string> ChooseOpenFile(const FileDialogRequest& dialog) override;
  std::optional<std::string> ChooseSaveFile(const FileDialogRequest& dialog) override;
  bool EditUniformFlow(UniformFlowTexts& texts) override;
  bool EditFlowConditions(FlowConditionTexts& texts) override;
  bool EditWaterLevels(WaterLevelTexts& texts) override;
  bool EditDisplayScale(ScaleTexts& texts) override;
  bool EditFileNamePattern(FileNamePatternTexts& texts) override;

  // Answers prepared by the command from its options; an empty answer is Cancel,
  // and the dialogs are answered once.
  bool accept_results = false;         // OK (true) or Cancel in the result window
  std::deque<std::string> open_files;  // answers of open dialogs, in order
  std::deque<std::string> save_files;  // answers of save dialogs
  std::optional<FlowConditionTexts> flow_conditions;
  std::optional<WaterLevelTexts> water_levels;

  // Every text shown in the result window, in order, and the chart of the last
  // result window that offered one (for --chart).
  std::vector<std::string> results;
  std::optional<chart::Chart> result_chart;
  int messages_shown = 0;
};

}  // namespace kawax::cli
