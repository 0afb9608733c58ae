/*
 * Compares the open survey with surveys of other years, producing a table and two charts.
 * SurveyComparisonCommand repeats its dialog until ComparedFilesFromTexts accepts the entries, and
 * may read a supplementary file for the water levels. It then calls CompareWithFiles, which reads
 * each file through ReadOtherSurvey, native format first and DB format second, and shifts its
 * heights by the correction. The corrected surveys are shared with the view for the plot; the open
 * survey itself is left unchanged.
 */
#include "commands/compare_command.h"

#include <cmath>
#include <memory>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/printf.h"
#include "base/typed_number.h"
#include "compute/compare/comparison_chart.h"
#include "compute/compare/comparison_table.h"
#include "formats/db_file.h"
#include "formats/native_file.h"
#include "formats/supplementary.h"
#include "model/document.h"
#include "session/user_interface.h"
#include "session/view_state.h"

namespace kawax {
namespace {

// The file's name without its folder, in cp932, for the table and the charts. A
// comma would split the CSV column, so it becomes a full-width one.
std::string SurveyName(const std::string& path) {
  // Only '/' separates the folder here. Example: "data/2019,a.csv" gives "2019，a.csv".
  const size_t slash = path.find_last_of('/');
  const std::string name = Utf8ToCp932(slash == std::string::npos ? path : path.substr(slash + 1));
  std::string out;
  for (char c : name) {
    if (c == ',') {
      out += "，";
    } else {
      out += c;
    }
  }
  // An empty path, or one ending in '/', gives an empty name, which is shown as 無題.
  return out.empty() ? std::string("無題") : out;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  // Example: "  a.csv \t" has first 2 and last 6, so substr(2, 5) gives "a.csv".
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether any section has a line to compare: the native reader takes almost any
// text for sections without points.
bool HasGroundLine(const Survey& survey) {
  for (int s = 1; s <= survey.section_count; ++s) {
    // Two points are the fewest that make a ground line to compare.
    if (survey.section(s).header.point_count >= 2) return true;
  }
  return false;
}

}  // namespace

bool ReadOtherSurvey(const std::string& path, Survey& survey, std::string& message,
                     std::string* notes) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, message)) return false;
  ReadError native_error;
  ReadNotes read_notes;
  const bool native = ReadNativeSurvey(bytes, survey, native_error, &read_notes);
  // A native read is kept only when some section has a line. Otherwise the same bytes go on to the
  // DB reader, since a DB file can pass the native reader as sections without points.
  if (native && HasGroundLine(survey)) {
    if (notes) *notes = DescribeReadNotes(path, read_notes);
    return true;
  }
  ReadError db_error;
  // The DB reader's error is dropped, so a file that is neither format is reported through the
  // native reader's result.
  if (ReadDbSurvey(bytes, survey, db_error) && HasGroundLine(survey)) return true;
  // When the native read succeeded but found no line, the message says no section has points;
  // otherwise it is the native reader's own error.
  message =
      native
          ? Utf8ToCp932(path) +
                ": 測点のある断面がありません（ネイティブ形式・DB様式の測量ファイルではありません）"
          : DescribeReadError(path, native_error);
  return false;
}

