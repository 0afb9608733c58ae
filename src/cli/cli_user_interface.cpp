/*
 * Answers the desktop commands' requests without a user. Messages go to standard error, or are
 * kept in order when printing is off. Result windows are recorded in results and last_result. A
 * file dialog is answered first from its batch option, then from the open_files or save_files
 * queues that the command fills. Other dialogs are answered from the options through the
 * dialog_answers functions. Each kind of dialog is answered at most once per interface, and a
 * failure or a declined question sets a flag that the command reads afterwards.
 */
#include "cli/cli_user_interface.h"

#include <cstdio>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/cp932.h"
#include "base/folder.h"
#include "cli/cli_context.h"
#include "cli/dialog_answers.h"

namespace kawax::cli {

void CliUserInterface::ShowMessage(const std::string& text) {
  // The count covers every message, whether printed or only kept.
  ++messages_shown;
  if (!print_messages) {
    messages.push_back(text);
    return;
  }
  const std::string utf8 = CrLfToLf(Cp932ToUtf8(text));
  std::fprintf(stderr, "%s\n", utf8.c_str());
}

void CliUserInterface::ShowResultText(std::string text) {
  while (text.ends_with("\r\n")) text.resize(text.size() - 2);
  if (!text.empty()) ShowMessage(text);
}

void CliUserInterface::ShowFailure(const std::string& text) {
  failed = true;
  ShowMessage(text);
}

bool CliUserInterface::Progress(long long done, long long total) {
  return progress ? progress(done, total) : true;
}

bool CliUserInterface::ShowResultWindow(ResultView result) {
  // The kept copy drops charts that hold no chart data, and save actions that lack bytes or an
  // option to write them to.
  Result kept{std::move(result.note), result.text, {}, {}};
  for (const ResultChart& c : result.charts) {
    if (c.chart) kept.charts.push_back({c.option, c.key, *c.chart});
  }
  for (const ResultAction& a : result.actions) {
    if (a.bytes && !a.option.empty()) kept.files.emplace_back(a.option, *a.bytes);
  }
  // OK needs both the command's accept_results and a window that lets the batch tool accept.
  const bool accepted = accept_results && result.batch_accepts;
  // A question the batch tool declines ends the run with its text.
  if (!result.batch_accepts) failed = true;
  if (print_results) {
    // What the desktop user reads before OK, without the question itself.
    ShowResultText(kept.note + kept.text);
  }
  // Only the text goes into results; the note is kept in last_result alone.
  results.push_back(std::move(result.text));
  last_result = std::move(kept);
  return accepted;
}

std::optional<std::string> CliUserInterface::ChooseOpenFile(const FileDialogRequest& dialog) {
  // A dialog's batch option takes precedence over the queue; queued answers are taken from the
  // front, and an empty queue cancels.
  if (auto answer = OptionAnswer(dialog)) {
    opened_files.push_back(*answer);
    return answer;
  }
  if (open_files.empty()) return std::nullopt;
  std::string path = open_files.front();
  open_files.pop_front();
  return path;
}

std::optional<std::vector<std::string>> CliUserInterface::ChooseOpenFiles(
    const FileDialogRequest& dialog) {
  // Only a dialog whose batch option is the operand lists a folder; every other request falls back
  // to the base class.
  if (dialog.batch_option.empty() || dialog.batch_option != operand || !args) {
    return UserInterface::ChooseOpenFiles(dialog);
  }
  std::vector<std::string> paths;
  std::string message;
  // The extension is given with a leading dot, so a default_extension of "dat" lists the ".dat"
  // files in the folder named by the operand.
  if (!ListFolderFiles(args->survey_path, "." + dialog.default_extension, paths, message)) {
    ShowFailure(message);
    return std::nullopt;
  }
  opened_files.push_back(args->survey_path);
  return paths;
}

std::optional<std::string> CliUserInterface::ChooseSaveFile(const FileDialogRequest& dialog) {
  if (auto answer = OptionAnswer(dialog)) return answer;
  if (save_files.empty()) return std::nullopt;
  std::string path = save_files.front();
  save_files.pop_front();
  return path;
}

std::optional<std::string> CliUserInterface::OptionAnswer(const FileDialogRequest& dialog) {
  if (dialog.batch_option.empty() || !args) return std::nullopt;
  // The operand is checked first, so the survey path answers even though no option of that name
  // exists; a named option that was not given returns nothing, and the caller falls back or
  // cancels.
  if (dialog.batch_option == operand) return args->survey_path;
  if (!args->Has(dialog.batch_option)) return std::nullopt;
  options_answered.insert(dialog.batch_option);
  return args->Value(dialog.batch_option);
}

std::optional<std::string> CliUserInterface::ChooseFolder(const FileDialogRequest& dialog) {
  return OptionAnswer(dialog);
}

bool CliUserInterface::SaveToChosenFile(const FileDialogRequest& dialog, const std::string& bytes) {
  const auto path = OptionAnswer(dialog);
  if (!path) return false;
  // The bytes are only recorded here; no answer means the save is cancelled.
  saved_files.emplace_back(*path, bytes);
  return true;
}

bool CliUserInterface::Ask(DialogTexts& texts) {
  // The record is keyed on the variant's alternative index, so a second request for the same kind
  // of dialog cancels and sets refused instead of looping on the same answer.
  if (!answered_.insert(texts.index()).second) {
    refused = true;
    return false;
  }
  return std::visit(
      [this](auto& t) {
        using Texts = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<Texts, WaterLevelTexts>) {
          if (!water_levels) return false;
          t = *water_levels;
          // The prepared water levels are used once and then cleared.
          water_levels.reset();
          return true;
        } else if constexpr (std::is_same_v<Texts, ScaleTexts>) {
          return false;  // the batch tool has no scale to set
        } else {
          if (!args) return false;
          if constexpr (std::is_same_v<Texts, UniformFlowTexts>) {
            t = UniformFlowAnswer(*args);
          } else if constexpr (std::is_same_v<Texts, FlowConditionTexts>) {
            t = FlowConditionAnswer(*args);
          } else if constexpr (std::is_same_v<Texts, SurveyComparisonTexts>) {
            t = SurveyComparisonAnswer(*args);
          } else if constexpr (std::is_same_v<Texts, CapacityTexts>) {
            t = CapacityAnswer(*args);
          } else if constexpr (std::is_same_v<Texts, CalibrationTexts>) {
            t = CalibrationAnswer(*args);
          } else if constexpr (std::is_same_v<Texts, FileNamePatternTexts>) {
            t = FileNamePatternAnswer(*args);
          } else {
            // The assertion makes a new DialogTexts alternative that has no branch here fail to
            // compile.
            static_assert(std::is_same_v<Texts, RequestForm>, "a dialog without its answer");
            FillFormAnswer(*args, t);
          }
          return true;
        }
      },
      texts);
}

}  // namespace kawax::cli
