/*
 * Maps menu command ids to the core functions that carry them out, each taking the document, the
 * view state and the user interface. The table is a function-local static, so it is built once on
 * the first call with thread-safe initialisation, and every later call returns the same map.
 * Entries are grouped as the menus are: file, view and edit, then the tool checks, legend
 * conversions, numeric outputs, hydraulics and survey comparison.
 */
#include "app/command_handlers.h"

#include "commands/edit_commands.h"
#include "session/command_flags.h"
#include "session/display_scale.h"
#include "session/undo.h"
#include "session/user_interface.h"
#include "commands/compare_command.h"
#include "commands/flow_commands.h"
#include "commands/file_commands.h"
#include "model/document.h"
#include "commands/output_commands.h"

namespace kawax::app {

const std::map<int, CoreCommand>& CoreCommands() {
  using namespace command;
  // Each id should appear once: std::map built from a list keeps the first entry for a repeated
  // key and drops the later ones.
  static const std::map<int, CoreCommand> table = {
      // ﾌｧｲﾙ
      {kOverlayOpen, &OverlayOpen},
      {kDbOpen, &DbImport},
      {kDbSave, &DbExport},
      {kSectionFilesOpen, &OpenSectionFiles},
      {kSectionFilesSave, &SaveSectionFiles},
      {kLongitudinalSave, &LongitudinalSave},
      {kInputDataDump, &ShowInputDataDump},
      // 表示, 編集
      {kDisplayScale, &DisplayScaleSettings},
      {kUndo, &Undo},
      // ツール: checks and conversions
      {kSetLegend48, &SetLegend48},
      {kConsistencyCheck, &ConsistencyCheck},
      {kRemoveDuplicates, &RemoveDuplicates},
      {kAddLegend2, &AddLegend2},
      {kSetLegend50, &SetLegend50},
      {kConvert50To0, &ConvertLegend50To0},
      {kConvert60To0, &ConvertLegend60To0},
      {kConvert33To3, &ConvertLegend33To3},
      {kConvert42To24, &ConvertLegend42To24},
      {kConvert52To25, &ConvertLegend52To25},
      // ツール: outputs
      {kScreenLh, &ScreenLhData},
      {kDivisionData, &DivisionSectionData},
      {kAverageBed, &AverageBedHeight},
      {kDeepestBed, &DeepestBedHeight},
      {kFlowArea, &FlowArea},
      {kRiverWidth, &RiverWidth},
      {kLeveeHeight, &LeveeHeight},
      {kInlandHeight, &InlandHeight},
      {kLeveeToeHeight, &LeveeToeHeight},
      {kStakeHeight, &StakeHeight},
      {kForm22, &Form22Report},
      // ツール: hydraulics
      {kUniformFlow, &UniformFlow},
      {kNonUniformFlow, &NonUniformFlow},
      {kQuasi2d, &QuasiTwoDimensionalFlow},
      // ツール: comparison with other years
      {kSurveyComparison, &SurveyComparisonCommand},
  };
  // A lookup for an id not listed returns end(), so a caller must check before calling through the
  // pointer.
  return table;
}

}  // namespace kawax::app
