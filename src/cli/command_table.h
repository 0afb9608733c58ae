#pragma once
// The batch tool's commands: the rows of the command registry that have a batch
// name, each run by a runner that fits how it runs (a check-group command, a table,
// a table with water levels) or by a runner of its own.
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "commands/command_registry.h"
#include "formats/export_formats.h"
#include "view/plot_module.h"

namespace kawax::cli {

using OwnRunner = int (*)(Context&);

struct BatchCommand {
  const char* name;
  const char* menu_item;  // the desktop program's menu item (cp932); "" for none
  const CommandRow* row;
  OwnRunner own;                     // the runner of a BatchRun::kOwn command
  std::vector<BatchOption> options;  // the form's fields first, then the row's own
  const char* help;
  // What the command line names after the options. nullptr: a survey, which is read
  // before the command runs; otherwise its name in the help ("DIR"), and the
  // command reads it itself.
  const char* operand = nullptr;
};

const std::vector<BatchCommand>& Commands();
const BatchCommand* FindCommand(const std::string& name);

// Runs `command` on the loaded survey; returns the exit status.
int RunCommand(Context& context, const BatchCommand& command);

// The runners by how a command runs.
// check_cli.cpp: the result list; --save answers OK and writes the survey.
int RunBulkCommand(Context& context, CommandFunction command);
// output_cli.cpp: the result window's text.
int RunTableCommand(Context& context, CommandFunction command);
int RunWaterLevelCommand(Context& context, CommandFunction command);
// The command with its dialogs answered from the options, then its result window:
// the text to -o, the note to standard error, each chart to its option.
int RunResultCommand(Context& context, CommandFunction command);
// The command with its dialogs answered from the options and its questions OK;
// exit 2 when it refused what the options said, 1 after a failure it showed.
// A row with an export format writes the survey the command opened to -o.
int RunDesktopCommand(Context& context, const CommandRow& row);

// The runners of their own, grouped by the file that implements them.
// geo_cli.cpp
int RunExportGeoJson(Context&);
// Reads --stakes; false with the message shown (file and line), also when no
// section of the survey has coordinates in it.
bool LoadStakes(Context& context, StakeFile& stakes);
// Writes the survey in `format` to -o, reading --supp or --stakes as the format
// needs them; warnings go to standard error. Returns the exit status.
int RunExport(Context& context, const ExportFormat& format);
// hecras_cli.cpp
// Writes a file a command produces to -o: "-" is standard output (the bytes
// unchanged), any other path is saved safely. Returns the exit status.
int WriteOutputBytes(Context& context, const std::string& bytes);
// view_cli.cpp
int RunRender(Context&);
int RunPrint(Context&);

// chart_cli.cpp
int RunProfile(Context&);
// Refuses `option` (a chart file name) unless it ends in .png, .svg or .pdf.
void CheckChartFileName(const Args& args, const std::string& option);
// Loads the drawing module (view/plot_module.h) for a command that draws: kOk with
// `plot` set, or the exit code with the message shown (the module is missing, or
// the batch tool is built without it).
int LoadPlotModule(Context& context, const view::PlotFunctions*& plot);
// Draws `chart` into `path` at --size (or the default size); kOk or kFileError.
int WriteChart(Context& context, const chart::Chart& chart, const std::string& path);

// Writes a result text as WriteResultText does and each chart whose option (a
// file name) is given: the charts are drawn first, and then everything is written
// or nothing (WriteOutputFiles). A null chart is skipped. Returns the exit status.
struct ChartOutput {
  const char* option;  // "--chart"
  const chart::Chart* chart;
  // The file to write; nullptr: the option's value (an option given several
  // times names its files itself).
  const char* path = nullptr;
};
// `files` are written with them, all or none.
int WriteResultTextWithCharts(Context& context, const std::string& text,
                              const std::vector<ChartOutput>& charts,
                              std::vector<OutputFile> files = {});

// Reads the survey named on the command line (native, or DB format with --db)
// into the document and sets up the view as the desktop program does after a
// load. Returns kOk or kFileError (the message is on standard error).
int LoadSurvey(Context& context);

// overlay_cli.cpp: loads the --overlay files for section `section` as the overlay
// command does, one after another (messages on standard error). Returns kOk, or
// kFileError when a file could not be read; more than nine files is a usage error.
int LoadOverlaysForCli(Context& context, int section);

// For commands that are not built yet.
int NotAvailable(Context& context);

}  // namespace kawax::cli
