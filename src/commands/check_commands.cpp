// The check and insertion commands of the Edit menu: each runs its survey
// transformation in the check command frame.
#include "commands/check_frame.h"
#include "commands/edit_commands.h"

namespace kawax {

void ConsistencyCheck(Document& document, ViewState& view, UserInterface& ui) {
  RunCheckCommand(document, view, ui, Flag::kCheck, CorrectHeaderHeights);
}

void RemoveDuplicates(Document& document, ViewState& view, UserInterface& ui) {
  RunCheckCommand(document, view, ui, Flag::kDuplicates, RemoveDuplicatePoints);
}

void SetLegend48(Document& document, ViewState& view, UserInterface& ui) {
  RunCheckCommand(document, view, ui, Flag::kLegend48, SetLegend48Points);
}

void SetLegend50(Document& document, ViewState& view, UserInterface& ui) {
  RunCheckCommand(document, view, ui, Flag::kLegend50, SetLegend50Points);
}

void AddLegend2(Document& document, ViewState& view, UserInterface& ui) {
  RunCheckCommand(document, view, ui, Flag::kLegend2, AddLegend2Points);
}

}  // namespace kawax
