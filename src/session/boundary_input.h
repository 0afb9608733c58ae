#pragma once
// Division boundaries of a section: the points with legend codes 61..69, numbered
// from the left bank, each with ten parameters in the row of its number. Adding,
// removing and renumbering keep the codes, the division rows and the parameter rows
// in step; the input support fills in roughness and mixing coefficients from the
// two tree heights of a boundary.
namespace kawax {

class Document;
class UserInterface;
struct Section;
struct ViewState;

// Makes point p a boundary with the parameters of the boundary fields. Refused with
// a message when the section already has nine boundaries (false).
bool AddBoundary(Section& section, int p, const ViewState& view, UserInterface& ui);

// Removes boundary k (1-based row); the later boundaries move up with their
// parameters and are renumbered. The point itself keeps its code.
void RemoveBoundary(Section& section, int k);

// Gives every boundary point the code 60 + its row.
void RenumberBoundaries(Section& section);

// The roughness and mixing coefficients of boundary b from its two tree heights and
// the neighbouring boundaries; the tree heights are left as they are.
void SetBoundaryDefaults(Section& section, int b);

// 入力支援: applies the fields as 変更 does, then sets the defaults of the current
// point's boundary.
void BoundaryInputSupport(Document& document, ViewState& view, UserInterface& ui);

}  // namespace kawax
