/*
 * Each call the core makes is first logged into a public vector or counter and then answered by
 * popping the front of the matching public queue. An empty queue gives the cancel answer (nullopt
 * or false), except for the result window, which then answers OK. A test fills the queues before
 * it calls core code and reads the records afterwards. Ask picks the branch at compile time from
 * the alternative the DialogTexts variant holds. Known dialog kinds replace the caller's texts
 * with the queued answer, and any other alternative is taken as a form whose fields are patched by
 * option name.
 */
#pragma once
// A scripted user interface for the core tests: answers dialogs from queues and
// records everything the core showed.
#include <deque>
#include <map>
#include <type_traits>
#include <variant>
#include <string>
#include <utility>
#include <vector>

#include "session/user_interface.h"

namespace kawax::testing {

class FakeUserInterface : public UserInterface {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  // The note, text and question are joined with no separator, so tests match against the whole
  // string. A label list is pushed for every window, even one without charts, which keeps
  // result_chart_labels in step with results.
  bool ShowResultWindow(ResultView result) override {
    // As the result window shows it: the note heads the text, the question ends it.
    results.push_back(result.note + result.text + result.question);
    std::vector<std::string> labels;
    for (const ResultChart& c : result.charts) labels.push_back(c.label);
    result_chart_labels.push_back(std::move(labels));
    // Each extra button, pressed `action_presses` times.
    for (const ResultAction& a : result.actions) {
      action_labels.push_back(a.label);
      for (int i = 0; i < action_presses; ++i) a.run();
    }
    if (result_answers.empty()) return true;
    const bool ok = result_answers.front();
    result_answers.pop_front();
    return ok;
  }
  std::optional<std::string> ChooseOpenFile(const FileDialogRequest& dialog) override {
    open_dialogs.push_back(dialog);
    return Next(open_answers);
  }
  std::optional<std::string> ChooseSaveFile(const FileDialogRequest& dialog) override {
    save_dialogs.push_back(dialog);
    return Next(save_answers);
  }
  // This logs into the same open_dialogs as ChooseOpenFile, so that log alone cannot show which of
  // the two was called.
  std::optional<std::vector<std::string>> ChooseOpenFiles(
      const FileDialogRequest& dialog) override {
    open_dialogs.push_back(dialog);
    if (open_files_answers.empty()) return std::nullopt;
    auto v = open_files_answers.front();
    open_files_answers.pop_front();
    return v;
  }
  std::optional<std::string> ChooseFolder(const FileDialogRequest& dialog) override {
    folder_dialogs.push_back(dialog);
    return Next(folder_answers);
  }
  bool Ask(DialogTexts& texts) override {
    return std::visit(
        [this](auto& t) {
          using Texts = std::decay_t<decltype(t)>;
          if constexpr (std::is_same_v<Texts, UniformFlowTexts>) {
            return Answer(Dialog::kUniformFlow, uniform_flow_answers, t);
          } else if constexpr (std::is_same_v<Texts, FlowConditionTexts>) {
            return Answer(Dialog::kFlowConditions, flow_condition_answers, t);
          } else if constexpr (std::is_same_v<Texts, WaterLevelTexts>) {
            return Answer(Dialog::kWaterLevels, water_level_answers, t);
          } else if constexpr (std::is_same_v<Texts, ScaleTexts>) {
            return Answer(Dialog::kDisplayScale, scale_answers, t);
          } else if constexpr (std::is_same_v<Texts, FileNamePatternTexts>) {
            return Answer(Dialog::kFileNamePattern, file_name_pattern_answers, t);
          } else if constexpr (std::is_same_v<Texts, SurveyComparisonTexts>) {
            return Answer(Dialog::kSurveyComparison, survey_comparison_answers, t);
          } else if constexpr (std::is_same_v<Texts, CapacityTexts>) {
            return Answer(Dialog::kCapacity, capacity_answers, t);
          } else if constexpr (std::is_same_v<Texts, CalibrationTexts>) {
            return Answer(Dialog::kCalibration, calibration_answers, t);
          } else {
            // The form is recorded before the answer is applied, so forms_shown keeps the texts as
            // the core filled them.
            dialogs_shown.push_back(Dialog::kForm);
            forms_shown.push_back(t);
            if (form_answers.empty()) return false;
            // An option the form does not have is skipped because Find returns null for it. Fields
            // left out of the answer keep their texts.
            for (const auto& [option, text] : form_answers.front()) {
              if (FormField* field = t.Find(option)) field->text = text;
            }
            form_answers.pop_front();
            return true;
          }
        },
        texts);
  }
  // wait_depth returns to zero only when every BeginWait has its EndWait, while waits counts each
  // BeginWait. Together they show that a wait happened and that it was closed.
  void BeginWait() override {
    ++wait_depth;
    ++waits;
  }
  void EndWait() override { --wait_depth; }
  void Redraw() override { ++redraws; }

  // Script: answers in order. An empty optional is Cancel.
  std::deque<bool> result_answers;  // empty: OK
  std::deque<std::optional<std::string>> open_answers;
  std::deque<std::optional<std::string>> save_answers;
  std::deque<std::optional<std::vector<std::string>>> open_files_answers;
  std::deque<std::optional<std::string>> folder_answers;
  // Dialog answers in order; the dialog is cancelled when its queue is empty.
  std::deque<UniformFlowTexts> uniform_flow_answers;
  std::deque<FlowConditionTexts> flow_condition_answers;
  std::deque<WaterLevelTexts> water_level_answers;
  std::deque<ScaleTexts> scale_answers;
  std::deque<FileNamePatternTexts> file_name_pattern_answers;
  std::deque<SurveyComparisonTexts> survey_comparison_answers;
  std::deque<CalibrationTexts> calibration_answers;
  // The number of times run() is called on each action of every result window shown.
  int action_presses = 0;
  // A form's answer: the texts typed into its fields, by option; the others keep
  // what the form showed.
  std::deque<std::map<std::string, std::string>> form_answers;
  std::deque<CapacityTexts> capacity_answers;

  // Record.
  std::vector<std::string> messages;
  std::vector<std::string> results;
  std::vector<std::vector<std::string>> result_chart_labels;  // per result window
  std::vector<RequestForm> forms_shown;
  std::vector<FileDialogRequest> open_dialogs;
  std::vector<FileDialogRequest> save_dialogs;
  std::vector<FileDialogRequest> folder_dialogs;
  std::vector<std::string> action_labels;
  enum class Dialog {
    kUniformFlow,
    kFlowConditions,
    kWaterLevels,
    kDisplayScale,
    kFileNamePattern,
    kSurveyComparison,
    kForm,
    kCapacity,
    kCalibration
  };
  std::vector<Dialog> dialogs_shown;
  int wait_depth = 0;
  int waits = 0;
  int redraws = 0;

 private:
  template <typename Texts>
  bool Answer(Dialog dialog, std::deque<Texts>& answers, Texts& texts) {
    dialogs_shown.push_back(dialog);
    if (answers.empty()) return false;
    texts = answers.front();
    answers.pop_front();
    return true;
  }
  // A queued nullopt and an empty queue both come back as nullopt, which means Cancel. In the
  // first case the entry is consumed.
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    auto v = q.front();
    q.pop_front();
    return v;
  }
};

}  // namespace kawax::testing
