// The plot of one section as a PNG; the screen LH data and printing are not built yet.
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

int RunPrint(Context& context) { return NotAvailable(context); }

}  // namespace kawax::cli
