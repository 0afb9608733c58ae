#pragma once
// The frame around each check, conversion and insertion command: undo snapshot,
// flags, wait cursor, result window, OK or Cancel.
#include <functional>
#include <string>

#include "compute/check/check_support.h"
#include "session/command_flags.h"

namespace kawax {

class Document;
class UserInterface;
struct Survey;
struct ViewState;

// Takes the undo snapshot, runs `build` on the survey under the wait cursor and
// shows the list it returns. OK runs `on_ok` (when given), puts the current point on
// the section's last legend-1 point, analyses the current section and redraws;
// Cancel undoes everything. `own` is the command's enable flag, off afterwards.
void RunCheckCommand(Document& document, ViewState& view, UserInterface& ui, Flag own,
                     const std::function<std::string(Survey&)>& build,
                     const std::function<void(Survey&)>& on_ok = nullptr);

}  // namespace kawax
