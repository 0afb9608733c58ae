#pragma once
// Commands of the file menu that read and write the exchange files. Each takes the
// document, the view state and the user interface, as every menu command does.
#include "session/user_interface.h"
#include "session/view_state.h"
#include "model/document.h"

namespace kawax {

// "DB様式ファイル開く": asks for a DB format file and imports it in place of the
// survey. A file that cannot be read is reported (file and line) and the open
// survey stays as it was.
void DbImport(Document& document, ViewState& view, UserInterface& ui);

// "DB様式ファイル保存": runs the legend-50 setting, reads a supplementary data file
// and writes the survey as a DB format file. Cancelling either dialog writes nothing.
void DbExport(Document& document, ViewState& view, UserInterface& ui);

// "縦断成果ファイル保存": writes the longitudinal result file.
void LongitudinalSave(Document& document, ViewState& view, UserInterface& ui);

// 入力データダンプ (32791): the header values of every slot in the result window.
void ShowInputDataDump(Document& document, ViewState& view, UserInterface& ui);

// What follows a successful DB import: the survey has no native file name (the
// title reads "無題", and overwriting save stays disabled until Save As), section 1
// is current and analysed, every command is enabled but save and undo.
void FinishDbImport(Document& document, ViewState& view, UserInterface& ui);

// "重ね合わせ断面開く": asks for a native survey file of another year and overlays
// its section of the current section's KP (at most nine overlays). A file without
// that KP, or one that cannot be read, is reported and adds nothing.
void OverlayOpen(Document& document, ViewState& view, UserInterface& ui);

// The legend-50 setting that the DB export runs before it writes, so that every
// section written carries its computation-range limits. Runs only while that
// command is enabled; its result window decides whether the insertions are kept.
void SetLegend50BeforeDbExport(Document& document, ViewState& view, UserInterface& ui);

}  // namespace kawax
