/*
 * Turns a command's result record into what the user sees. A failure becomes a message and nothing
 * else; otherwise the note, text, charts and files become one ResultView for the result window.
 * Each file gets a save button that asks for a path and refuses any path naming a file the command
 * read.
 */
#include "commands/command_result.h"

#include <utility>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/folder.h"

namespace kawax {
namespace {

// Asks where to save `file` and saves it; a file the command read is refused.
void SaveResultFile(UserInterface& ui, const NamedFile& file,
                    const std::vector<std::string>& inputs) {
  const auto path = ui.ChooseSaveFile(file.dialog);
  if (!path) return;
  for (const std::string& input : inputs) {
    // An empty input path is skipped, so a command that read no named file never blocks a save.
    if (!input.empty() && IsSameFile(*path, input)) {
      ui.ShowMessage(Utf8ToCp932(*path) +
                     ": 計算に使ったファイルには保存できません。別の名前を指定して下さい");
      return;
    }
  }
  std::string error;
  if (!SaveFileSafely(*path, file.bytes, error)) ui.ShowFailure(error);
}

}  // namespace

bool ShowCommandResult(UserInterface& ui, CommandResult result) {
  if (!result.ok()) {
    ui.ShowFailure(result.failure);
    return false;
  }
  // The view holds pointers into `result`, and each save action captures `result` by reference.
  // These stay valid only because `result` lives in this frame until ShowResultWindow returns.
  ResultView view{std::move(result.note), std::move(result.text), {}, {}, {}, true};
  for (const NamedChart& c : result.charts)
    view.charts.push_back({c.label, c.option, &c.chart, c.key});
  for (const NamedFile& f : result.files) {
    view.actions.push_back({f.label, [&ui, &f, &result] { SaveResultFile(ui, f, result.inputs); },
                            f.option, &f.bytes});
  }
  return ui.ShowResultWindow(std::move(view));
}

}  // namespace kawax
