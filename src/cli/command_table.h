#pragma once
// The batch tool's commands: one row per command, with its options and the
// function that runs it.
#include <string>
#include <vector>

#include "cli/cli_context.h"

namespace kawax::cli {

struct OptionSpec {
  const char* name;       // "--section"
  const char* value;      // name of the value in the help ("N"); nullptr for a flag
  bool required;
  bool repeatable;
  const char* help;
};

using RunFunction = int (*)(Context&);

struct CommandSpec {
  const char* name;
  const char* menu_item;  // the desktop program's menu item (cp932)
  RunFunction run;
  std::vector<OptionSpec> options;
  const char* help;
  // What the command line names after the options. nullptr: a survey, which is read
  // before the command runs; otherwise its name in the help ("DIR"), and the
  // command reads it itself.
  const char* operand = nullptr;
};

const std::vector<CommandSpec>& Commands();
const CommandSpec* FindCommand(const std::string& name);

// The commands, grouped by the file that implements them.
// file_cli.cpp
int RunDump(Context&);
int RunAnalyse(Context&);
int RunSave(Context&);
int RunExportDb(Context&);
int RunLongitudinal(Context&);
// check_cli.cpp
int RunCheck(Context&);
int RunDedupe(Context&);
int RunConv33(Context&);
int RunConv42(Context&);
int RunConv52(Context&);
int RunConv50(Context&);
int RunConv60(Context&);
int RunSet48(Context&);
int RunSet50(Context&);
int RunAdd2(Context&);
// output_cli.cpp
int RunDeepest(Context&);
int RunLevee(Context&);
int RunInland(Context&);
int RunLeveeToe(Context&);
int RunStake(Context&);
int RunAvgBed(Context&);
int RunArea(Context&);
int RunWidth(Context&);
int RunForm22(Context&);
int RunDivision(Context&);
// hydraulics_cli.cpp
int RunUniform(Context&);
int RunNonUniform(Context&);
int RunQuasi2d(Context&);
// section_files_cli.cpp
int RunImportFolder(Context&);
int RunExportFolder(Context&);
// geo_cli.cpp
int RunExportGeoJson(Context&);
int RunExportRiv(Context&);
// Writes a file a command produces to -o: "-" is standard output (the bytes
// unchanged), any other path is saved safely. Returns the exit status.
int WriteOutputBytes(Context& context, const std::string& bytes);
// view_cli.cpp
int RunScreenLh(Context&);
int RunRender(Context&);
int RunPrint(Context&);

// chart_cli.cpp
int RunProfile(Context&);
// compare_cli.cpp
int RunCompare(Context&);
// Refuses `option` (a chart file name) unless it ends in .png, .svg or .pdf.
void CheckChartFileName(const Args& args, const std::string& option);
// Draws `chart` into `path` at --size (or the default size); kOk or kFileError.
int WriteChart(Context& context, const chart::Chart& chart, const std::string& path);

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
