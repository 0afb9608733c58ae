#include "commands/command_result.h"

#include <utility>

namespace kawax {

bool ShowCommandResult(UserInterface& ui, CommandResult result) {
  if (!result.ok()) {
    ui.ShowMessage(result.failure);
    return false;
  }
  ResultView view{std::move(result.note), std::move(result.text), {}, {}};
  for (const NamedChart& c : result.charts)
    view.charts.push_back({c.label, c.option, &c.chart, c.key});
  return ui.ShowResultWindow(std::move(view));
}

}  // namespace kawax
