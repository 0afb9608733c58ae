#pragma once
// What the view knows beyond the survey: the current section and point, the last
// section analysis, the command-enable flags, the undo snapshot, and everything the
// plot and the form need (display range, scale settings, pan, field texts, mouse-tool
// state). The desktop program draws from it; the batch tool and the tests drive it
// directly.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "session/command_flags.h"
#include "session/compared_surveys.h"
#include "model/section_analysis.h"
#include "model/survey.h"

namespace kawax {

class Document;
class UserInterface;

// The rectangle of the L-H plane mapped onto the plot, in metres; L is the
// transformed L of the section (stored L x L scale + L offset).
struct DisplayRange {
  float h_max = 0;
  float h_min = 0;
  float l_max = 0;
  float l_min = 0;
};

// Scale modes of the display range.
inline constexpr int kScaleAutomatic = 1;    // from the section
inline constexpr int kScaleManual = 2;       // all four settings typed
inline constexpr int kScaleManualLength = 3; // automatic minimums, typed lengths

// The inputs of the manual modes; after every range computation they hold the
// range in force, so the scale dialog always opens with it.
struct ScaleSettings {
  double l_min = 0;
  double h_min = 0;
  double l_length = 0;
  double h_length = 0;
};

struct ViewState {
  int current_section = 0;  // 1-based; 0 when no survey is loaded
  int current_point = 0;    // 1-based
  SectionAnalysis analysis;
  CommandFlags flags;
  // The survey arrays as they were before the last check-group command.
  std::unique_ptr<SurveyData> undo_snapshot = std::make_unique<SurveyData>();

  // The plot.
  DisplayRange range;
  int scale_mode = kScaleAutomatic;
  ScaleSettings scale;
  int pan_x = 0;  // pixels added to every plotted x
  int pan_y = 0;  // pixels added to every plotted y
  float adjust_step = 1.0f;  // step of the L offset / L scale arrows
  int adjust_mode = 0;       // 0: the arrows change the L offset; 1: the L scale
  bool zoomed = false;       // the zoom toggle replaced the L range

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

  // The form's buttons: enabled once a survey is loaded; 戻す only while an edit
  // can be reverted.
  bool controls_enabled = false;
  bool revert_enabled = false;
  // 変更 disabled by an edit that left the section without a deepest bed, or by a
  // drag; it only counts while 戻す is on offer, since everything that withdraws
  // the offer enables 変更 again.
  bool change_disabled = false;
  bool dragging = false;

  // Field texts by control id (cp932); what the form shows and what the commands
  // read back when the user has typed into a field.
  std::map<int, std::string> fields;

  // The surveys of the comparison last run on this survey; none until one runs,
  // and none again after another survey is loaded.
  std::shared_ptr<const ComparedSurveys> compared;

  const std::string& Field(int id) const;
};

// Runs the section analysis of the current section; the deepest-bed message, when
// the section has no single legend-48 point, goes to the user.
void AnalyseCurrentSection(Document& document, ViewState& view, UserInterface& ui);

// The deepest-bed message once for every section without a single legend-48
// point, with their KPs (the first twenty, and how many more), for the commands
// that walk through all sections, such as printing; empty when every section has
// one.
std::string MissingDeepestBedsMessage(const Survey& survey);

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

// Whether control `id` of the form is enabled in the current state.
bool IsControlEnabled(const ViewState& view, const Survey& survey, int id);

}  // namespace kawax
