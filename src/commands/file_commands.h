#pragma once
// Commands of the file menu that read and write the exchange files. Each takes the
// document, the view state and the user interface, as every menu command does.
#include <functional>
#include <optional>
#include <string>

#include "session/user_interface.h"
#include "session/view_state.h"
#include "formats/hecras_geometry.h"
#include "formats/section_files.h"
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

// Asks for the name of an export file under `title` (every file shown; asks before
// replacing or creating one) and writes it with `save` under the wait cursor. What
// `save` reports on failure is shown. Cancelling the dialog writes nothing.
void ChooseAndSaveExportFile(
    UserInterface& ui, const char* title, const std::string& filter,
    const std::function<bool(const std::string& path, std::string& message)>& save);
// The same with the file's bytes made already, saved through the user interface:
// the batch tool writes them to the file of `batch_option` after the command.
void SaveExportFile(UserInterface& ui, const char* title, const std::string& filter,
                    const std::string& bytes, const char* batch_option);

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

// "断面ファイル群を開く": asks for per-section files (all the *.csv of a folder, or
// those chosen) and reads them as one survey in KP order in place of the open one.
// Files that cannot be read and KPs held by several sections are listed in the
// result window, where OK takes the survey of the other files and Cancel keeps the
// open survey; with no such problem the survey is taken at once.
void OpenSectionFiles(Document& document, ViewState& view, UserInterface& ui);

// "断面ファイル群に保存": asks for a folder and a name pattern and writes one file
// per section into it (SaveSectionFolder); lists files it would replace (OK goes
// on), and the reason when nothing could be written.
void SaveSectionFiles(Document& document, ViewState& view, UserInterface& ui);

// Writes one file per section into `folder`, section s as `names[s - 1]`, all or
// none (FolderWrite of base/folder.h): false with `error` (cp932, naming the file
// or folder) and `folder` as it was.
bool SaveSectionFolder(const Survey& survey, const std::string& folder,
                       const std::vector<std::string>& names, std::string& error);

// Reads the files at `paths` as ReadSectionFiles does, for OpenSectionFiles and the
// batch tool; files that cannot be opened go into the report's failures. Messages
// name each file by its name alone with `names_only`, else by its path.
void ReadSectionFilePaths(const std::vector<std::string>& paths, bool names_only, Survey& survey,
                          SectionFilesReport& report);

// "HEC-RAS ジオメトリ保存": asks for the supplementary data (the roughness; Cancel
// writes 0.03) and the distance-stake coordinates (Cancel writes no cut lines),
// shows what the geometry leaves out and the sections thinned to 500 points, and
// saves the geometry file (WriteHecRasGeometry).
void ExportHecRasGeometry(Document& document, ViewState& view, UserInterface& ui);

// "HEC-RAS ジオメトリを開く": reads one reach of a geometry file as a survey (the
// form's reach, the river stations' unit and the KP offset) in place of the open
// one after the user saw what was skipped, then offers to save its roughness as
// supplementary data and its cut lines as distance-stake coordinates.
void ImportHecRasGeometry(Document& document, ViewState& view, UserInterface& ui);

// The names the geometry gives where the survey's own header texts give none, and
// its title, as a form (the batch tool's --river, --reach, --title).
RequestForm HecRasExportForm();
// The form's names into `options`; false with the message (cp932) naming the field
// it cannot take.
bool ReadHecRasExportForm(const RequestForm& form, HecRasExportOptions& options,
                          std::string& message);

// How a geometry is read as a survey: the reach, the unit of the river stations
// and the KP offset, as a form (the batch tool's --reach, --rs-unit, --kp-offset).
RequestForm HecRasImportForm();
// The form's texts as options; nullopt with the message (cp932) naming the field
// it cannot take.
std::optional<HecRasImportOptions> ReadHecRasImportForm(const RequestForm& form,
                                                        std::string& message);

// The legend-50 setting that the DB export runs before it writes, so that every
// section written carries its computation-range limits. Runs only while that
// command is enabled; its result window decides whether the insertions are kept.
void SetLegend50BeforeDbExport(Document& document, ViewState& view, UserInterface& ui);

}  // namespace kawax
