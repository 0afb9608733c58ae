// One redraw of the form (UpdateSectionDisplay): a 999-point section with nine
// overlays of 999 points into a 1200 x 600 picture. The press-and-hold buttons
// redraw on every 1 ms tick, so this should stay within a few milliseconds.
// The survey profile window's redraw after a change of the survey: its series
// over 490 sections of 999 points, with water levels, drawn at 1200 x 600.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QResizeEvent>
#include <algorithm>
#include <memory>

#include "session/display_range.h"
#include "session/view_state.h"
#include "compute/output/survey_profile.h"
#include "compute/output/water_level_outputs.h"
#include "model/document.h"
#include "synthetic/synthetic_survey.h"
#include "view/chart_painter.h"
#include "view/fonts.h"
#include "view/section_view.h"

namespace kawax {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "kawax_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto a = std::make_unique<QApplication>(argc, argv);
    view::InstallFontSubstitutions();
    return a;
  }();
  return *app;
}

void BM_UpdateSectionDisplay(benchmark::State& state) {
  App();
  Document document;
  Survey& survey = document.survey();
  synthetic::MakeFullSurvey(survey, 10, kMaxPoints, 3);
  ViewState view;
  for (int n = 1; n <= kMaxOverlays; ++n) view.overlays.section(n) = survey.section(n + 1);
  view.overlays.count = kMaxOverlays;
  view.overlays.active = true;

  view.current.section = 1;
  ResetDisplayRange(survey, view);
  view::SectionView form(document, view);
  // The plot frame is dx + 730 by dy + 269 pixels, its picture 10 pixels smaller.
  // Laid out without showing it: a window larger than the off-screen display would
  // be clamped.
  const QSize old_size = form.size();
  form.resize(782 + 480, 520 + 341);
  QResizeEvent resize(form.size(), old_size);
  QApplication::sendEvent(&form, &resize);
  if (form.PictureSize() != QSize(1200, 600)) {
    state.SkipWithError(QStringLiteral("picture %1 x %2")
                            .arg(form.PictureSize().width())
                            .arg(form.PictureSize().height())
                            .toStdString()
                            .c_str());
  }
  for (auto _ : state) {
    form.UpdateSectionDisplay();
    benchmark::DoNotOptimize(form.Picture().constBits());
  }
}
BENCHMARK(BM_UpdateSectionDisplay)->Unit(benchmark::kMillisecond);

void BM_SurveyProfileFullSurvey(benchmark::State& state) {
  App();
  auto survey = MakeSurvey();
  synthetic::MakeFullSurvey(*survey);
  // Both levels in every section, a few metres above its lowest point.
  auto levels = std::make_unique<WaterLevels>();
  for (int s = 1; s <= survey->section_count; ++s) {
    float low = 9999.0f;
    const Section& section = survey->section(s);
    for (int k = 1; k <= section.header.point_count; ++k) low = std::min(low, section.points[k].h);
    levels->high[static_cast<size_t>(s)] = low + 4.0f;
    levels->low[static_cast<size_t>(s)] = low + 1.0f;
  }
  for (auto _ : state) {
    chart::Chart chart = SurveyProfileChart(ComputeSurveyProfile(*survey, levels.get()), "bench");
    chart.x_marks.push_back(CurrentSectionMark(survey->section(245).header.kp));
    const QImage image = view::RenderChartImage(chart, 1200, 600);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_SurveyProfileFullSurvey)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kawax
