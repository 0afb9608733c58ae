#pragma once
// What the session knows beyond the survey, in parts that say what they hold: the
// current section and point, the last section analysis, the command-enable flags,
// the history (undo and revert), the plot, the L adjust arrows, the mouse tools, the
// form's fields and the overlay sections. The desktop program draws from it; the
// batch tool and the tests drive it directly.
#include <map>
#include <string>
#include <vector>

#include "session/command_flags.h"
#include "session/compared_surveys.h"
#include "session/form_controls.h"
#include "session/history.h"
#include "session/overlay_sections.h"
#include "session/plot_state.h"
#include "model/section_analysis.h"
#include "model/survey.h"

namespace kawax {

class Document;
class UserInterface;

// The section and point the form shows.
struct Selection {
  int section = 0;  // 1-based; 0 when no survey is loaded
  int point = 0;    // 1-based
  bool operator==(const Selection&) const = default;
};

// The L offset / L scale arrows of the form.
struct AdjustState {
  float step = 1.0f;  // what an arrow adds or takes away
  AdjustMode mode = AdjustMode::kOffset;
  bool operator==(const AdjustState&) const = default;
};

// The mouse tools on the plot.
struct MouseState {
  // The area measurement under way: vertices in stored L (before the section's L
  // scale and offset) and H.
  bool area_mode = false;
  std::vector<float> area_l;
  std::vector<float> area_h;
  // The side of the area polygon that follows the mouse while the button is down.
  bool area_rubber_band = false;
  // The relative measure: distances from the pixel where the button went down.
  bool relative_measure = false;
  int anchor_x = 0;
  int anchor_y = 0;
  // The current point follows the mouse.
  bool dragging = false;
  bool operator==(const MouseState&) const = default;
};

// The form: its field texts and whether its buttons work.
struct FormState {
  // Enabled once a survey is loaded.
  bool controls_enabled = false;
  // Field texts by control (cp932); what the form shows and what the commands read
  // back when the user has typed into a field.
  std::map<Control, std::string> fields;

  const std::string& Field(Control control) const;
  bool operator==(const FormState&) const = default;
};

struct ViewState {
  Selection current;
  SectionAnalysis analysis;  // of the current section
  CommandFlags flags;
  History history;
  PlotState plot;
  AdjustState adjust;
  MouseState mouse;
  FormState form;
  Overlays overlays;
  // The surveys of the comparison last run on this survey; none until one runs,
  // and none again after another survey is loaded.
  std::shared_ptr<const ComparedSurveys> compared;
  // Equal parts; the compared surveys by identity.
  bool operator==(const ViewState&) const = default;
};

// Runs the section analysis of the current section and, when the section has its
// deepest bed, rebuilds its division table; the deepest-bed message, when the
// section has no single legend-48 point, goes to the user.
void AnalyseCurrentSection(Document& document, ViewState& view, UserInterface& ui);

// The deepest-bed message once for every section without a single legend-48
// point, with their KPs (the first twenty, and how many more), for the commands
// that walk through all sections, such as printing; empty when every section has
// one.
std::string MissingDeepestBedsMessage(const Survey& survey);

// `head` followed by how many sections and their KPs, five to a line, the first
// twenty of them and how many more; empty when `kps` is.
std::string SectionListMessage(const std::string& head, const std::vector<float>& kps);

// How a survey came in.
// A folder of per-section files comes in as a DB import does: without a native
// file name, so overwriting save waits for Save As.
enum class LoadKind { kNative, kDbImport, kSectionFiles };

// Shows a freshly loaded survey: section 1 current (0 when the file held none), mouse
// tools off, the display range reset, the section analysed, the form's buttons
// enabled (戻す disabled), the command flags set for the kind of load, then a redraw.
// A survey without sections leaves every field empty and only the save commands
// enabled.
void ShowLoadedSurvey(Document& document, ViewState& view, UserInterface& ui, LoadKind kind);

// Whether `control` of the form is enabled in the current state.
bool IsControlEnabled(const ViewState& view, const Survey& survey, Control control);

}  // namespace kawax
