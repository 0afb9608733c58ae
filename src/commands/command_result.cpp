#include "commands/command_result.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/cp932.h"
#include "base/file_bytes.h"

namespace kawax {
namespace {

// Whether two paths name the same file (a file that does not exist yet is none).
bool SameFileName(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

// Asks where to save `file` and saves it; a file the command read is refused.
void SaveResultFile(UserInterface& ui, const NamedFile& file,
                    const std::vector<std::string>& inputs) {
  const auto path = ui.ChooseSaveFile(file.dialog);
  if (!path) return;
  for (const std::string& input : inputs) {
    if (!input.empty() && SameFileName(*path, input)) {
      ui.ShowMessage(Utf8ToCp932(*path) +
                     ": 計算に使ったファイルには保存できません。別の名前を指定して下さい");
      return;
    }
  }
  std::string error;
  if (!SaveFileSafely(*path, file.bytes, error)) ui.ShowMessage(error);
}

}  // namespace

bool ShowCommandResult(UserInterface& ui, CommandResult result) {
  if (!result.ok()) {
    ui.ShowMessage(result.failure);
    return false;
  }
  ResultView view{std::move(result.note), std::move(result.text), {}, {}};
  for (const NamedChart& c : result.charts)
    view.charts.push_back({c.label, c.option, &c.chart, c.key});
  for (const NamedFile& f : result.files) {
    view.actions.push_back({f.label, [&ui, &f, &result] { SaveResultFile(ui, f, result.inputs); },
                            f.option, &f.bytes});
  }
  return ui.ShowResultWindow(std::move(view));
}

}  // namespace kawax
