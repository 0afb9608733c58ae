#pragma once
// One level of undo for the commands that change many sections at once. The
// snapshot holds, per section, the nine header heights and the point count, the
// points with their values, and the division rows with their boundary parameters; KP, flow-centre
// distance, structure flag and text, survey date, L scale and offset are not in it.
namespace kawax {

class Document;
class UserInterface;
struct ViewState;

// Copies sections 1..section count into the view's snapshot. Changes no flag.
void TakeUndoSnapshot(const Document& document, ViewState& view);

// 元に戻す: copies the snapshot back, re-enables the check group, disables undo,
// resets the display range (current point: the last legend-1 point), analyses,
// ends an area measurement and redraws.
// Leaves the modified flag alone.
void Undo(Document& document, ViewState& view, UserInterface& ui);

}  // namespace kawax
