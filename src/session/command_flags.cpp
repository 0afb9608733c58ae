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

bool CommandFlags::IsEnabled(int id) const {
  using namespace command;
  switch (id) {
    case kUndo: return Get(Flag::kUndo);
    case kRemoveDuplicates: return Get(Flag::kDuplicates);
    case kConvert33To3: return Get(Flag::kConvert33);
    case kConvert42To24: return Get(Flag::kConvert42);
    case kConvert52To25: return Get(Flag::kConvert52);
    case kAddLegend2: return Get(Flag::kLegend2);
    case kSetLegend50: return Get(Flag::kLegend50);
    case kConvert50To0: return Get(Flag::kConvert50);
    case kSetLegend48: return Get(Flag::kLegend48);
    case kConsistencyCheck: return Get(Flag::kCheck);
    case kConvert60To0: return Get(Flag::kConvert60);
    case kSave: return Get(Flag::kSave);
    case kSaveAs: return Get(Flag::kSaveAs);
    case kDbSave: return Get(Flag::kDbSave);
    case kLongitudinalSave: return Get(Flag::kLongitudinalSave);
    case kPrint: return Get(Flag::kPrint);
    case kPrintPreview: return Get(Flag::kPreview);
    case kDeepestBed: return Get(Flag::kDeepestBed);
    case kLeveeHeight: return Get(Flag::kLevee);
    case kInlandHeight: return Get(Flag::kInland);
    case kLeveeToeHeight: return Get(Flag::kLeveeToe);
    case kStakeHeight: return Get(Flag::kStake);
    case kAverageBed: return Get(Flag::kAverageBed);
    case kFlowArea: return Get(Flag::kArea);
    case kRiverWidth: return Get(Flag::kWidth);
    case kOverlayOpen: return Get(Flag::kOverlay);
    case kUniformFlow: return Get(Flag::kUniform);
    case kDivisionData: return Get(Flag::kDivision);
    case kSectionFilesSave: return Get(Flag::kSectionFilesSave);
    case kNonUniformFlow:
    case kQuasi2d: return Get(Flag::kNonUniform);
    case kScreenLh:
    case kForm22:
    case kDisplayScale: return Get(Flag::kScreen);
    case kProfile: return Get(Flag::kProfile);
    // Needs a survey, as the longitudinal outputs do.
    case kSurveyComparison: return Get(Flag::kDeepestBed);
    default: return true;
  }
}

}  // namespace kawax
