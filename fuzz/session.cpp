// A whole session on any survey: load, every check and conversion command with
// Cancel (the survey must come back unchanged) and then OK, every output, the
// three flow computations, navigation, a point edit and undo, with a scripted user.
//
// The input is a native survey file, optionally followed by a line "--supp--" and
// a supplementary data file, and by a line "--flow--" and one line of texts
// "KP,level,discharge,slope denominator,roughness,level step" for the dialogs.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/printf.h"
#include "commands/edit_commands.h"
#include "commands/file_commands.h"
#include "commands/flow_commands.h"
#include "commands/output_commands.h"
#include "fake_user_interface.h"
#include "formats/db_file.h"
#include "formats/input_dump.h"
#include "formats/longitudinal_file.h"
#include "formats/native_file.h"
#include "formats/supplementary.h"
#include "fuzz_check.h"
#include "session/field_texts.h"
#include "session/navigation.h"
#include "session/point_editing.h"
#include "session/undo.h"
#include "session/view_state.h"

using namespace kawax;

namespace {

// The scripted user: answers from queues (testing::FakeUserInterface), and stops
// a long computation as a user would with the progress dialog's cancel button,
// once it has shown this many rows or sections. A table of millions of levels is
// what was asked for, not a fault, and it would only make the fuzzer slow.
class SessionUser : public testing::FakeUserInterface {
 public:
  bool Progress(long long done, long long /*total*/) override { return done < 300; }
};

using Command = void (*)(Document&, ViewState&, UserInterface&);

constexpr Command kCheckCommands[] = {
    ConsistencyCheck,    RemoveDuplicates,   ConvertLegend33To3, ConvertLegend42To24,
    ConvertLegend52To25, ConvertLegend50To0, ConvertLegend60To0, SetLegend48,
    SetLegend50,         AddLegend2,
};

constexpr Command kOutputs[] = {
    DeepestBedHeight, LeveeHeight,  InlandHeight,      LeveeToeHeight,      StakeHeight,
    Form22Report,     ScreenLhData, ShowInputDataDump, DivisionSectionData,
};

constexpr Command kWaterLevelOutputs[] = {AverageBedHeight, FlowArea, RiverWidth};

// Where the supplementary file of the input is put for the file dialogs.
const std::string& SupplementaryPath() {
  static const std::string path = fuzz::ScratchPath("supp.csv");
  return path;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// The dialog texts of the input's "--flow--" line, or texts from the survey itself.
std::vector<std::string> FlowTexts(std::string_view line, const Survey& survey) {
  std::vector<std::string> texts;
  size_t start = 0;
  while (start <= line.size() && texts.size() < 6) {
    size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) comma = line.size();
    std::string text(line.substr(start, comma - start));
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    texts.push_back(text);
    start = comma + 1;
  }
  const Section& first = survey.section(1);
  const std::string defaults[] = {Format("%.3f", first.header.kp),
                                  Format("%.3f", first.header.left_stake_height),
                                  "100",
                                  "1000",
                                  "0.03",
                                  "0.5"};
  texts.resize(6);
  for (size_t i = 0; i < 6; ++i) {
    if (texts[i].empty()) texts[i] = defaults[i];
  }
  return texts;
}

// A copy of the survey, to tell whether a command changed it: comparing what a
// survey holds costs far less than writing it out as text before and after every
// command. What it holds: the headers, points 1..point count, the boundaries in
// use, the extra fields; slots beyond those are free room that no one reads.
Survey& Copy() {
  static Survey& copy = *MakeSurvey().release();
  return copy;
}

void KeepCopy(const Survey& survey) {
  Survey& copy = Copy();
  copy.Clear();
  for (int s = 1; s <= survey.section_count; ++s) {
    copy.section(s) = survey.section(s);
    copy.extra(s) = survey.extra(s);
  }
  copy.section_count = survey.section_count;
}

bool SameSection(const Section& a, const Section& b) {
  if (!(a.header == b.header) || a.structure_text != b.structure_text || a.l_scale != b.l_scale ||
      a.l_offset != b.l_offset) {
    return false;
  }
  const int points = std::clamp(a.header.point_count, 0, kMaxPoints);
  if (!std::equal(a.points.begin() + 1, a.points.begin() + 1 + points, b.points.begin() + 1)) {
    return false;
  }
  const int rows = std::clamp(a.division[kDivisionCountRow], 0, kMaxBoundaries);
  for (int r = 0; r <= rows; ++r) {
    const auto row = static_cast<size_t>(r);
    if (a.division[row] != b.division[row] || a.boundary[row] != b.boundary[row]) return false;
  }
  return a.division[kLeftTreeLimitRow] == b.division[kLeftTreeLimitRow] &&
         a.division[kRightTreeLimitRow] == b.division[kRightTreeLimitRow];
}

bool SameAsCopy(const Survey& survey) {
  const Survey& copy = Copy();
  if (survey.section_count != copy.section_count) return false;
  for (int s = 1; s <= survey.section_count; ++s) {
    if (!SameSection(survey.section(s), copy.section(s)) || !(survey.extra(s) == copy.extra(s))) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Document& document = *new Document;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto parts = fuzz::SplitAtMarkers(input, {"--supp--", "--flow--"});

  // Load as 開く does.
  ReadError error;
  if (!ReadNativeSurvey(parts[0], document.scratch(), error)) return 0;
  document.CommitScratch();
  document.path = "fuzz.csv";
  Survey& survey = document.survey();
  if (survey.section_count == 0) return 0;

  // A fresh view for every input, so that a finding replays alone. The history and
  // the overlays keep their arrays (megabytes, which would be allocated and freed
  // for every input): they are emptied instead. A part added to ViewState must be
  // reset here too.
  static ViewState& view = *new ViewState;
  view.current = {};
  view.analysis = {};
  view.flags = {};
  view.history.Forget();
  view.plot = {};
  view.adjust = {};
  view.mouse = {};
  view.form = {};
  view.overlays.OnSurveyLoaded();
  view.overlays.paths = {};
  view.overlays.indexes = {};
  view.compared.reset();
  SessionUser ui;
  ShowLoadedSurvey(document, view, ui, LoadKind::kNative);

  // Every bulk command: Cancel undoes it exactly, then OK keeps it.
  for (Command command : kCheckCommands) {
    KeepCopy(survey);
    ui.result_answers = {false};
    command(document, view, ui);
    FUZZ_CHECK(SameAsCopy(survey));
    ui.result_answers = {true};
    command(document, view, ui);
  }

  // The outputs; the water-level ones with the input's supplementary file, then
  // with the values typed for one KP.
  for (Command command : kOutputs) command(document, view, ui);
  const bool has_supplementary = !parts[1].empty();
  if (has_supplementary) WriteFile(SupplementaryPath(), parts[1]);
  const std::vector<std::string> flow = FlowTexts(parts[2], survey);
  for (Command command : kWaterLevelOutputs) {
    if (has_supplementary) {
      ui.open_answers = {SupplementaryPath()};
      command(document, view, ui);
    }
    ui.open_answers = {std::nullopt};
    ui.water_level_answers = {{flow[0], flow[1], flow[1]}};
    command(document, view, ui);
  }
  WriteLongitudinalFile(survey);
  SupplementaryData supplementary;
  if (has_supplementary) ReadSupplementaryData(parts[1], survey, supplementary, error);
  std::string db_bytes, message;
  WriteDbSurvey(survey, supplementary, db_bytes, message);

  // The three flow computations.
  ui.uniform_flow_answers = {{UniformFlowMode::kLevel, flow[1], "", flow[3], flow[4]},
                             {UniformFlowMode::kStep, "", flow[5], flow[3], flow[4]}};
  UniformFlow(document, view, ui);
  UniformFlow(document, view, ui);
  ui.flow_condition_answers = {{flow[0], flow[1], flow[2]}};
  ui.open_answers = {has_supplementary ? std::optional(SupplementaryPath()) : std::nullopt};
  NonUniformFlow(document, view, ui);
  ui.flow_condition_answers = {{flow[0], flow[1], flow[2]}};
  QuasiTwoDimensionalFlow(document, view, ui);

  // Navigation through every section and back, the points of the last one, the L
  // offset and scale arrows, a jump to a KP.
  for (int s = 1; s < survey.section_count; ++s) NextSection(document, view, ui);
  for (int k = 0; k < 3; ++k) NextPoint(document, view, ui);
  PreviousPoint(document, view, ui);
  IncreaseAdjust(document, view, ui);
  ToggleAdjustMode(document, view, ui);
  DecreaseAdjust(document, view, ui);
  for (int s = 1; s < survey.section_count; ++s) PreviousSection(document, view, ui);
  view.form.fields[Control::kKp] = flow[0];
  GoToKp(document, view, ui);

  // A point edit and its revert, then a bulk command and undo.
  InsertPoint(document, view, ui);
  DeletePoint(document, view, ui);
  RevertSection(document, view, ui);
  ui.result_answers = {true};
  ConsistencyCheck(document, view, ui);
  Undo(document, view, ui);
  return 0;
}
