/*
 * Builds the batch command table once from the shared command registry, keeping only the rows that
 * have a batch name. The same code then dispatches a chosen command according to its row's run
 * kind. A row whose export format or own runner cannot be found stops the program while the table
 * is being built. A command's options are its request form's fields followed by the row's own
 * batch options.
 */
#include "cli/command_table.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "formats/export_formats.h"
#include <map>
#include <string_view>

namespace kawax::cli {
namespace {

// The batch tool's own runners, by batch name.
const std::map<std::string_view, OwnRunner>& OwnRunners() {
  // The keys must match the batch_name of every row whose run kind is kOwn, or table construction
  // aborts.
  static const std::map<std::string_view, OwnRunner> runners = {
      {"render", RunRender},
      {"print", RunPrint},
      {"export-geojson", RunExportGeoJson},
      {"profile", RunProfile},
  };
  return runners;
}

std::vector<BatchCommand> MakeCommands() {
  std::vector<BatchCommand> commands;
  for (const CommandRow& row : CommandRegistry()) {
    if (!row.batch_name) continue;
    // A row counts as exporting either through its run kind or by naming an export format.
    const bool exports = row.batch_run == BatchRun::kExport || row.export_format;
    if (exports && !FindExportFormat(row.export_format)) {
      std::fprintf(stderr, "kawax-cli: no export format for '%s'\n", row.batch_name);
      std::abort();
    }
    OwnRunner own = nullptr;
    if (row.batch_run == BatchRun::kOwn) {
      const auto it = OwnRunners().find(row.batch_name);
      if (it == OwnRunners().end()) {
        // A registry row the batch tool cannot run is a fault of the build.
        std::fprintf(stderr, "kawax-cli: no runner for '%s'\n", row.batch_name);
        std::abort();
      }
      own = it->second;
    }
    std::vector<BatchOption> options;
    if (row.form) {
      // The form lives as long as the table: its texts are the options' names.
      static std::deque<RequestForm> forms;
      const RequestForm& form = forms.emplace_back(row.form());
      for (const FormField& f : form.fields) {
        // A flag field takes no value, which a null value name marks.
        options.push_back({f.option.c_str(),
                           f.kind == FieldKind::kFlag ? nullptr : f.value_name.c_str(), f.required,
                           false, f.help.c_str()});
      }
    }
    options.insert(options.end(), row.batch_options.begin(), row.batch_options.end());
    commands.push_back({row.batch_name, row.name, &row, own, std::move(options), row.batch_help,
                        row.batch_operand});
  }
  return commands;
}

}  // namespace

const std::vector<BatchCommand>& Commands() {
  // The table is built on first use, so any abort from MakeCommands happens at that call.
  static const std::vector<BatchCommand> commands = MakeCommands();
  return commands;
}

const BatchCommand* FindCommand(const std::string& name) {
  // A linear search by batch name; an unknown name gives nullptr.
  for (const auto& c : Commands()) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

int RunCommand(Context& context, const BatchCommand& command) {
  switch (command.row->batch_run) {
    case BatchRun::kBulk: return RunBulkCommand(context, command.row->run);
    case BatchRun::kTable: return RunTableCommand(context, command.row->run);
    case BatchRun::kWaterLevelTable: return RunWaterLevelCommand(context, command.row->run);
    case BatchRun::kResult: return RunResultCommand(context, command.row->run);
    case BatchRun::kExport:
      if (command.row->before_export) {
        // before_export runs first, and its result window is answered OK.
        context.ui.accept_results = true;  // OK in the result window of that step
        command.row->before_export(context.document, context.view, context.ui);
      }
      // Table construction aborted for any exporting row without a known format, so this lookup
      // finds one for every row in the table.
      return RunExport(context, *FindExportFormat(command.row->export_format));
    case BatchRun::kCommand: return RunDesktopCommand(context, *command.row);
    case BatchRun::kOwn: return command.own(context);
    // kNone, and any value that leaves the switch, ends in NotAvailable.
    case BatchRun::kNone: break;
  }
  return NotAvailable(context);
}

}  // namespace kawax::cli
