// The discharge capacity evaluation in the batch tool: the desktop command, its
// dialog answered from --q-range or --q-list, one of the four start rules, --design
// or --design-file, --freeboard and --supp; the table to -o (or standard output),
// the deficient sections on standard error, and the charts to --chart,
// --profile-chart and --hq KP=FILE.
#include <string>

#include "base/printf.h"
#include "cli/command_table.h"
#include "commands/capacity_command.h"

namespace kawax::cli {
namespace {

// Exactly one of `names` given; its name.
std::string OneOf(const Args& args, std::initializer_list<const char*> names) {
  std::string found;
  std::string list;
  for (const char* name : names) {
    list += list.empty() ? name : std::string(", ") + name;
    if (!args.Has(name)) continue;
    if (!found.empty()) throw UsageError{"give only one of " + list};
    found = name;
  }
  if (found.empty()) throw UsageError{"give one of " + list};
  return found;
}

// The KPs of --hq KP=FILE, each checked for its form and its file name.
std::string RatingKps(const Args& args) {
  std::string kps;
  if (!args.Has("--hq")) return kps;
  for (const std::string& text : args.Values("--hq")) {
    const size_t equals = text.find('=');
    double kp = 0;
    int used = -1;
    const std::string number = equals == std::string::npos ? "" : text.substr(0, equals);
    if (equals == std::string::npos || Scan(number, "%lf%n", &kp, &used) != 1 ||
        used != static_cast<int>(number.size())) {
      throw UsageError{"option '--hq' needs KP=FILE, not '" + ArgumentText(text) + "'"};
    }
    const std::string path = text.substr(equals + 1);
    if (!chart::ChartFileFormatOf(path)) {
      throw UsageError{"option '--hq' needs a file name ending in .png, .svg or .pdf, not '" +
                       ArgumentText(path) + "'"};
    }
    kps += (kps.empty() ? "" : ",") + number;
  }
  return kps;
}

// The dialog's texts from the options; the command checks them as it checks the
// user's typing.
CapacityTexts CapacityTextsOf(const Args& args) {
  CapacityTexts texts;
  texts.supplementary = args.Value("--supp");
  texts.discharges = ArgumentText(args.Value(OneOf(args, {"--q-range", "--q-list"})));
  if (args.Has("--method")) {
    const std::string method = args.Value("--method");
    if (method != "standard" && method != "quasi2d") {
      throw UsageError{"option '--method' needs standard or quasi2d, not '" + ArgumentText(method) +
                       "'"};
    }
    texts.quasi2d = method == "quasi2d";
  }
  if (args.Has("--kp")) texts.start_kp = ArgumentText(args.Value("--kp"));
  const std::string start =
      OneOf(args, {"--start-slope", "--start-table", "--start-level", "--start-critical"});
  if (start == "--start-slope") {
    texts.start_mode = CapacityStartMode::kSlope;
    texts.start_value = ArgumentText(args.Value(start));
  } else if (start == "--start-table") {
    texts.start_mode = CapacityStartMode::kTable;
    texts.start_table = args.Value(start);
  } else if (start == "--start-level") {
    texts.start_mode = CapacityStartMode::kLevel;
    texts.start_value = ArgumentText(args.Value(start));
  } else {
    texts.start_mode = CapacityStartMode::kCritical;
  }
  if (args.Has("--design")) texts.design = ArgumentText(args.Value("--design"));
  if (args.Has("--design-file")) texts.design_file = args.Value("--design-file");
  if (args.Has("--freeboard")) texts.freeboard = ArgumentText(args.Value("--freeboard"));
  texts.rating_kps = RatingKps(args);
  return texts;
}

}  // namespace

// The desktop command with its dialog answered from the options.
int RunCapacity(Context& context) {
  context.ui.capacity = CapacityTextsOf(context.args);
  // The charts mark no section and the H-Q is of the first, unless --section names one.
  if (!context.args.Has("--section")) context.view.current.section = 0;
  return RunResultCommand(context, DischargeCapacityCommand);
}

}  // namespace kawax::cli
