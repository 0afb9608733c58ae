#pragma once
// Moving around the survey from the form: which section and point are current, how
// far the picture is panned, and the L offset / L scale the current section is drawn
// with. Each function is one button of the form; the desktop program forwards the
// clicks, and the ticks of the press-and-hold buttons' timers, to them.
#include <optional>

#include "session/view_state.h"
#include "model/document.h"

namespace kawax {

class UserInterface;

// The press-and-hold buttons; the value is the id of the timer each one runs while it
// is held down.
enum class RepeatButton {
  kPointBack = 1,     // Control::kPointBack "＜＜" of the point row
  kPointForward = 2,  // Control::kPointForward "＞＞" of the point row
  kPanBack = 3,       // Control::kPanBack "＜＜" of the pan row: the picture moves right
  kPanForward = 4,    // Control::kPanForward "＞＞" of the pan row: the picture moves left
  kPanUp = 5,         // Control::kPanUp "↑": the picture moves down
  kPanDown = 6,       // Control::kPanDown "↓": the picture moves up
};

// A held button takes its first step when it goes down, waits a moment, and then
// steps at the rate at which a system timer really ticks, each step redrawing the
// section: a click is one step, and holding moves about sixty steps a second.
inline constexpr int kRepeatDelayMs = 300;
inline constexpr int kRepeatIntervalMs = 16;

// The press-and-hold button of `control`, if it is one.
std::optional<RepeatButton> RepeatButtonOf(Control control);

// Makes the current section current again as a fresh start: display range, current
// point, pan, zoom and adjust state reset, the section analysed, area measurement
// ended, the overlays re-read for its KP, a redraw, and the point-editing buttons
// back to their idle state.
void EnterSection(Document& document, ViewState& view, UserInterface& ui);

// kGoToKp "飛ぶ" of the KP group, and Enter in the KP field: the first section whose
// KP is at or above the typed KP (the last section when none is). A text that is
// not a number gets a message, and the field shows the current KP again.
void GoToKp(Document& document, ViewState& view, UserInterface& ui);
// kNextSection "進む" and kPreviousSection "戻る": one section forward or back, staying at the ends (the
// end section is entered again).
void NextSection(Document& document, ViewState& view, UserInterface& ui);
void PreviousSection(Document& document, ViewState& view, UserInterface& ui);

// kGoToPoint "飛ぶ" of the point group, and Enter in the point-number field: the
// typed point number, clamped to the section's points; ends zoom. A text that is not
// a number gets a message, and the field shows the current point again.
void GoToPoint(Document& document, ViewState& view, UserInterface& ui);
// kPreviousPoint "＜" and kNextPoint "＞" of the point row: one point back or forward when there is one.
void PreviousPoint(Document& document, ViewState& view, UserInterface& ui);
void NextPoint(Document& document, ViewState& view, UserInterface& ui);

// kAdjustMode: switches the adjust arrows between the L offset (step 1.0) and the L scale
// (step 0.01).
void ToggleAdjustMode(Document& document, ViewState& view, UserInterface& ui);
// kAdjustDown "＜" and kAdjustUp "＞" of the adjust group: the current section's L offset or L
// scale by the typed step, kept within -99..99 or 0.1..10 on the side it moves to.
// The document becomes modified.
void DecreaseAdjust(Document& document, ViewState& view, UserInterface& ui);
void IncreaseAdjust(Document& document, ViewState& view, UserInterface& ui);

// A press-and-hold button went down (before its first step and its timer).
void BeginRepeat(ViewState& view, RepeatButton button);
// One tick of a held button's timer: its step, then a redraw. A point step that is
// refused at the first or last point does not redraw. True when something moved.
bool RepeatTick(Document& document, ViewState& view, UserInterface& ui, RepeatButton button);

// The click of a navigation button (the ones above); false when `control` is not
// one of them. The press-and-hold buttons' clicks do
// nothing: they act while held.
bool ClickNavigationButton(Control control, Document& document, ViewState& view, UserInterface& ui);

}  // namespace kawax
