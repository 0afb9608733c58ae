#include "commands/file_commands.h"
#include "formats/input_dump.h"

namespace kawax {

void ShowInputDataDump(Document& document, ViewState& view, UserInterface& ui) {
  std::string text;
  {
    WaitCursor wait(ui);
    text = InputDataDump(document.survey(), view.overlays.all());
  }
  ui.ShowResult(text);  // OK and Cancel only close it
}

}  // namespace kawax
