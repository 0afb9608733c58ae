// The view's batch commands: the plotted data of one section, its plot as a PNG, and
// the printed survey as a PDF.
#include <string>

#include "cli/command_table.h"
#include "session/display_range.h"
#include "session/overlay.h"
#include "base/printf.h"
#include "commands/output_commands.h"

namespace kawax::cli {
namespace {

// The picture of the form's plot at the smallest window size.
constexpr int kDefaultWidth = 720;
constexpr int kDefaultHeight = 259;

}  // namespace

int RunRender(Context& context) {
  Survey& survey = context.document.survey();
  const int s = SectionOption(context.args, survey);
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  SizeOption(context.args, width, height);
  const int loaded = LoadOverlaysForCli(context, s);
  if (loaded != kOk) return loaded;

  context.view.current.section = s;
  ResetDisplayRange(survey, context.view);
  AnalyseCurrentSection(context.document, context.view, context.ui);
  const view::PlotFunctions* plot = nullptr;
  const int drawing = LoadPlotModule(context, plot);
  if (drawing != kOk) return drawing;
  std::string error;
  if (!plot->render_section_png(survey, context.view, width, height, context.args.Value("-o"),
                                error)) {
    context.ui.ShowMessage(error);
    return kFileError;
  }
  return kOk;
}

int RunPrint(Context& context) {
  Survey& survey = context.document.survey();
  if (survey.section_count < 1) {
    context.ui.ShowMessage(context.args.survey_path + ": no section to print");
    return kFileError;
  }
  // The screen shows section 1 with the overlays of its KP, as after opening them.
  const int loaded = LoadOverlaysForCli(context, 1);
  if (loaded != kOk) return loaded;
  context.view.current.section = 1;
  ResetDisplayRange(survey, context.view);
  const std::string missing = MissingDeepestBedsMessage(survey);
  if (!missing.empty()) context.ui.ShowMessage(missing);
  const view::PlotFunctions* plot = nullptr;
  const int drawing = LoadPlotModule(context, plot);
  if (drawing != kOk) return drawing;
  std::string title = context.args.survey_path;
  const size_t slash = title.find_last_of('/');
  if (slash != std::string::npos) title.erase(0, slash + 1);
  std::string error;
  PrintedOverlays overlays(context.view.overlays);
  const bool printed = plot->print_survey_pdf(survey, context.view, overlays, title,
                                              context.args.Value("-o"), error);
  // What the overlay files lacked, once for the whole print.
  const std::string overlay_message = overlays.Message();
  if (!overlay_message.empty()) context.ui.ShowMessage(overlay_message);
  if (!printed) {
    context.ui.ShowMessage(error);
    return kFileError;
  }
  return kOk;
}

}  // namespace kawax::cli
