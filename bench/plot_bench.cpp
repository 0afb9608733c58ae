// One redraw of the form (UpdateSectionDisplay): a 999-point section with nine
// overlays of 999 points into a 1200 x 600 picture. The press-and-hold buttons
// redraw on every 1 ms tick, so this should stay within a few milliseconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QResizeEvent>
#include <memory>

#include "session/display_range.h"
#include "session/view_state.h"
#include "model/document.h"
#include "synthetic/synthetic_survey.h"
#include "view/fonts.h"
#include "view/kawax_view.h"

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
  view::CKawaxView form(document, view);
  // The plot frame is dx + 730 by dy + 269 pixels, its picture 10 pixels smaller.
  // Laid out without showing it: a window larger than the off-screen display would
  // be clamped.
  const QSize old_size = form.size();
  form.resize(782 + 480, 520 + 341);
  QResizeEvent resize(form.size(), old_size);
  QApplication::sendEvent(&form, &resize);
  if (form.PictureSize() != QSize(1200, 600)) {
    state.SkipWithError(QStringLiteral("picture %1 x %2").arg(form.PictureSize().width()).arg(form.PictureSize().height()).toStdString().c_str());
  }
  for (auto _ : state) {
    form.UpdateSectionDisplay();
    benchmark::DoNotOptimize(form.Picture().constBits());
  }
}
BENCHMARK(BM_UpdateSectionDisplay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kawax