bool CompareWithFiles(const Survey& base, const std::string& base_path, const WaterLevels& levels,
                      const std::vector<ComparedFile>& files, ComparisonResult& result,
                      std::string& message) {
  // `compared` owns each survey through shared_ptr, while `others` holds raw pointers into them.
  // Those pointers stay valid because the owners move on into result.surveys.
  auto compared = std::make_shared<ComparedSurveys>();
  std::vector<ComparedSurvey> others;
  others.reserve(files.size());
  for (const ComparedFile& file : files) {
    std::shared_ptr<Survey> survey = MakeSurvey();
    std::string notes;
    // The first unreadable file ends the whole comparison with ReadOtherSurvey's message, even if
    // earlier files were read.
    if (!ReadOtherSurvey(file.path, *survey, message, &notes)) return false;
    if (!notes.empty()) result.notes += (result.notes.empty() ? "" : "\r\n") + notes;
    // The correction is applied before comparing. With an offset of 0.5, every height of that file
    // is 0.5 m higher.
    ShiftHeights(*survey, file.offset);
    // Only the base survey is measured at `levels`; each other survey gets empty water levels.
    others.push_back({survey.get(), SurveyName(file.path), WaterLevels()});
    compared->surveys.push_back(std::move(survey));
    compared->names.push_back(others.back().name);
  }
  result.surveys = std::move(compared);
  // An open survey with no path, such as one never saved, is named 基準測量.
  const std::string base_name = base_path.empty() ? std::string("基準測量") : SurveyName(base_path);
  result.comparison = CompareSurveys(base, base_name, levels, others);
  result.text = ComparisonText(result.comparison);
  result.bed_chart = ComparisonBedChart(result.comparison, "経年比較 河床高　" + base_name);
  result.volume_chart =
      ComparisonVolumeChart(result.comparison, "経年比較 累加変化量　" + base_name);
  return true;
}

bool ComparedFilesFromTexts(const SurveyComparisonTexts& texts, std::vector<ComparedFile>& files,
                            std::string& message) {
  files.clear();
  for (const SurveyComparisonTexts::Survey& row : texts.surveys) {
    const std::string path = Trimmed(row.path);
    const std::string offset = Trimmed(row.offset);
    // A row with a blank path is skipped even when its correction is filled, and its correction is
    // never read.
    if (path.empty()) continue;
    ComparedFile file{path, 0.0f};
    // Only kNotNumber is refused, so an empty correction passes this check.
    if (ReadTypedNumber(offset, file.offset) == TypedNumber::kNotNumber) {
      message = NotANumberMessage("標高補正値", offset);
      return false;
    }
    files.push_back(file);
  }
  if (files.empty()) {
    message = "比較する測量ファイルを指定してください";
    return false;
  }
  return true;
}

void SurveyComparisonCommand(Document& document, ViewState& view, UserInterface& ui) {
  const Survey& survey = document.survey();
  // A survey with no sections ends the command before any dialog appears.
  if (survey.section_count < 1) return;
  SurveyComparisonTexts texts;
  std::vector<ComparedFile> files;
  std::string message;
  // The dialog comes back with what was typed until the entries make sense.
  for (;;) {
    if (!Ask(ui, texts)) return;
    if (ComparedFilesFromTexts(texts, files, message)) break;
    ui.ShowMessage(message);
  }

  // The wait cursor lasts to the end of the function, through the result window too.
  WaitCursor wait(ui);
  // With no supplementary file named, the comparison uses these default-constructed levels.
  auto levels = std::make_unique<WaterLevels>();
  const std::string supp = Trimmed(texts.supplementary);
  if (!supp.empty()) {
    std::string bytes;
    auto data = std::make_unique<SupplementaryData>();
    ReadError error;
    if (!ReadFileBytes(supp, bytes, message)) {
      ui.ShowMessage(message);
      return;
    }
    if (!ReadSupplementaryData(bytes, survey, *data, error)) {
      ui.ShowMessage(DescribeReadError(supp, error));
      return;
    }
    *levels = LevelsFromSupplementary(*data);
  }
  ComparisonResult result;
  if (!CompareWithFiles(survey, document.path, *levels, files, result, message)) {
    ui.ShowMessage(message);
    return;
  }
  // Set before the redraw so the plot shows the other surveys; it stays set after the result
  // window closes.
  view.compared = result.surveys;
  ui.Redraw();
  if (!result.notes.empty()) ui.ShowMessage(result.notes);
  // The chart pointers refer to `result`, which lives until this call returns; the window's answer
  // is not used.
  ui.ShowResultWindow({{},
                       result.text,
                       {{"河床高図", "--chart", &result.bed_chart, {}},
                        {"変化量図", "--volume-chart", &result.volume_chart, {}}},
                       {},
                       {},
                       true});
}

}  // namespace kawax
