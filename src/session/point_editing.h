#pragma once
// Editing one section from the form: change the current point and the header from
// the fields, insert and delete points, revert the section to its state before the
// last edit, and drag the current point on the plot. Every edit first saves the
// current section into the history's pre-edit copy, which is what the revert
// restores.
#include <string>

namespace kawax {

class Document;
class UserInterface;
struct Survey;
struct ViewState;

// Saves the current section into the history's pre-edit copy.
void SavePreEditCopy(const Document& document, ViewState& view);

// The legend code typed into the legend field: only its last two characters count,
// since the field shows the code right-aligned in eight characters. `current` when
// they are not a number. Full-width digits read as ASCII.
int ReadLegendField(const std::string& text, int current);

// The message naming the first number field of the form (the legend code, L, H
// and the header's) whose text is neither empty nor a number (full-width forms read
// as ASCII); empty when every one reads. With `only_l_and_h`, L and H alone (挿入).
std::string CheckPointFields(const ViewState& view, bool only_l_and_h);

// 変更: writes the fields into the current point and the section header, keeps the
// header heights in step with the legend codes and adds or removes division
// boundaries. Refused while the section has no deepest bed unless 48 is typed.
void ChangePoint(Document& document, ViewState& view, UserInterface& ui);

// The part of 変更 that the boundary input support shares: applies the fields and
// the legend-code rules to the current point. False when the section is left
// without a deepest bed (the header rules are then skipped and 変更 is disabled).
bool ApplyPointFields(Document& document, ViewState& view, UserInterface& ui);

// 挿入: a new point with code 0 and the typed L and H before the current point.
void InsertPoint(Document& document, ViewState& view, UserInterface& ui);

// 削除: removes the current point (never below 3 points).
void DeletePoint(Document& document, ViewState& view, UserInterface& ui);

// 戻す: the current section back from the pre-edit copy. Does nothing unless the
// revert is on offer, so that the copy of another section is never written here.
void RevertSection(Document& document, ViewState& view, UserInterface& ui);

// Dragging the current point. The mouse handlers call StartPointDrag when the left
// button goes down on the current point (false: refused, do not capture the mouse),
// MovePointDrag for every move inside the plot frame with the position in picture
// pixels of a picture width x height, and EndPointDrag when the button goes up.
bool StartPointDrag(Document& document, ViewState& view, UserInterface& ui);
void MovePointDrag(Document& document, ViewState& view, UserInterface& ui, int x, int y, int width,
                   int height);
void EndPointDrag(Document& document, ViewState& view, UserInterface& ui);

}  // namespace kawax
