#pragma once
// Every command of the program, one row each: its menu id, the flag that enables
// it, the core function that runs it, and its name and options in the batch tool.
// The menus' enabled states, the desktop program's dispatch, the batch tool's
// command table and the tests' lists of commands all come from these rows; the Qt
// menu table adds only what is Qt's (placement, mnemonics, keys, prompts).
#include <optional>
#include <string_view>
#include <vector>

#include "session/command_flags.h"
#include "session/request_form.h"

namespace kawax {

class Document;
class UserInterface;
struct ViewState;

// Command ids of the menus (the resource numbers the program has always used).
namespace command {
inline constexpr int kNoMenu = 0;  // a command of the batch tool only
inline constexpr int kNew = 57600, kOpen = 57601, kSave = 57603, kSaveAs = 57604;
inline constexpr int kPrintSetup = 57606, kPrint = 57607, kPrintPreview = 57609;
inline constexpr int kRecentFile = 57616, kUndo = 57643, kAbout = 57664, kExit = 57665;
inline constexpr int kHelp = 57667;
inline constexpr int kDbOpen = 32771, kDbSave = 32772, kRemoveDuplicates = 32774;
inline constexpr int kConvert33To3 = 32775, kConvert42To24 = 32776, kConvert52To25 = 32777;
inline constexpr int kSetLegend50 = 32779, kForm22 = 32783, kLongitudinalSave = 32785;
inline constexpr int kConsistencyCheck = 32787, kAddLegend2 = 32789, kInputDataDump = 32791;
inline constexpr int kConvert50To0 = 32793, kSetLegend48 = 32794, kAverageBed = 32795;
inline constexpr int kFlowArea = 32796, kRiverWidth = 32797, kLeveeHeight = 32798;
inline constexpr int kInlandHeight = 32799, kLeveeToeHeight = 32800, kDeepestBed = 32801;
inline constexpr int kStakeHeight = 32802, kScreenLh = 32803, kOverlayOpen = 32804;
inline constexpr int kUniformFlow = 32805, kNonUniformFlow = 32806, kQuasi2d = 32808;
inline constexpr int kConvert60To0 = 32810, kDivisionData = 32812, kDisplayScale = 32813;
inline constexpr int kSectionFilesOpen = 32814, kSectionFilesSave = 32815;
inline constexpr int kProfile = 32816;                          // 表示 → 縦断図
inline constexpr int kSurveyComparison = 32820;                 // ツール → 経年比較
inline constexpr int kHecRasSave = 32821, kHecRasOpen = 32822;  // ﾌｧｲﾙ → HEC-RAS ジオメトリ
inline constexpr int kCapacity = 32823;                         // ツール → 流下能力評価
inline constexpr int kRoughnessCalibration = 32824;  // ツール → 粗度係数の逆算
}  // namespace command

// The one signature of every command the core carries out.
using CommandFunction = void (*)(Document& document, ViewState& view, UserInterface& ui);

// How the batch tool runs a command.
enum class BatchRun {
  kNone,             // not in the batch tool
  kBulk,             // a check-group command: its list, then --save keeps the changes
  kTable,            // the text the command shows in the result window
  kWaterLevelTable,  // the same, with the water levels from --supp or --kp
  // The result window: its text to -o, its note to standard error, each chart to
  // the option the command names for it; the dialogs (a form too) are answered from
  // the options.
  kResult,
  // A file of the export format table (formats/export_formats.h) to -o, with
  // --supp or --stakes as the format needs them.
  kExport,
  // The command with its dialogs answered from the options and its questions
  // answered OK; it fails when it shows a failure (UserInterface::ShowFailure).
  kCommand,
  kOwn,  // a runner of the batch tool's own (by name)
};

// An option of a batch command.
struct BatchOption {
  const char* name;   // "--section"
  const char* value;  // name of the value in the help ("N"); nullptr for a flag
  bool required;
  bool repeatable;
  const char* help;
};

struct CommandRow {
  int id;                           // command::k...; command::kNoMenu for batch only
  std::optional<Flag> enable_flag;  // none: always enabled
  // The core function; nullptr for what the desktop program's shell does itself
  // (open, save, print, the recent files, exit, about) and for batch-only commands.
  CommandFunction run;
  const char* name;                  // the menu item without its mnemonic (cp932); "" for none
  const char* batch_name = nullptr;  // nullptr: not in the batch tool
  BatchRun batch_run = BatchRun::kNone;
  std::vector<BatchOption> batch_options = {};
  const char* batch_help = "";
  // What the batch command line names after the options. nullptr: a survey, which
  // is read before the command runs; otherwise its name in the help ("DIR"), and
  // the command reads it itself.
  const char* batch_operand = nullptr;
  // The command's form (session/request_form.h), when its dialog is one: its fields
  // are the batch command's options too, before `batch_options`.
  RequestForm (*form)() = nullptr;
  // The export format (formats/export_formats.h) of a BatchRun::kExport command, or
  // of the survey a BatchRun::kCommand command opens, which the batch tool writes.
  const char* export_format = nullptr;
  // What the desktop command does to the survey before it writes the file, the
  // batch tool too (with its result window answered OK); nullptr for nothing.
  CommandFunction before_export = nullptr;
};

// Every command; the batch commands in the order the batch tool lists them.
const std::vector<CommandRow>& CommandRegistry();

// The row of menu command `id`; nullptr for an id no menu has.
const CommandRow* FindCommand(int id);
// The row of batch command `name`; nullptr when the batch tool has no such command.
const CommandRow* FindBatchCommand(std::string_view name);

// Whether menu command `id` is enabled with `flags`: exactly when its flag is set,
// always when it has none.
bool IsCommandEnabled(const CommandFlags& flags, int id);

}  // namespace kawax
