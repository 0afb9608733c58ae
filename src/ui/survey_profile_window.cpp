/*
 * Draws the open survey's longitudinal profile and keeps it in step with the form. Refresh builds
 * the unmarked chart into profile_ from the survey and any held supplementary levels, and
 * FollowCurrentSection shows a copy with the current section marked. A chart click goes through
 * PickSectionAt to the shared view state and back to the owner through section_changed.
 */
#include "ui/survey_profile_window.h"

#include <QPushButton>
#include <memory>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "compute/output/survey_profile.h"
#include "compute/output/water_level_outputs.h"
#include "formats/supplementary.h"
#include "model/document.h"
#include "session/navigation.h"
#include "session/user_interface.h"
#include "session/view_state.h"
#include "view/chart_view.h"

namespace kawax::ui {

SurveyProfileWindow::SurveyProfileWindow(Document& document, ViewState& view, UserInterface& ui,
                                         QWidget* parent)
    : ChartWindow(parent), document_(document), view_(view), ui_(ui) {
  setObjectName(QStringLiteral("SurveyProfileWindow"));
  QPushButton* supplementary = AddButton(QStringLiteral("補完データ..."), QStringLiteral("supp"));
  supplementary->setToolTip(
      QStringLiteral("計画高水位と基準低水位を補完データファイルから読みます"));
  QPushButton* clear = AddButton(QStringLiteral("補完データ解除"), QStringLiteral("supp_clear"));
  connect(supplementary, &QPushButton::clicked, this, &SurveyProfileWindow::ChooseSupplementary);
  connect(clear, &QPushButton::clicked, this, &SurveyProfileWindow::ClearSupplementary);
  connect(View(), &view::ChartView::ClickedAt, this, &SurveyProfileWindow::PickSectionAt);
}

// Refresh draws nothing while hidden, so showing the window catches up on any survey change missed
// in the meantime.
void SurveyProfileWindow::showEvent(QShowEvent* event) {
  ChartWindow::showEvent(event);
  Refresh();
}

void SurveyProfileWindow::Refresh() {
  // The levels of another survey (another river, another year) are never drawn on
  // this one: a new survey drops the supplementary data and its name in the title.
  if (!supplementary_path_.empty() && supplementary_loads_ != document_.loads()) {
    supplementary_bytes_.clear();
    supplementary_path_.clear();
  }
  if (!isVisible()) return;
  const Survey& survey = document_.survey();
  std::unique_ptr<WaterLevels> levels;
  if (!supplementary_path_.empty()) {
    auto data = std::make_unique<SupplementaryData>();
    ReadError error;
    // The bytes read before once; only the KP matching is done again.
    if (ReadSupplementaryData(supplementary_bytes_, survey, *data, error)) {
      // If the kept bytes no longer read against this survey, levels stay null and the chart is
      // drawn without them.
      levels = std::make_unique<WaterLevels>(LevelsFromSupplementary(*data));
    }
  }
  profile_ = SurveyProfileChart(
      ComputeSurveyProfile(survey, levels.get()),
      SurveyProfileTitle(document_.path, levels ? supplementary_path_ : std::string()));
  // FollowCurrentSection returns early when the section is already marked; resetting this forces
  // the mark onto the new chart.
  marked_section_ = -1;
  FollowCurrentSection();
}

void SurveyProfileWindow::FollowCurrentSection() {
  if (!isVisible() || view_.current.section == marked_section_) return;
  marked_section_ = view_.current.section;
  // The mark goes on a copy, so profile_ stays unmarked for the next section.
  chart::Chart chart = profile_;
  const Survey& survey = document_.survey();
  // Sections are numbered from 1 to section_count; any other current value leaves the chart
  // unmarked.
  if (marked_section_ >= 1 && marked_section_ <= survey.section_count) {
    chart.x_marks.push_back(CurrentSectionMark(survey.section(marked_section_).header.kp));
  }
  SetChart(std::move(chart));
}

bool SurveyProfileWindow::LoadSupplementary(const std::string& path) {
  std::string bytes;
  std::string message;
  if (!ReadFileBytes(path, bytes, message)) {
    ui_.ShowMessage(message);
    return false;
  }
  auto data = std::make_unique<SupplementaryData>();
  ReadError error;
  // Parsing once here checks the file against the current survey, so a failing file leaves the
  // kept bytes, path and loads untouched.
  if (!ReadSupplementaryData(bytes, document_.survey(), *data, error)) {
    ui_.ShowMessage(DescribeReadError(path, error));
    return false;
  }
  supplementary_bytes_ = std::move(bytes);
  supplementary_path_ = path;
  supplementary_loads_ = document_.loads();
  Refresh();
  return true;
}

void SurveyProfileWindow::ClearSupplementary() {
  supplementary_bytes_.clear();
  supplementary_path_.clear();
  Refresh();
}

void SurveyProfileWindow::ChooseSupplementary() {
  // The dialog every command that reads supplementary data shows.
  FileDialogRequest dialog;
  dialog.title = Utf8ToCp932("補完データファイルを選択してください");
  dialog.filter = "csv(*.csv)|*.csv||";
  dialog.must_exist = true;
  const auto path = ui_.ChooseOpenFile(dialog);
  // An empty result, as from a cancelled dialog, changes nothing.
  if (path) LoadSupplementary(*path);
}

void SurveyProfileWindow::PickSectionAt(double kp, double kp_per_pixel) {
  // The tolerance is in KP units: 8 pixels at 0.05 KP per pixel gives 0.4. A result below 1 means
  // no section near enough.
  const int s = SectionNearestKp(document_.survey(), kp, kPickPixels * kp_per_pixel);
  if (s < 1 || s == view_.current.section) return;
  view_.current.section = s;
  // The view state is set first, since EnterSection and FollowCurrentSection both take the section
  // from there.
  EnterSection(document_, view_, ui_);
  FollowCurrentSection();
  if (section_changed) section_changed();
}

}  // namespace kawax::ui
