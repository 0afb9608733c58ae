// HEC-RAS ジオメトリ保存 and HEC-RAS ジオメトリを開く: the survey handed to the
// one-dimensional river model, and a model's geometry opened as a survey.
#include <algorithm>
#include <iterator>

#include "base/file_bytes.h"
#include "base/printf.h"
#include "base/typed_number.h"
#include "commands/command_result.h"
#include "commands/file_commands.h"
#include "commands/supplementary_dialog.h"
#include "formats/hecras_geometry.h"
#include "formats/stake_file.h"
#include "formats/supplementary.h"
#include "model/survey_extras.h"

namespace kawax {
namespace {

// The geometry files' dialogs: HEC-RAS numbers them .g01 to .g99. (The "?" are
// escaped so that no "??)" reads as a trigraph.)
constexpr const char* kHecRasFilter = "HEC-RAS ジオメトリ(*.g\?\?)|*.g\?\?|全て(*.*)|*.*||";

// Asks for a distance-stake coordinate file; Cancel goes on without one. False
// when the chosen file could not be read (reported).
bool AskStakes(UserInterface& ui, StakeFile& stakes, bool& given) {
  FileDialogRequest dialog;
  dialog.title = "距離標座標ファイルを選択してください（座標なしで続けるにはキャンセル）";
  dialog.filter = "距離標座標(*.csv)|*.csv|全て(*.*)|*.*||";
  dialog.must_exist = true;
  dialog.batch_option = "--stakes";
  given = false;
  const auto path = ui.ChooseOpenFile(dialog);
  if (!path) return true;
  std::string bytes, message;
  if (!ReadFileBytes(*path, bytes, message)) {
    ui.ShowFailure(message);
    return false;
  }
  ReadError error;
  if (!ReadStakeFile(bytes, stakes, error)) {
    ui.ShowFailure(DescribeReadError(*path, error));
    return false;
  }
  given = true;
  return true;
}

// The river stations' units: the batch tool's word, and km per station.
struct StationUnit {
  const char* word;
  double km_per_station;
};
constexpr StationUnit kStationUnits[] = {{"km", 1.0}, {"m", 0.001}};

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace

RequestForm HecRasExportForm() {
  RequestForm form;
  form.id = "hecras-export";
  form.title = "HEC-RAS ジオメトリ保存";
  form.fields = {
      TypedField("--river", "河川名（River。断面に水系名がないとき）", FieldKind::kText, "NAME",
                 "river name when the survey's water-system field is empty (default River)",
                 "River"),
      TypedField("--reach", "区間名（Reach。断面に河川名がないとき）", FieldKind::kText, "NAME",
                 "reach name when the survey's river-name field is empty (default Reach)", "Reach"),
      TypedField("--title", "ジオメトリの表題（空欄：河川名と区間名）", FieldKind::kText, "TEXT",
                 "geometry title (default river and reach)", ""),
  };
  return form;
}

bool ReadHecRasExportForm(const RequestForm& form, HecRasExportOptions& options,
                          std::string& message) {
  // HEC-RAS separates the river from the reach with a comma.
  const auto name = [&](const char* option, const char* what, std::string& out) {
    out = TrimmedText(form.Text(option));
    if (!out.empty() && out.find(',') == std::string::npos) return true;
    message = std::string(what) + "にはカンマを含まない名前を入力して下さい";
    return false;
  };
  if (!name("--river", "河川名", options.river) || !name("--reach", "区間名", options.reach)) {
    return false;
  }
  options.title = TrimmedText(form.Text("--title"));
  return true;
}

void ExportHecRasGeometry(Document& document, ViewState& /*view*/, UserInterface& ui) {
  const Survey& survey = document.survey();
  // The roughness from the supplementary data; without it every section is 0.03.
  SupplementaryData supplementary;
  const SupplementaryResult read = AskAndReadSupplementaryData(survey, ui, supplementary);
  if (read == SupplementaryResult::kFailed) return;
  StakeFile stakes;
  bool with_stakes = false;
  if (!AskStakes(ui, stakes, with_stakes)) return;

  HecRasExportOptions options;
  RequestForm form = HecRasExportForm();
  const auto named = AskRequest(ui, form, [&](const RequestForm& f, std::string& message) {
    return ReadHecRasExportForm(f, options, message) ? std::optional<bool>(true) : std::nullopt;
  });
  if (!named) return;
  if (read == SupplementaryResult::kRead) options.supplementary = &supplementary;
  if (with_stakes) options.stakes = &stakes;
  HecRasExport result;
  {
    WaitCursor wait(ui);
    result = WriteHecRasGeometry(survey, options);
  }
  if (!result.error.empty()) {
    ui.ShowFailure("HEC-RAS のジオメトリを作れません。\r\n" + result.error);
    return;
  }
  // What the file leaves out or changes, before it is saved.
  std::string report = Lines(result.warnings);
  if (!result.reduced.empty()) {
    report += Format("\r\nHEC-RAS の %d 点の上限を超える断面の測点を減らしました：\r\n",
                     kHecRasMaxPoints) +
              result.ReductionText();
  }
  if (!report.empty() &&
      !ui.ShowResult(report, "\r\nよろしければ OK を押して保存先を選んでください。\r\n")) {
    return;
  }
  SaveExportFile(ui, "HEC-RAS ジオメトリ保存", kHecRasFilter, result.bytes, "-o");
}

RequestForm HecRasImportForm() {
  RequestForm form;
  form.id = "hecras-import";
  form.title = "HEC-RAS ジオメトリを開く";
  FormField unit = TypedField("--rs-unit", "測点名（River Station）の単位", FieldKind::kChoice,
                              "km|m", "unit of the river stations (default km)", "km");
  unit.choices = {{"km", "km"}, {"m", "m"}};
  form.fields = {
      TypedField("--reach", "読み込む区間（River,Reach 又は Reach。空欄：最初の区間）",
                 FieldKind::kText, "NAME",
                 "the reach to read, as RIVER,REACH or the reach name (default the first)", ""),
      unit,
      TypedField("--kp-offset", "距離標に加える値 (km)", FieldKind::kNumber, "KM",
                 "added to every KP (default 0)", "0"),
  };
  return form;
}

std::optional<HecRasImportOptions> ReadHecRasImportForm(const RequestForm& form,
                                                        std::string& message) {
  HecRasImportOptions options;
  options.reach = TrimmedText(form.Text("--reach"));
  const std::string& unit = form.Text("--rs-unit");
  const auto* found = std::find_if(std::begin(kStationUnits), std::end(kStationUnits),
                                   [&](const StationUnit& u) { return unit == u.word; });
  if (found == std::end(kStationUnits)) {
    message = "測点名（River Station）の単位は km 又は m です";
    return std::nullopt;
  }
  options.km_per_station = found->km_per_station;
  const std::string offset = TrimmedText(form.Text("--kp-offset"));
  if (!offset.empty() && ReadTypedNumber(offset, options.kp_offset) != TypedNumber::kNumber) {
    message = "距離標に加える値 (km) には数値を入力して下さい";
    return std::nullopt;
  }
  return options;
}

void ImportHecRasGeometry(Document& document, ViewState& view, UserInterface& ui) {
  FileDialogRequest dialog;
  dialog.title = "HEC-RAS ジオメトリを開く";
  dialog.filter = kHecRasFilter;
  dialog.must_exist = true;
  dialog.batch_option = "GEOMETRY";  // the batch command's operand
  const auto path = ui.ChooseOpenFile(dialog);
  if (!path) return;
  RequestForm form = HecRasImportForm();
  const auto options = AskRequest(ui, form, ReadHecRasImportForm);
  if (!options) return;

  std::string bytes, message;
  if (!ReadFileBytes(*path, bytes, message)) {
    ui.ShowFailure(message);
    return;
  }
  HecRasImport result;
  ReadError error;
  bool read = false;
  {
    WaitCursor wait(ui);
    read = ReadHecRasGeometry(bytes, *options, document.scratch(), result, error);
  }
  if (!read) {
    ui.ShowFailure(DescribeReadError(*path, error));
    return;
  }
  // What was read and what was not, before the open survey is replaced.
  const Survey& survey = document.scratch();
  bool rough = false;
  for (int s = 1; s <= survey.section_count; ++s) {
    rough = rough || !IsUnset(result.roughness[static_cast<size_t>(s)]);
  }
  const bool cut_lines = !result.stakes.stakes.empty();
  std::string report =
      "区間 " + result.reach + Format(" の %d 断面を読みました。", survey.section_count) +
      Format("測点名（River Station）は %s の距離標として読んでいます。",
             options->km_per_station == 1.0 ? "km" : "m") +
      (options->kp_offset != 0 ? Format("距離標に %.3f km を加えています。", options->kp_offset)
                               : std::string()) +
      "\r\n" + Lines(result.warnings);
  // The files offered after the survey, or why one is not.
  if (!rough) report += "粗度係数のある断面がないため、補完データファイルは作りません。\r\n";
  if (!cut_lines) {
    report += "切断線（XS GIS Cut Line）のある断面がないため、距離標座標ファイルは作りません。\r\n";
  }
  if (!ui.ShowResult(report)) return;
  document.CommitScratch();
  document.path.clear();
  document.modified = false;
  ShowLoadedSurvey(document, view, ui, LoadKind::kSectionFiles);

  // The roughness and the stakes have files of their own, which the commands that
  // use them ask for.
  if (rough) {
    SaveExportFile(
        ui, "粗度係数を補完データファイルに保存", "csv(*.csv)|*.csv|全て(*.*)|*.*||",
        WriteSupplementaryRoughness(document.survey(), result.roughness, "HEC-RAS," + result.reach),
        "--supp-out");
  }
  if (cut_lines) {
    SaveExportFile(ui, "切断線を距離標座標ファイルに保存",
                   "距離標座標(*.csv)|*.csv|全て(*.*)|*.*||", WriteStakeFile(result.stakes),
                   "--stakes-out");
  }
}

}  // namespace kawax
