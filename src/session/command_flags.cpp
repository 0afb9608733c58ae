#include "session/command_flags.h"

namespace kawax {

void CommandFlags::SetCheckGroup(bool on) {
  for (int f = static_cast<int>(Flag::kDuplicates); f <= static_cast<int>(Flag::kConvert60); ++f) {
    flags_[static_cast<size_t>(f)] = on ? 1 : 0;
  }
}

void CommandFlags::OnNativeLoad() {
  flags_.fill(1);
  Set(Flag::kUndo, false);
}

void CommandFlags::OnDbImport() {
  flags_.fill(1);
  Set(Flag::kUndo, false);
  Set(Flag::kSave, false);  // the survey has no native file name yet
}

void CommandFlags::OnEmptySurvey() {
  const bool save = Get(Flag::kSave);
  const bool save_as = Get(Flag::kSaveAs);
  flags_.fill(0);
  Set(Flag::kSave, save);
  Set(Flag::kSaveAs, save_as);
}

void CommandFlags::OnCheckCommand(Flag own) {
  Set(Flag::kUndo, true);
  SetCheckGroup(true);
  Set(own, false);  // the same command cannot run twice without an edit, undo or load
}

void CommandFlags::OnUndo() {
  Set(Flag::kUndo, false);
  SetCheckGroup(true);
}

void CommandFlags::OnPointEdit() {
  Set(Flag::kUndo, false);
  SetCheckGroup(true);
}

}  // namespace kawax
