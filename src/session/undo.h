#pragma once
// 元に戻す: the undo of the commands that change many sections at once. What the
// snapshot holds (the points with their values among it) is History's
// (session/history.h).
namespace kawax {

class Document;
class UserInterface;
struct ViewState;

// Copies sections 1..section count into the history's snapshot. Changes no flag.
void TakeUndoSnapshot(const Document& document, ViewState& view);

// 元に戻す: copies the snapshot back, re-enables the check group, disables undo,
// resets the display range (current point: the last legend-1 point), analyses,
// ends an area measurement and redraws.
// Leaves the modified flag alone.
void Undo(Document& document, ViewState& view, UserInterface& ui);

}  // namespace kawax
