#pragma once
// The survey comparison (経年比較): the open survey against surveys of other years
// read from native or DB format files, each with a height correction, and the
// planned high water levels of a supplementary data file. Shows the table with its
// two charts; changes nothing.
#include <memory>
#include <string>
#include <vector>

#include "compute/compare/survey_comparison.h"
#include "compute/output/chart.h"
#include "session/compared_surveys.h"
#include "session/dialog_texts.h"

namespace kawax {

class Document;
class UserInterface;
struct ViewState;

inline constexpr int kMaxComparedSurveys = 9;

// A survey of another year as the user names it.
struct ComparedFile {
  std::string path;  // UTF-8, as the file system names it
  float offset = 0;  // m, added to every height of the file (a vertical datum shift)
};

// Reads the file at `path` as a native survey file, or, when it is not one, as a DB
// format file. False when it is neither; `message` then gives the native reader's
// fault (file and line), the form most files come in.
// `notes` gets what the native reader read leniently (DescribeReadNotes).
bool ReadOtherSurvey(const std::string& path, Survey& survey, std::string& message,
                     std::string* notes = nullptr);

struct ComparisonResult {
  Comparison comparison;
  std::string text;           // the result table (cp932, CR LF)
  chart::Chart bed_chart;     // deepest and average bed of every survey
  chart::Chart volume_chart;  // cumulative net volume of each comparison
  // The surveys read, corrected, for the plot.
  std::shared_ptr<ComparedSurveys> surveys;
  // What the files' reading took leniently (cp932, CR LF); empty when nothing.
  std::string notes;
};

// Reads `files` and compares `base` (named by `base_path`, measured at `levels`)
// with each. False when a file cannot be read: `message` names it.
bool CompareWithFiles(const Survey& base, const std::string& base_path, const WaterLevels& levels,
                      const std::vector<ComparedFile>& files, ComparisonResult& result,
                      std::string& message);

// The files named in the dialog, in order, with their corrections; false with
// `message` when a correction does not read as a number or no file is named.
bool ComparedFilesFromTexts(const SurveyComparisonTexts& texts, std::vector<ComparedFile>& files,
                            std::string& message);

// ツール → 経年比較: after the table, the plot draws the other surveys' sections of
// the current KP with the fill and cut shaded.
void SurveyComparisonCommand(Document& document, ViewState& view, UserInterface& ui);

}  // namespace kawax
