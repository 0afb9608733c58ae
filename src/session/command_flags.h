#pragma once
// Command-enable flags: one byte per command or command group; a menu command is
// enabled exactly when its flag is 1. Which command has which flag is in the
// command registry (commands/command_registry.h); the commands without a flag
// (open, DB import, opening per-section files, input data dump, printer setup, exit,
// help, about) are always enabled.
#include <array>
#include <cstddef>
#include <cstdint>

namespace kawax {

// clang-format off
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
// clang-format on

class CommandFlags {
 public:
  // View created: every flag 0.
  CommandFlags() { flags_.fill(0); }

  void OnNativeLoad();  // every flag 1 but undo
  void OnDbImport();    // every flag 1 but save and undo
  // After a load that brought no section: only the save commands keep the state
  // the load gave them; nothing else has a section to work on.
  void OnEmptySurvey();
  void OnCheckCommand(Flag own);  // undo 1; check group 1 but the command's own
  void OnUndo();                  // undo 0; check group 1
  void OnPointEdit();             // undo 0; check group 1

  bool operator==(const CommandFlags&) const = default;
  bool Get(Flag f) const { return flags_[static_cast<std::size_t>(f)] == 1; }
  void Set(Flag f, bool on) { flags_[static_cast<std::size_t>(f)] = on ? 1 : 0; }

 private:
  void SetCheckGroup(bool on);
  std::array<std::uint8_t, static_cast<std::size_t>(Flag::kCount)> flags_;
};

}  // namespace kawax
