#include "cli/command_table.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

namespace kawax::cli {
namespace {

// The batch tool's own runners, by batch name.
const std::map<std::string_view, OwnRunner>& OwnRunners() {
  static const std::map<std::string_view, OwnRunner> runners = {
      {"analyse", RunAnalyse},
      {"save", RunSave},
      {"screen-lh", RunScreenLh},
      {"uniform", RunUniform},
      {"nonuniform", RunNonUniform},
      {"quasi2d", RunQuasi2d},
      {"calibrate", RunCalibrate},
      {"export-db", RunExportDb},
      {"longitudinal", RunLongitudinal},
      {"render", RunRender},
      {"print", RunPrint},
      {"import-folder", RunImportFolder},
      {"export-folder", RunExportFolder},
      {"export-geojson", RunExportGeoJson},
      {"export-riv", RunExportRiv},
      {"profile", RunProfile},
      {"compare", RunCompare},
  };
  return runners;
}

std::vector<BatchCommand> MakeCommands() {
  std::vector<BatchCommand> commands;
  for (const CommandRow& row : CommandRegistry()) {
    if (!row.batch_name) continue;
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
    commands.push_back({row.batch_name, row.name, &row, own, row.batch_options, row.batch_help,
                        row.batch_operand});
  }
  return commands;
}

}  // namespace

const std::vector<BatchCommand>& Commands() {
  static const std::vector<BatchCommand> commands = MakeCommands();
  return commands;
}

const BatchCommand* FindCommand(const std::string& name) {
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
    case BatchRun::kOwn: return command.own(context);
    case BatchRun::kNone: break;
  }
  return NotAvailable(context);
}

}  // namespace kawax::cli
