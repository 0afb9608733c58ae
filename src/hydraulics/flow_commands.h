#pragma once
// The hydraulic commands of the tools menu, one function per menu command.
//
// Their dialogs are answered through UserInterface::EditDialog with these texts:
//
// DialogKind::kUniformFlow (CToryuDialog, dialog 132), five texts:
//   [0] the mode picked with the radio buttons: kUniformLevelMode (radio 1091,
//       level -> discharge), kUniformStepMode (radio 1092, a discharge every level
//       step), or empty when neither is picked;
//   [1] water level h (edit 1000);
//   [2] level step (edit 1001);
//   [3] bed slope denominator 1/i (edit 1002; 1000 for a slope of 1/1000);
//   [4] roughness coefficient n (edit 1003).
//   The command starts with all five empty. When it refuses the texts it shows a
//   message and then the dialog again with the texts and the mode kept, so the user
//   corrects only what the message names.
//
// DialogKind::kNonUniformFlow (CFutoryuDialog, dialog 133), three texts, all
// empty when the command starts and kept when the dialog comes back after a
// refusal:
//   [0] starting KP in km (edit 1000);
//   [1] starting water level h in m (edit 1001);
//   [2] discharge Q in m3/s (edit 1002).
//   The quasi-two-dimensional flow asks for the same three texts.

namespace kawax {

class Document;
class UserInterface;
struct ViewState;

inline constexpr const char* kUniformLevelMode = "level";
inline constexpr const char* kUniformStepMode = "step";

// 等流計算: Manning's discharge in the section shown, at one level or at every
// level step from just above the bed up to the bank height.
void UniformFlow(Document& document, ViewState& view, UserInterface& ui);

// 不等流計算: the water-surface profile from a starting section upstream by the
// standard step method, with the roughness of a supplementary data file.
void NonUniformFlow(Document& document, ViewState& view, UserInterface& ui);

// 準二次元不等流計算: the water-surface profile from a starting section upstream over
// sections divided into subsections with trees and interface mixing, no
// supplementary data. Asks for the same three texts as the non-uniform flow.
void QuasiTwoDimensionalFlow(Document& document, ViewState& view, UserInterface& ui);

}  // namespace kawax
