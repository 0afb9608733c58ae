#pragma once
// Command-enable flags: one byte per command or command group; a menu command is
// enabled exactly when its flag is 1. The commands without a flag (open, DB import,
// opening per-section files, input data dump, printer setup, exit, help, about) are
// always enabled.
#include <array>
#include <cstddef>
#include <cstdint>

namespace kawax {

// Command ids of the menus (the resource numbers the program has always used).
namespace command {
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
// Commands the program added later, numbered on from the last.
inline constexpr int kProfile = 32816;  // 表示 → 縦断図
inline constexpr int kSurveyComparison = 32820;  // ツール → 経年比較
}  // namespace command

enum class Flag : int {
  kUndo,
  // The check group: the commands that check, convert and insert legend codes.
  kDuplicates, kConvert33, kConvert42, kConvert52, kLegend2, kLegend50, kConvert50,
  kLegend48, kCheck, kConvert60,
  // Everything else that needs a survey.
  kSave, kSaveAs, kDbSave, kLongitudinalSave, kPrint, kPreview,
  kDeepestBed, kLevee, kInland, kLeveeToe, kStake, kAverageBed, kArea, kWidth,
  kOverlay, kUniform, kDivision, kNonUniform, kScreen, kSectionFilesSave,
  kProfile,
  kCount
};

class CommandFlags {
 public:
  // View created: every flag 0.
  CommandFlags() { flags_.fill(0); }

  void OnNativeLoad();              // every flag 1 but undo
  void OnDbImport();                // every flag 1 but save and undo
  // After a load that brought no section: only the save commands keep the state
  // the load gave them; nothing else has a section to work on.
  void OnEmptySurvey();
  void OnCheckCommand(Flag own);    // undo 1; check group 1 but the command's own
  void OnUndo();                    // undo 0; check group 1
  void OnPointEdit();               // undo 0; check group 1

  bool Get(Flag f) const { return flags_[static_cast<std::size_t>(f)] == 1; }
  void Set(Flag f, bool on) { flags_[static_cast<std::size_t>(f)] = on ? 1 : 0; }

  // Whether menu command `id` is enabled now.
  bool IsEnabled(int id) const;

 private:
  void SetCheckGroup(bool on);
  std::array<std::uint8_t, static_cast<std::size_t>(Flag::kCount)> flags_;
};

}  // namespace kawax
