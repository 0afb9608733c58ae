#include "cli/cli_user_interface.h"

#include <cstdio>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/cp932.h"

namespace kawax::cli {

void CliUserInterface::ShowMessage(const std::string& text) {
  ++messages_shown;
  if (!print_messages) {
    messages.push_back(text);
    return;
  }
  const std::string utf8 = CrLfToLf(Cp932ToUtf8(text));
  std::fprintf(stderr, "%s\n", utf8.c_str());
}

bool CliUserInterface::Progress(long long done, long long total) {
  return progress ? progress(done, total) : true;
}

bool CliUserInterface::ShowResultWindow(ResultView result) {
  Result kept{std::move(result.note), result.text, {}, {}};
  for (const ResultChart& c : result.charts) {
    if (c.chart) kept.charts.push_back({c.option, c.key, *c.chart});
  }
  for (const ResultAction& a : result.actions) {
    if (a.bytes && !a.option.empty()) kept.files.emplace_back(a.option, *a.bytes);
  }
  results.push_back(std::move(result.text));
  last_result = std::move(kept);
  return accept_results;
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

template <typename Texts>
bool Answer(std::optional<Texts>& answer, Texts& texts) {
  if (!answer) return false;
  texts = *answer;
  answer.reset();
  return true;
}

// A form's fields from the options of the same names: a flag is "1" when given,
// any other field the option's last value; a field without its option keeps its
// default.
void FillForm(const std::map<std::string, std::vector<std::string>>& options, RequestForm& form) {
  for (FormField& field : form.fields) {
    const auto it = options.find(field.option);
    if (it == options.end()) continue;
    if (field.kind == FieldKind::kFlag) {
      field.text = "1";
    } else if (!it->second.empty()) {
      // Paths stay as the file system names them; other texts are cp932 inside.
      const bool path = field.kind == FieldKind::kOpenFile || field.kind == FieldKind::kSaveFile;
      field.text = path ? it->second.back() : Utf8ToCp932(it->second.back());
    }
  }
}

// The option's last value as a dialog text (cp932); empty when absent.
std::string OptionText(const std::map<std::string, std::vector<std::string>>* options,
                       const std::string& name) {
  if (!options) return {};
  const auto it = options->find(name);
  return it == options->end() || it->second.empty() ? std::string()
                                                    : Utf8ToCp932(it->second.back());
}

bool HasOption(const std::map<std::string, std::vector<std::string>>* options,
               const std::string& name) {
  return options && options->count(name) != 0;
}

}  // namespace

bool CliUserInterface::Ask(DialogTexts& texts) {
  if (!answered_.insert(texts.index()).second) {
    refused = true;
    return false;
  }
  return std::visit(
      [this](auto& t) {
        using Texts = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<Texts, UniformFlowTexts>) {
          if (!uniform_flow && options) {
            // --level H or --step DH picks the mode; both or neither pick none,
            // which the command refuses as the dialog does.
            const bool level = HasOption(options, "--level"), step = HasOption(options, "--step");
            uniform_flow =
                UniformFlowTexts{level == step ? UniformFlowMode::kNone
                                 : level       ? UniformFlowMode::kLevel
                                               : UniformFlowMode::kStep,
                                 OptionText(options, "--level"), OptionText(options, "--step"),
                                 OptionText(options, "--slope"), OptionText(options, "--n")};
          }
          return Answer(uniform_flow, t);
        } else if constexpr (std::is_same_v<Texts, FlowConditionTexts>) {
          if (!flow_conditions && options) {
            flow_conditions =
                FlowConditionTexts{OptionText(options, "--kp"), OptionText(options, "--level"),
                                   OptionText(options, "--q")};
          }
          return Answer(flow_conditions, t);
        } else if constexpr (std::is_same_v<Texts, WaterLevelTexts>) {
          return Answer(water_levels, t);
        } else if constexpr (std::is_same_v<Texts, SurveyComparisonTexts>) {
          return Answer(survey_comparison, t);
        } else if constexpr (std::is_same_v<Texts, CapacityTexts>) {
          return Answer(capacity, t);
        } else if constexpr (std::is_same_v<Texts, CalibrationTexts>) {
          return Answer(calibration, t);
        } else if constexpr (std::is_same_v<Texts, RequestForm>) {
          if (!options) return false;
          FillForm(*options, t);
          return true;
        } else {
          // The batch tool has no scale dialog, and writes the per-section files
          // with the pattern of its --name option.
          return false;
        }
      },
      texts);
}

}  // namespace kawax::cli
