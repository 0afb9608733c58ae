#pragma once
// The survey profile window (表示 → 縦断図): the longitudinal profile of the open
// survey beside the form. It is made again whenever the survey changes, marks the
// section the form shows, and a click near a section's KP makes that section
// current. With a supplementary data file the water levels are drawn too, until
// another survey is opened.
#include <functional>
#include <string>

#include "ui/chart_window.h"

namespace kawax {
class Document;
class UserInterface;
struct ViewState;
}  // namespace kawax

namespace kawax::ui {

class SurveyProfileWindow : public ChartWindow {
  Q_OBJECT
 public:
  SurveyProfileWindow(Document& document, ViewState& view, UserInterface& ui,
                      QWidget* parent = nullptr);

  // The survey may have changed: the chart is made again (while the window shows).
  void Refresh();
  // The form may show another section: the mark follows.
  void FollowCurrentSection();

  // Reads the supplementary data file at `path` for the water levels; a file that
  // cannot be read is reported and the levels stay as they were.
  bool LoadSupplementary(const std::string& path);
  void ClearSupplementary();

  // A click made another section current (the form has been redrawn).
  std::function<void()> section_changed;

  // Pixels from a section's KP within which a click picks it.
  static constexpr double kPickPixels = 8;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ChooseSupplementary();
  void PickSectionAt(double kp, double kp_per_pixel);

  Document& document_;
  ViewState& view_;
  UserInterface& ui_;
  // The supplementary file as read: its levels are matched to the sections' KPs
  // again on every refresh, so they follow the survey.
  std::string supplementary_bytes_;
  std::string supplementary_path_;
  // The survey they were read for (Document::loads): another survey drops them.
  long long supplementary_loads_ = -1;
  chart::Chart profile_;  // without the mark of the current section
  int marked_section_ = -1;
};

}  // namespace kawax::ui
