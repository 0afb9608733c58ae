/*
 * Keeps one table of every command. Each row joins a command id, its enable flag, menu function
 * and menu item with its batch-tool name, how the batch tool runs it, its options and its help.
 * The table is built on the first call of CommandRegistry and kept for the life of the program, so
 * the row pointers that FindCommand and FindBatchCommand return stay valid. The menu looks rows up
 * by id and the batch tool by name, and IsCommandEnabled reads a row's flag against the current
 * command flags.
 */
#include "commands/command_registry.h"

#include "commands/capacity_command.h"
#include "commands/calibration_command.h"
#include "commands/compare_command.h"
#include "commands/edit_commands.h"
#include "commands/file_commands.h"
#include "commands/flow_commands.h"
#include "commands/output_commands.h"
#include "session/display_scale.h"
#include "session/undo.h"

namespace kawax {
namespace {

// Each option is given as name, value placeholder, two flags and help. kOutput and kOutputRequired
// differ only in the third field and the help. The same -o is thus optional for the table and
// result rows and has the third field true for the save, export and folder rows.
const BatchOption kOutput{"-o", "FILE", false, false,
                          "write the exact cp932 bytes to FILE (- for standard output)"};
const BatchOption kOutputRequired{"-o", "FILE", true, false,
                                  "the file to write (- for standard output)"};
// Paired with kOutput in bulk for the check, conversion and insertion rows.
const BatchOption kSaveOption{"--save", "FILE", false, false,
                              "keep the changes (OK) and write the survey to FILE"};
// Shared by analyse, screen-lh, uniform and render, each of which works on one section.
const BatchOption kSection{"--section", "N", true, false, "section number, counted from 1"};
// kSupp, kKp, kHigh and kLow make up the water-level option list together with kOutput; kSupp also
// appears in nonuniform and profile.
const BatchOption kSupp{"--supp", "FILE", false, false, "supplementary data file"};
// kKp and kStartKp share the name --kp but differ in the third field and help. Each row has its
// own option list, so no command carries both, and capacity writes a third --kp of its own.
const BatchOption kKp{"--kp", "KP", false, false, "KP typed instead of a supplementary file"};
const BatchOption kHigh{"--high", "Z", false, false, "planned high water level for --kp"};
const BatchOption kLow{"--low", "Z", false, false, "reference low water level for --kp"};
// Used by export-geojson and export-riv; export-hecras gives its own --stakes with the third field
// false.
const BatchOption kStakes{"--stakes", "FILE", true, false,
                          "distance-stake coordinates: KP, left X, Y, right X, Y per line"};
// Used by nonuniform and quasi2d; the other rows with a --chart write their own option with their
// own help.
const BatchOption kChart{"--chart", "FILE", false, false,
                         "also draw the computed profile into FILE.png, .svg or .pdf"};
// The fourth field is true here, as it is on --with, --offset and --hq, and on no other option
// shown.
const BatchOption kOverlay{"--overlay", "FILE", false, true, "overlay survey (at most 9)"};
// kStartKp, kStartLevel and kDischarge all have the third field true and open both flow rows'
// option lists; calibrate reuses kStartKp but gives its own --level and --q.
const BatchOption kStartKp{"--kp", "KP", true, false, "starting section's KP"};
const BatchOption kStartLevel{"--level", "H", true, false, "starting water level"};
const BatchOption kDischarge{"--q", "Q", true, false, "discharge (m3/s)"};

// Returns the rows in the listed order, and every lookup returns the first match. Rows after the
// help may carry further values. These include an argument placeholder such as "DIR" or
// "GEOMETRY", a form function, a name such as "native" or "db", and, on export-db,
// SetLegend50BeforeDbExport, in line with its help that legend 50 is set first. A null function
// leaves a row with its menu item and batch entry but nothing to call here. Several rows use the
// id kNoMenu with an empty menu item, and FindCommand never returns them.
std::vector<CommandRow> MakeRegistry() {
  using namespace command;
  using B = BatchRun;
  // The bulk rows take --save to keep their changes and -o for their output.
  const std::vector<BatchOption> bulk = {kSaveOption, kOutput};
  const std::vector<BatchOption> plain = {kOutput};
  // The water-level table rows take their levels from --supp, or from one KP given with --kp,
  // --high and --low, as those options' help describes.
  const std::vector<BatchOption> water = {kSupp, kKp, kHigh, kLow, kOutput};
  // id, enable flag, function, menu item; batch name, how it runs, options, help.
  // clang-format off
  return {
      // The batch commands, in the order the batch tool lists them.
      {kInputDataDump, {}, ShowInputDataDump, "入力データダンプ",
       "dump", B::kTable, plain, "list the header values of every slot"},
      {kNoMenu, {}, ShowSectionAnalysis, "",
       "analyse", B::kResult, {kSection, kOutput}, "section analysis of one section"},
      {kSaveAs, Flag::kSaveAs, nullptr, "名前を付けて保存",
       "save", B::kExport, {kOutputRequired}, "write the survey as a native file",
       nullptr, nullptr, "native"},
      {kConsistencyCheck, Flag::kCheck, ConsistencyCheck, "整合チェック＆修正",
       "check", B::kBulk, bulk, "check and correct header heights"},
      {kRemoveDuplicates, Flag::kDuplicates, RemoveDuplicates, "重複するデータを削除",
       "dedupe", B::kBulk, bulk, "remove duplicate points"},
      {kConvert33To3, Flag::kConvert33, ConvertLegend33To3, "凡例３３→　３ 変換",
       "conv33", B::kBulk, bulk, "convert legend 33 to 3"},
      {kConvert42To24, Flag::kConvert42, ConvertLegend42To24, "凡例４２→２４ 変換",
       "conv42", B::kBulk, bulk, "convert legend 42 to 24"},
      {kConvert52To25, Flag::kConvert52, ConvertLegend52To25, "凡例５２→２５ 変換",
       "conv52", B::kBulk, bulk, "convert legend 52 to 25"},
      {kConvert50To0, Flag::kConvert50, ConvertLegend50To0, "凡例５０→　０ 変換",
       "conv50", B::kBulk, bulk, "convert legend 50 to 0"},
      {kConvert60To0, Flag::kConvert60, ConvertLegend60To0, "凡例６０→　０ 変換",
       "conv60", B::kBulk, bulk, "convert division boundaries to 0"},
      {kSetLegend48, Flag::kLegend48, SetLegend48, "凡例４８ 設定",
       "set48", B::kBulk, bulk, "set the deepest bed (legend 48)"},
      {kSetLegend50, Flag::kLegend50, SetLegend50, "凡例５０ 設定",
       "set50", B::kBulk, bulk, "set the computation range limits (legend 50)"},
      {kAddLegend2, Flag::kLegend2, AddLegend2, "凡例　２ 追加",
       "add2", B::kBulk, bulk, "add stake feet (legend 2)"},
      {kDeepestBed, Flag::kDeepestBed, DeepestBedHeight, "最深河床高",
       "deepest", B::kTable, plain, "deepest bed height per section"},
      {kLeveeHeight, Flag::kLevee, LeveeHeight, "堤防高",
       "levee", B::kTable, plain, "levee height per section"},
      {kInlandHeight, Flag::kInland, InlandHeight, "堤内地盤高",
       "inland", B::kTable, plain, "inland height per section"},
      {kLeveeToeHeight, Flag::kLeveeToe, LeveeToeHeight, "堤防法尻高",
       "levee-toe", B::kTable, plain, "levee-toe height per section"},
      {kStakeHeight, Flag::kStake, StakeHeight, "杭高",
       "stake", B::kTable, plain, "stake height per section"},
      {kAverageBed, Flag::kAverageBed, AverageBedHeight, "平均河床高",
       "avg-bed", B::kWaterLevelTable, water, "average bed height at the water levels"},
      {kFlowArea, Flag::kArea, FlowArea, "河積",
       "area", B::kWaterLevelTable, water, "flow area at the water levels"},
      {kRiverWidth, Flag::kWidth, RiverWidth, "川幅",
       "width", B::kWaterLevelTable, water, "river width at the water levels"},
      {kForm22, Flag::kScreen, Form22Report, "帳票出力",
       "form22", B::kTable, plain, "form 2-2 report"},
      {kDivisionData, Flag::kDivision, DivisionSectionData, "分割断面データ",
       "division", B::kTable, plain, "division boundary parameters"},
      {kScreenLh, Flag::kScreen, ScreenLhData, "画面ＬＨデータ",
       "screen-lh", B::kResult, {kSection, kOverlay, kOutput},
       "the plotted section with its overlays"},
      {kUniformFlow, Flag::kUniform, UniformFlow, "等流計算",
       "uniform", B::kResult,
       {kSection,
        {"--slope", "D", true, false, "slope denominator (1000 for 1/1000)"},
        {"--n", "N", true, false, "roughness coefficient"},
        {"--level", "H", false, false, "water level"},
        {"--step", "DH", false, false, "water level step"},
        kOutput},
       "uniform flow of one section"},
      {kNonUniformFlow, Flag::kNonUniform, NonUniformFlow, "不等流計算",
       "nonuniform", B::kResult, {kStartKp, kStartLevel, kDischarge, kSupp, kOutput, kChart},
       "non-uniform flow (standard step); without --supp roughness 0.03"},
      {kQuasi2d, Flag::kNonUniform, QuasiTwoDimensionalFlow, "準二次元不等流計算",
       "quasi2d", B::kResult, {kStartKp, kStartLevel, kDischarge, kOutput, kChart},
       "quasi-two-dimensional non-uniform flow"},
      {kRoughnessCalibration, Flag::kNonUniform, RoughnessCalibrationCommand, "粗度係数の逆算",
       "calibrate", B::kResult,
       {{"--marks", "FILE", true, false,
         "flood marks file: a title line, then KP, left-bank level, right-bank level[, note]"},
        kStartKp, {"--level", "H", true, false, "level observed at the starting section"},
        {"--q", "Q", false, false, "the flood's discharge (m3/s), the same over the survey"},
        {"--q-file", "FILE", false, false,
         "the flood's discharge by KP range instead: lines 'from KP,to KP,discharge'"},
        {"--supp", "FILE", true, false, "supplementary data file (n where a reach has no mark)"},
        {"--reaches", "KP,KP,...", false, false,
         "KP bounds of the reaches, one n each (default: one reach over the survey)"},
        {"--n-range", "A:B", false, false, "bounds of n (default 0.010:0.100)"},
        {"--drop-outliers", "M", false, false,
         "leave out the marks more than M m from the profile and calibrate again"
         " (without it they are listed beyond 0.5 m)"},
        {"--method", "standard|quasi2d", false, false,
         "standard step (default), or the quasi-2D march calibrating the main channel's n"
         " (the floodplains keep the division boundaries' n)"},
        kOutput,
        {"--write-supp", "FILE", false, false,
         "write the supplementary data file with the calibrated n"},
        {"--chart", "FILE", false, false,
         "draw the profile, the marks and the residuals into FILE.png, .svg or .pdf"},
        {"--size", "WxH", false, false, "chart size in pixels (default 1200x600)"}},
       "Manning's n per reach back-calculated from flood marks"},
      {kDbSave, Flag::kDbSave, DbExport, "DB様式ファイル保存",
       "export-db", B::kExport,
       {{"--supp", "FILE", true, false, "supplementary data file"}, kOutputRequired},
       "write the DB format file (legend 50 is set first)", nullptr, nullptr, "db",
       SetLegend50BeforeDbExport},
      {kLongitudinalSave, Flag::kLongitudinalSave, LongitudinalSave, "縦断成果ファイル保存",
       "longitudinal", B::kExport, {kOutputRequired}, "write the longitudinal result file",
       nullptr, nullptr, "longitudinal"},
      {kSectionFilesOpen, {}, OpenSectionFiles, "断面ファイル群を開く",
       "import-folder", B::kCommand, {kOutputRequired},
       "read every *.csv of DIR (one file per section) as one survey in KP order and write it"
       " as a native file (outside DIR); nothing is written when a file cannot be read",
       "DIR", nullptr, "native"},
      {kSectionFilesSave, Flag::kSectionFilesSave, SaveSectionFiles, "断面ファイル群に保存",
       "export-folder", B::kCommand,
       {{"-o", "DIR", true, false, "the folder to write into (made when missing)"},
        {"--name", "PATTERN", false, false,
         "file name of each section: {KP} the KP, {NO} the section number (default {KP}k.csv)"}},
       "write one file per section into a folder, all of them or none"},
      {kNoMenu, {}, nullptr, "",
       "export-geojson", B::kOwn,
       {kStakes,
        {"--epsg", "N", false, false,
         "zone of the stake coordinates, EPSG 6669-6687 (JGD2011 zones I-XIX); needed unless "
         "the stake file states it"},
        {"--points", nullptr, false, false, "every survey point as well, as a 3-D point"},
        {"-o", "FILE", true, false,
         "the file to write: GeoJSON in WGS 84, or a GeoPackage when it ends in .gpkg"}},
       "the sections (and points) on the map, from their distance-stake coordinates"},
      {kNoMenu, {}, nullptr, "",
       "export-riv", B::kExport, {kStakes, kOutputRequired},
       "iRIC river survey file (.riv) of the sections with distance-stake coordinates",
       nullptr, nullptr, "riv"},
      {kHecRasSave, Flag::kSectionFilesSave, ExportHecRasGeometry, "HEC-RAS ジオメトリ保存",
       "export-hecras", B::kCommand,
       {{"--supp", "FILE", false, false, "supplementary data file: each section's roughness "
                                         "(without it, and on the points without their own, 0.03)"},
        {"--stakes", "FILE", false, false,
         "distance-stake coordinates: the cut lines, the reach line and the overbank lengths"},
        kOutputRequired},
       "write the HEC-RAS geometry file (.g01): one reach, the KP as river station in km; "
       "sections over 500 points are thinned and listed",
       nullptr, HecRasExportForm},
      {kHecRasOpen, {}, ImportHecRasGeometry, "HEC-RAS ジオメトリを開く",
       "import-hecras", B::kCommand,
       {{"--supp-out", "FILE", false, false,
         "write the roughness as a supplementary data file (when a section has one)"},
        {"--stakes-out", "FILE", false, false,
         "write the cut lines' ends as distance-stake coordinates (when the geometry has cut "
         "lines)"},
        {"-o", "FILE", true, false, "the native survey file to write"}},
       "read one reach of a HEC-RAS geometry file as a survey; interpolated sections and "
       "structures are skipped and listed; all outputs or none",
       "GEOMETRY", HecRasImportForm, "native"},
      {kNoMenu, {}, nullptr, "",
       "render", B::kOwn,
       {kSection, {"-o", "FILE.png", true, false, "the picture to write"},
        {"--size", "WxH", false, false,
         "picture size in pixels (default 720x259, the plot of the smallest window)"},
        kOverlay},
       "draw one section's plot into a PNG"},
      {kProfile, Flag::kProfile, nullptr, "縦断図",
       "profile", B::kOwn,
       {{"-o", "FILE", true, false, "the chart to write: FILE.png, FILE.svg or FILE.pdf"},
        {"--size", "WxH", false, false, "picture size in pixels (default 1200x600)"}, kSupp},
       "the survey's longitudinal profile chart: deepest bed and bank heights, and with "
       "--supp the planned high and reference low water levels and the average bed height"},
      // Needs a survey, as the longitudinal outputs do.
      {kSurveyComparison, Flag::kDeepestBed, SurveyComparisonCommand, "経年比較",
       "compare", B::kResult,
       {{"--with", "OTHER", true, true, "survey of another year, native or DB format (at most 9)"},
        {"--offset", "OTHER=DZ", false, true,
         "height correction (m) added to every height of --with OTHER"},
        {"--supp", "FILE", false, false, "supplementary data file (planned high water level)"},
        kOutput,
        {"--chart", "FILE", false, false, "the bed height chart: FILE.png, .svg or .pdf"},
        {"--volume-chart", "FILE", false, false,
         "the cumulative volume chart: FILE.png, .svg or .pdf"},
        {"--size", "WxH", false, false, "chart size in pixels (default 1200x600)"}},
       "compare the survey with surveys of other years: cut and fill per section, bed "
       "changes, reach volumes"},
      {kCapacity, Flag::kNonUniform, DischargeCapacityCommand, "流下能力評価",
       "capacity", B::kResult,
       {{"--supp", "FILE", true, false, "supplementary data file (roughness, planned high water level)"},
        {"--q-range", "A:B:S", false, false, "discharges A, A+S, ... up to B (m3/s)"},
        {"--q-list", "Q,...", false, false, "discharges (m3/s)"},
        {"--start-slope", "D", false, false,
         "start each run at the starting section's uniform-flow level for bed slope 1/D"},
        {"--start-table", "FILE", false, false,
         "start at the level of a table of discharge,level lines (interpolated linearly)"},
        {"--start-level", "H", false, false, "start every run at level H"},
        {"--start-critical", nullptr, false, false, "start at the starting section's critical level"},
        {"--kp", "KP", false, false, "starting section's KP (default the first section)"},
        {"--method", "standard|quasi2d", false, false, "the flow computation (default standard)"},
        {"--design", "Q", false, false, "design discharge for every section (m3/s)"},
        {"--design-file", "FILE", false, false, "design discharge per KP range: from,to,Q lines"},
        {"--freeboard", "M|auto", false, false,
         "freeboard in metres, or auto from the design discharge (default)"},
        kOutput,
        {"--chart", "FILE", false, false, "the capacity diagram: FILE.png, .svg or .pdf"},
        {"--profile-chart", "FILE", false, false,
         "the levels at the design discharge along the river: FILE.png, .svg or .pdf"},
        {"--hq", "KP=FILE", false, true, "the H-Q chart of the section at KP"},
        {"--size", "WxH", false, false, "chart size in pixels (default 1200x600)"}},
       "discharge capacity evaluation: the flow for every discharge, and per section the "
       "discharge that reaches the planned high water level, the levee crown and the crown "
       "less the freeboard, against the design discharge"},
      {kPrint, Flag::kPrint, nullptr, "印刷",
       "print", B::kOwn, {{"-o", "FILE.pdf", true, false, "the PDF to write"}, kOverlay},
       "print every section, four to a page, into a PDF"},

      // The menu commands the batch tool has no use for.
      {kNew, {}, nullptr, ""},  // keys only, no menu item
      {kOpen, {}, nullptr, "開く"},
      {kSave, Flag::kSave, nullptr, "上書き保存"},
      {kOverlayOpen, Flag::kOverlay, OverlayOpen, "重ね合わせ断面開く"},
      {kDbOpen, {}, DbImport, "DB様式ファイル開く"},
      {kPrintPreview, Flag::kPreview, nullptr, "印刷ﾌﾟﾚﾋﾞｭｰ"},
      {kPrintSetup, {}, nullptr, "ﾌﾟﾘﾝﾀの設定"},
      {kRecentFile, {}, nullptr, "最近使ったﾌｧｲﾙ"},
      {kExit, {}, nullptr, "ｱﾌﾟﾘｹｰｼｮﾝの終了"},
      {kDisplayScale, Flag::kScreen, DisplayScaleSettings, "表示スケール設定"},
      {kUndo, Flag::kUndo, Undo, "元に戻す"},
      {kHelp, {}, nullptr, "ﾄﾋﾟｯｸの検索"},
      {kAbout, {}, nullptr, "Kawax のﾊﾞｰｼﾞｮﾝ情報"},
  };
  // clang-format on
}

}  // namespace

// A function-local static is initialised once, on the first call, and that initialisation is
// thread-safe in C++11 and later; each later call returns the same vector.
const std::vector<CommandRow>& CommandRegistry() {
  static const std::vector<CommandRow> rows = MakeRegistry();
  return rows;
}

// kNoMenu gives no row because several batch-only rows share that id. For any other id the first
// row with it wins, and an id with no row gives nullptr.
const CommandRow* FindCommand(int id) {
  if (id == command::kNoMenu) return nullptr;
  for (const CommandRow& row : CommandRegistry()) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// Menu-only rows have no batch name, so the null check skips them before comparing. Names are
// compared exactly and the first match wins.
const CommandRow* FindBatchCommand(std::string_view name) {
  for (const CommandRow& row : CommandRegistry()) {
    if (row.batch_name && name == row.batch_name) return &row;
  }
  return nullptr;
}

// A command is enabled when it has no row, when its row has no flag, or when its flag is set. For
// example, capacity carries Flag::kNonUniform, so it is enabled exactly when nonuniform, quasi2d
// and calibrate are. In the same way deepest and compare share Flag::kDeepestBed, and form22,
// screen-lh and the display scale share Flag::kScreen.
bool IsCommandEnabled(const CommandFlags& flags, int id) {
  const CommandRow* row = FindCommand(id);
  return !row || !row->enable_flag || flags.Get(*row->enable_flag);
}

}  // namespace kawax
