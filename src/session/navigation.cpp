#include "session/navigation.h"

#include <algorithm>

#include "session/display_range.h"
#include "session/field_texts.h"
#include "session/mouse_tools.h"
#include "session/user_interface.h"
#include "session/overlay.h"
#include "base/fast_number.h"
#include "base/printf.h"
#include "base/typed_number.h"
#include "model/section_queries.h"

namespace kawax {
namespace {

// Bounds of the adjust arrows.
constexpr float kMinLScale = 0.1f;
constexpr float kMaxLScale = 10.0f;
constexpr float kMinLOffset = -99.0f;
constexpr float kMaxLOffset = 99.0f;

// Adjust steps the mode switch sets.
constexpr float kOffsetStep = 1.0f;
constexpr float kScaleStep = 0.01f;

// Pixels per tick of the pan buttons.
constexpr int kHorizontalPanStep = 10;
constexpr int kVerticalPanStep = 2;

bool HasSection(const Document& document, const ViewState& view) {
  return view.current.section >= 1 && view.current.section <= document.survey().section_count;
}

Section& CurrentSection(Document& document, const ViewState& view) {
  return document.survey().section(view.current.section);
}

int PointCount(const Document& document, const ViewState& view) {
  return std::min(document.survey().section(view.current.section).header.point_count, kMaxPoints);
}

// A point move ends the revert offer of the last point edit; the editing buttons
// act on the new current point.
void EndRevertOffer(ViewState& view) { view.history.WithdrawRevertOffer(); }

// The buttons' states are set before the redraw, which shows them.
void SelectPoint(ViewState& view, UserInterface& ui) {
  EndRevertOffer(view);
  ui.Redraw();
}

// The adjust step typed into its field; false (the step kept, the user told) when
// it is not a number.
bool ReadAdjustStep(ViewState& view, UserInterface& ui) {
  const std::string& text = view.form.Field(Control::kAdjustStep);
  float step = 0;
  switch (ReadTypedNumber(text, step)) {
    case TypedNumber::kNumber: view.adjust.step = step; return true;
    case TypedNumber::kEmpty: return true;
    case TypedNumber::kNotNumber: break;
  }
  ui.ShowMessage(NotANumberMessage("調整の刻み", text));
  ui.Redraw();
  return false;
}

void Adjust(Document& document, ViewState& view, UserInterface& ui, bool increase) {
  if (!HasSection(document, view)) return;
  if (!ReadAdjustStep(view, ui)) return;
  Section& section = CurrentSection(document, view);
  const float step = view.adjust.step;
  // Each arrow clamps only on the side it moves to: a value already beyond the
  // other bound is moved by the step and left there.
  if (view.adjust.mode == AdjustMode::kScale) {
    if (increase) {
      section.l_scale = std::min(section.l_scale + step, kMaxLScale);
    } else {
      section.l_scale = std::max(section.l_scale - step, kMinLScale);
    }
  } else {
    if (increase) {
      section.l_offset = std::min(section.l_offset + step, kMaxLOffset);
    } else {
      section.l_offset = std::max(section.l_offset - step, kMinLOffset);
    }
  }
  ui.Redraw();
  document.modified = true;
}

void MoveSection(Document& document, ViewState& view, UserInterface& ui, int delta) {
  if (!HasSection(document, view)) return;
  view.current.section =
      std::clamp(view.current.section + delta, 1, document.survey().section_count);
  EnterSection(document, view, ui);
}

}  // namespace

std::optional<RepeatButton> RepeatButtonOf(Control control) {
  switch (control) {
    case Control::kPointBack: return RepeatButton::kPointBack;
    case Control::kPointForward: return RepeatButton::kPointForward;
    case Control::kPanBack: return RepeatButton::kPanBack;
    case Control::kPanForward: return RepeatButton::kPanForward;
    case Control::kPanUp: return RepeatButton::kPanUp;
    case Control::kPanDown: return RepeatButton::kPanDown;
    default: return std::nullopt;
  }
}

void EnterSection(Document& document, ViewState& view, UserInterface& ui) {
  Survey& survey = document.survey();
  ResetDisplayRange(survey, view);
  AnalyseCurrentSection(document, view, ui);
  view.mouse.area_mode = false;
  view.mouse.area_l.clear();
  view.mouse.area_h.clear();
  view.form.fields[Control::kArea] = "　　　";
  RefreshOverlays(view.overlays, ui, survey.section(view.current.section).header.kp);
  EndRevertOffer(view);
  ui.Redraw();
}

void GoToKp(Document& document, ViewState& view, UserInterface& ui) {
  if (!HasSection(document, view)) return;
  float kp = 0;
  // A text that is not a number moves nowhere; the field shows the KP again, so
  // that a later 変更 does not take the text for the section's KP.
  if (ReadTypedNumber(view.form.Field(Control::kKp), kp) != TypedNumber::kNumber) {
    ui.ShowMessage("距離標ＫＰには数値を入力して下さい");
    ui.Redraw();
    return;
  }
  // Sections are in ascending KP order (the load flags surveys that are not), so the
  // first section at or above the KP is the one the user means; above the last KP
  // the last section is.
  const int found = FirstSectionAtOrAboveKp(document.survey(), kp);
  const int target = found > 0 ? found : document.survey().section_count;
  view.current.section = target;
  EnterSection(document, view, ui);
}

void NextSection(Document& document, ViewState& view, UserInterface& ui) {
  MoveSection(document, view, ui, +1);
}

void PreviousSection(Document& document, ViewState& view, UserInterface& ui) {
  MoveSection(document, view, ui, -1);
}

void GoToPoint(Document& document, ViewState& view, UserInterface& ui) {
  if (!HasSection(document, view)) return;
  int point = 0;
  if (ReadTypedInt(view.form.Field(Control::kPointNumber), point) != TypedNumber::kNumber) {
    ui.ShowMessage("測点Ｎｏ．には数値を入力して下さい");
    ui.Redraw();
    return;
  }
  // Out-of-range numbers are clamped silently; an empty section keeps point 1.
  view.current.point = std::max(std::min(point, PointCount(document, view)), 1);
  SwitchZoomOff(document.survey(), view);  // as the zoom button does, pan included
  SelectPoint(view, ui);
}

void PreviousPoint(Document& document, ViewState& view, UserInterface& ui) {
  if (!HasSection(document, view)) return;
  if (view.current.point > 1) --view.current.point;
  SelectPoint(view, ui);
}

void NextPoint(Document& document, ViewState& view, UserInterface& ui) {
  if (!HasSection(document, view)) return;
  if (view.current.point < PointCount(document, view)) ++view.current.point;
  SelectPoint(view, ui);
}

void ToggleAdjustMode(Document& document, ViewState& view, UserInterface& ui) {
  if (!HasSection(document, view)) return;
  // Switching always replaces a typed step by the mode's own.
  if (view.adjust.mode == AdjustMode::kScale) {
    view.adjust.mode = AdjustMode::kOffset;
    view.adjust.step = kOffsetStep;
  } else {
    view.adjust.mode = AdjustMode::kScale;
    view.adjust.step = kScaleStep;
  }
  ui.Redraw();
}

void DecreaseAdjust(Document& document, ViewState& view, UserInterface& ui) {
  Adjust(document, view, ui, false);
}

void IncreaseAdjust(Document& document, ViewState& view, UserInterface& ui) {
  Adjust(document, view, ui, true);
}

void BeginRepeat(ViewState& view, RepeatButton button) {
  if (button == RepeatButton::kPointBack || button == RepeatButton::kPointForward) {
    EndRevertOffer(view);
  }
}

bool RepeatTick(Document& document, ViewState& view, UserInterface& ui, RepeatButton button) {
  if (!HasSection(document, view)) return false;
  switch (button) {
    case RepeatButton::kPointBack:
      if (view.current.point <= 1) return false;
      --view.current.point;
      break;
    case RepeatButton::kPointForward:
      if (view.current.point >= PointCount(document, view)) return false;
      ++view.current.point;
      break;
    // The pan has no bounds: a held button keeps moving the picture.
    case RepeatButton::kPanBack: view.plot.pan_x += kHorizontalPanStep; break;
    case RepeatButton::kPanForward: view.plot.pan_x -= kHorizontalPanStep; break;
    case RepeatButton::kPanUp: view.plot.pan_y += kVerticalPanStep; break;
    case RepeatButton::kPanDown: view.plot.pan_y -= kVerticalPanStep; break;
  }
  ui.Redraw();
  return true;
}

bool ClickNavigationButton(Control control, Document& document, ViewState& view,
                           UserInterface& ui) {
  using Handler = void (*)(Document&, ViewState&, UserInterface&);
  Handler handler = nullptr;
  switch (control) {
    case Control::kGoToKp: handler = GoToKp; break;
    case Control::kNextSection: handler = NextSection; break;
    case Control::kPreviousSection: handler = PreviousSection; break;
    case Control::kGoToPoint: handler = GoToPoint; break;
    case Control::kPreviousPoint: handler = PreviousPoint; break;
    case Control::kNextPoint: handler = NextPoint; break;
    case Control::kAdjustMode: handler = ToggleAdjustMode; break;
    case Control::kAdjustDown: handler = DecreaseAdjust; break;
    case Control::kAdjustUp: handler = IncreaseAdjust; break;
    default: return false;
  }
  handler(document, view, ui);
  return true;
}

}  // namespace kawax
