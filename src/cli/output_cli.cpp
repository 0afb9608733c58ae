// Batch commands of the numeric outputs and the form 2-2 report.
#include "base/file_bytes.h"
#include "base/folder.h"
#include "cli/command_table.h"
#include "formats/export_formats.h"
#include "commands/output_commands.h"

namespace kawax::cli {

// Runs a menu command and writes the text it showed in the result window.
int RunTableCommand(Context& context, CommandFunction command) {
  command(context.document, context.view, context.ui);
  // No result means the command stopped: the supplementary file could not be read
  // (the message is on standard error).
  if (context.ui.results.empty()) return kFileError;
  return WriteResultText(context, context.ui.results.back());
}

// The water-level outputs take their levels from --supp FILE (the file dialog's
// answer) or from --kp with --high and --low (the entry dialog's texts).
int RunWaterLevelCommand(Context& context, CommandFunction command) {
  const Args& args = context.args;
  const bool supp = args.Has("--supp");
  const bool kp = args.Has("--kp");
  if (supp == kp) throw UsageError{"give either --supp FILE or --kp KP"};
  if (supp) {
    if (args.Has("--high") || args.Has("--low")) {
      throw UsageError{"--high and --low go with --kp, not with --supp"};
    }
    context.ui.open_files.push_back(args.Value("--supp"));
  } else {
    // Checked as numbers here; the dialog's texts are passed on as typed.
    NumberOption(args, "--kp");
    if (args.Has("--high")) NumberOption(args, "--high");
    if (args.Has("--low")) NumberOption(args, "--low");
    context.ui.water_levels =
        WaterLevelTexts{args.Value("--kp"), args.Value("--high"), args.Value("--low")};
  }
  return RunTableCommand(context, command);
}

int RunResultCommand(Context& context, CommandFunction command) {
  const Args& args = context.args;
  // A chart file the batch tool cannot write is refused before the computation.
  for (const auto& [name, values] : args.options) {
    if (name == "--chart" || name.ends_with("-chart")) CheckChartFileName(args, name);
  }
  if (args.Has("--size")) {
    int width = 0, height = 0;
    SizeOption(args, width, height);
  }
  // The section of --section is the one shown; without it none is, and the charts
  // mark no section.
  context.view.current.section =
      args.Has("--section") ? SectionOption(args, context.document.survey()) : 0;
  if (args.Has("--overlay")) {
    const int loaded = LoadOverlaysForCli(context, context.view.current.section);
    if (loaded != kOk) return loaded;
  }
  context.ui.args = &args;
  // The one file a result command asks to open is the supplementary data file.
  if (args.Has("--supp")) context.ui.open_files.push_back(args.Value("--supp"));
  command(context.document, context.view, context.ui);
  // A dialog shown again refused what the options said (the message is on standard
  // error); no result means the command stopped on a file or found nothing to show.
  if (context.ui.refused) return kUsageError;
  if (!context.ui.last_result) return kFileError;
  const CliUserInterface::Result& result = *context.ui.last_result;
  if (!result.note.empty()) context.ui.ShowResultText(result.note);
  std::vector<ChartOutput> charts;
  for (const auto& [option, key, chart] : result.charts) {
    if (key.empty()) {
      charts.push_back({option.c_str(), &chart});
      continue;
    }
    // An option given once per chart names its file after the chart's key: KEY=FILE.
    for (const std::string& value : args.Values(option)) {
      if (value.size() > key.size() && value.compare(0, key.size(), key) == 0 &&
          value[key.size()] == '=') {
        charts.push_back({option.c_str(), &chart, value.c_str() + key.size() + 1});
        break;
      }
    }
  }
  std::vector<OutputFile> files;
  for (const auto& [option, bytes] : result.files) {
    if (args.Has(option)) files.push_back({args.Value(option), bytes});
  }
  return WriteResultTextWithCharts(context, result.text, charts, files);
}

int RunDesktopCommand(Context& context, const CommandRow& row) {
  CliUserInterface& ui = context.ui;
  ui.args = &context.args;
  ui.operand = row.batch_operand ? row.batch_operand : "";
  ui.accept_results = true;  // what the batch tool is told to write replaces
  ui.print_results = true;
  // An operand that is a folder (the files the command reads): nothing lands in it,
  // and -o is refused before anything is read.
  const bool folder = row.batch_operand && IsFolder(context.args.survey_path);
  const auto lands_in_folder = [&](const std::string& path) {
    if (!folder || path == "-" || !IsInFolder(path, context.args.survey_path)) return false;
    ui.ShowMessage(ArgumentText(path) +
                   ": 読み込むフォルダの中には書き込めません。別の場所を指定してください。");
    return true;
  };
  if (context.args.Has("-o") && lands_in_folder(context.args.Value("-o"))) return kFileError;
  row.run(context.document, context.view, ui);
  if (ui.refused) return kUsageError;
  if (ui.failed) return kFileError;
  // A command that opens a file in the desktop program: the survey it opened to -o.
  if (row.export_format) {
    const WrittenFile written =
        FindExportFormat(row.export_format)->write(context.document.survey(), {});
    ui.saved_files.emplace(ui.saved_files.begin(), context.args.Value("-o"), written.bytes);
    ui.options_answered.insert("-o");
  }
  // A command that stopped before the file of -o, without a word, has written nothing.
  if (context.args.Has("-o") && ui.options_answered.count("-o") == 0) {
    ui.ShowMessage(ArgumentText(context.args.Value("-o")) + ": 何も書き出しませんでした。");
    return kFileError;
  }
  std::vector<std::string> inputs = ui.opened_files;
  if (!row.batch_operand) inputs.push_back(context.args.survey_path);
  std::vector<OutputFile> files;
  for (const auto& [path, bytes] : ui.saved_files) {
    if (lands_in_folder(path)) return kFileError;
    for (const std::string& input : inputs) {
      if (path != "-" && IsSameFile(path, input)) {
        ui.ShowMessage(ArgumentText(path) + ": 読み込むファイルには書き込めません。");
        return kFileError;
      }
    }
    for (const OutputFile& other : files) {
      if (path != "-" && (path == other.path || IsSameFile(path, other.path))) {
        throw UsageError{"two outputs name '" + ArgumentText(path) + "'"};
      }
    }
    files.push_back({path, bytes});
  }
  std::string message;
  if (!WriteOutputFiles(files, message)) {
    ui.ShowMessage(message);
    return kFileError;
  }
  return kOk;
}

}  // namespace kawax::cli
