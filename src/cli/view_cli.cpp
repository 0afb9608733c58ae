// The plot of one section as a PNG and the printed survey as a PDF; the screen LH
// data is not built yet.
#include <string>

#include "cli/command_table.h"
#include "edit/display_range.h"
#include "io/file_bytes.h"
#include "io/native_file.h"
#include "io/printf.h"
#ifdef KAWAX_HAVE_PLOT
#include "view/render_png.h"
#endif

namespace kawax::cli {
namespace {

// The picture of the form's plot at the smallest window size.
constexpr int kDefaultWidth = 720;
constexpr int kDefaultHeight = 259;

void ParseSize(const Args& args, int& width, int& height) {
  if (!args.Has("--size")) return;
  const std::string text = args.Value("--size");
  int consumed = -1;
  if (Scan(text, "%dx%d%n", &width, &height, &consumed) != 2 ||
      consumed != static_cast<int>(text.size()) || width < 1 || height < 1 || width > 20000 ||
      height > 20000) {
    throw UsageError{"option '--size' needs WxH in pixels, not '" + text + "'"};
  }
}

// Loads the section of KP `kp` of every overlay file into the overlay slots, as the
// overlay command does one file at a time: a file without that KP is dropped with
// the command's message.
int LoadOverlays(Context& context, float kp) {
  Survey& survey = context.document.survey();
  survey.ClearOverlays();
  survey.overlay_active = false;
  for (const std::string& path : context.args.Values("--overlay")) {
    if (survey.overlay_count >= kMaxOverlays) {
      context.ui.ShowMessage("重ね合わせは９断面までです。");
      break;
    }
    std::string bytes, error;
    if (!ReadFileBytes(path, bytes, error)) {
      context.ui.ShowMessage(error);
      return kFileError;
    }
    LineCursor cursor{SplitLines(bytes)};
    Section& slot = survey.section(kOverlayBase + survey.overlay_count + 1);
    bool found = false;
    while (!found && !cursor.AtEnd()) {
      ReadError read_error;
      if (!ReadNativeSection(cursor, slot, read_error)) {
        context.ui.ShowMessage(DescribeReadError(path, read_error));
        return kFileError;
      }
      found = slot.header.kp == kp;  // exact, as every KP match
    }
    if (!found) {
      slot.Clear();
      context.ui.ShowMessage("同じ距離標の断面が存在しません。");
      continue;
    }
    ++survey.overlay_count;
    survey.overlay_paths[static_cast<size_t>(survey.overlay_count)] = path;
    survey.overlay_active = true;
  }
  return kOk;
}

// Re-reads every overlay file for the KP of another section, as moving to it does:
// a file without that KP keeps its place but is drawn empty.
void RefreshOverlays(Context& context, float kp) {
  Survey& survey = context.document.survey();
  for (int n = 1; n <= kMaxOverlays; ++n) survey.section(kOverlayBase + n).Clear();
  for (int n = 1; n <= survey.overlay_count; ++n) {
    Section& slot = survey.section(kOverlayBase + n);
    const std::string& path = survey.overlay_paths[static_cast<size_t>(n)];
    std::string bytes, error;
    bool found = false;
    if (ReadFileBytes(path, bytes, error)) {
      LineCursor cursor{SplitLines(bytes)};
      ReadError read_error;
      while (!found && !cursor.AtEnd() && ReadNativeSection(cursor, slot, read_error)) {
        found = slot.header.kp == kp;
      }
    }
    if (!found) {
      context.ui.ShowMessage("同じ距離標の断面が存在しません。");
      slot.header.point_count = 0;
    }
  }
}

}  // namespace

int RunScreenLh(Context& context) { return NotAvailable(context); }

int RunRender(Context& context) {
  Survey& survey = context.document.survey();
  const int s = SectionOption(context.args, survey);
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  ParseSize(context.args, width, height);
  if (context.args.Values("--overlay").size() > static_cast<size_t>(kMaxOverlays)) {
    throw UsageError{"at most 9 overlays"};
  }
  const int loaded = LoadOverlays(context, survey.section(s).header.kp);
  if (loaded != kOk) return loaded;

  context.view.current_section = s;
  ResetDisplayRange(survey, context.view);
  AnalyseCurrentSection(context.document, context.view, context.ui);
#ifdef KAWAX_HAVE_PLOT
  std::string error;
  if (!view::RenderSectionPng(survey, context.view, width, height, context.args.Value("-o"),
                              error)) {
    context.ui.ShowMessage(error);
    return kFileError;
  }
  return kOk;
#else
  return NotAvailable(context);  // built without the Qt drawing library
#endif
}

int RunPrint(Context& context) {
  Survey& survey = context.document.survey();
  if (context.args.Values("--overlay").size() > static_cast<size_t>(kMaxOverlays)) {
    throw UsageError{"at most 9 overlays"};
  }
  if (survey.section_count < 1) {
    context.ui.ShowMessage(context.args.survey_path + ": no section to print");
    return kFileError;
  }
  // The screen shows section 1 with the overlays of its KP, as after opening them.
  const int loaded = LoadOverlays(context, survey.section(1).header.kp);
  if (loaded != kOk) return loaded;
  context.view.current_section = 1;
  ResetDisplayRange(survey, context.view);
#ifdef KAWAX_HAVE_PLOT
  std::string title = context.args.survey_path;
  const size_t slash = title.find_last_of('/');
  if (slash != std::string::npos) title.erase(0, slash + 1);
  std::string error;
  if (!view::PrintSurveyPdf(context.document, context.view, context.ui, title,
                            context.args.Value("-o"),
                            [&context](float kp) { RefreshOverlays(context, kp); }, error)) {
    context.ui.ShowMessage(error);
    return kFileError;
  }
  return kOk;
#else
  return NotAvailable(context);  // built without the Qt drawing library
#endif
}

}  // namespace kawax::cli
