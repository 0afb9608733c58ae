#include "cli/command_table.h"

namespace kawax::cli {
namespace {

const OptionSpec kOutput{"-o", "FILE", false, false, "write the exact cp932 bytes to FILE"};
const OptionSpec kOutputRequired{"-o", "FILE", true, false, "the file to write"};
const OptionSpec kSaveOption{"--save", "FILE", false, false,
                             "keep the changes (OK) and write the survey to FILE"};
const OptionSpec kSection{"--section", "N", true, false, "section number, counted from 1"};
const OptionSpec kSupp{"--supp", "FILE", false, false, "supplementary data file"};
const OptionSpec kKp{"--kp", "KP", false, false, "KP typed instead of a supplementary file"};
const OptionSpec kHigh{"--high", "Z", false, false, "planned high water level for --kp"};
const OptionSpec kLow{"--low", "Z", false, false, "reference low water level for --kp"};
const OptionSpec kStakes{"--stakes", "FILE", true, false,
                         "distance-stake coordinates: KP, left X, Y, right X, Y per line"};
const OptionSpec kOverlay{"--overlay", "FILE", false, true, "overlay survey (at most 9)"};
const OptionSpec kChart{"--chart", "FILE", false, false,
                        "also draw the computed profile into FILE.png, .svg or .pdf"};

std::vector<CommandSpec> MakeCommands() {
  const std::vector<OptionSpec> bulk = {kSaveOption, kOutput};
  const std::vector<OptionSpec> plain = {kOutput};
  const std::vector<OptionSpec> water = {kSupp, kKp, kHigh, kLow, kOutput};
  return {
      {"dump", "入力データダンプ", RunDump, plain, "list the header values of every slot"},
      {"analyse", "", RunAnalyse, {kSection, kOutput}, "section analysis of one section"},
      {"save", "名前を付けて保存", RunSave, {kOutputRequired}, "write the survey as a native file"},
      {"check", "整合チェック＆修正", RunCheck, bulk, "check and correct header heights"},
      {"dedupe", "重複するデータを削除", RunDedupe, bulk, "remove duplicate points"},
      {"conv33", "凡例３３→　３ 変換", RunConv33, bulk, "convert legend 33 to 3"},
      {"conv42", "凡例４２→２４ 変換", RunConv42, bulk, "convert legend 42 to 24"},
      {"conv52", "凡例５２→２５ 変換", RunConv52, bulk, "convert legend 52 to 25"},
      {"conv50", "凡例５０→　０ 変換", RunConv50, bulk, "convert legend 50 to 0"},
      {"conv60", "凡例６０→　０ 変換", RunConv60, bulk, "convert division boundaries to 0"},
      {"set48", "凡例４８ 設定", RunSet48, bulk, "set the deepest bed (legend 48)"},
      {"set50", "凡例５０ 設定", RunSet50, bulk, "set the computation range limits (legend 50)"},
      {"add2", "凡例　２ 追加", RunAdd2, bulk, "add stake feet (legend 2)"},
      {"deepest", "最深河床高", RunDeepest, plain, "deepest bed height per section"},
      {"levee", "堤防高", RunLevee, plain, "levee height per section"},
      {"inland", "堤内地盤高", RunInland, plain, "inland height per section"},
      {"levee-toe", "堤防法尻高", RunLeveeToe, plain, "levee-toe height per section"},
      {"stake", "杭高", RunStake, plain, "stake height per section"},
      {"avg-bed", "平均河床高", RunAvgBed, water, "average bed height at the water levels"},
      {"area", "河積", RunArea, water, "flow area at the water levels"},
      {"width", "川幅", RunWidth, water, "river width at the water levels"},
      {"form22", "帳票出力", RunForm22, plain, "form 2-2 report"},
      {"division", "分割断面データ", RunDivision, plain, "division boundary parameters"},
      {"screen-lh", "画面ＬＨデータ", RunScreenLh, {kSection, kOverlay, kOutput},
       "the plotted section with its overlays"},
      {"uniform", "等流計算", RunUniform,
       {kSection,
        {"--slope", "D", true, false, "slope denominator (1000 for 1/1000)"},
        {"--n", "N", true, false, "roughness coefficient"},
        {"--level", "H", false, false, "water level"},
        {"--step", "DH", false, false, "water level step"},
        kOutput},
       "uniform flow of one section"},
      {"nonuniform", "不等流計算", RunNonUniform,
       {{"--kp", "KP", true, false, "starting section's KP"},
        {"--level", "H", true, false, "starting water level"},
        {"--q", "Q", true, false, "discharge (m3/s)"},
        kSupp, kOutput, kChart},
       "non-uniform flow (standard step); without --supp roughness 0.03"},
      {"quasi2d", "準二次元不等流計算", RunQuasi2d,
       {{"--kp", "KP", true, false, "starting section's KP"},
        {"--level", "H", true, false, "starting water level"},
        {"--q", "Q", true, false, "discharge (m3/s)"},
        kOutput, kChart},
       "quasi-two-dimensional non-uniform flow"},
      {"export-db", "DB様式ファイル保存", RunExportDb,
       {{"--supp", "FILE", true, false, "supplementary data file"}, kOutputRequired},
       "write the DB format file (legend 50 is set first)"},
      {"longitudinal", "縦断成果ファイル保存", RunLongitudinal, {kOutputRequired},
       "write the longitudinal result file"},
      {"import-folder", "断面ファイル群を開く", RunImportFolder, {kOutputRequired},
       "read every *.csv of DIR (one file per section) as one survey in KP order and write it"
       " as a native file",
       "DIR"},
      {"export-folder", "断面ファイル群に保存", RunExportFolder,
       {{"-o", "DIR", true, false, "the folder to write into (made when missing)"},
        {"--name", "PATTERN", false, false,
         "file name of each section: {KP} the KP, {NO} the section number (default {KP}k.csv)"}},
       "write one file per section into a folder"},
      {"export-geojson", "", RunExportGeoJson,
       {kStakes,
        {"--epsg", "N", false, false,
         "zone of the stake coordinates, EPSG 6669-6687 (JGD2011 zones I-XIX); needed unless "
         "the stake file states it"},
        {"--points", nullptr, false, false, "every survey point as well, as a 3-D point"},
        {"-o", "FILE", true, false,
         "the file to write: GeoJSON in WGS 84, or a GeoPackage when it ends in .gpkg"}},
       "the sections (and points) on the map, from their distance-stake coordinates"},
      {"export-riv", "", RunExportRiv, {kStakes, kOutputRequired},
       "iRIC river survey file (.riv) of the sections with distance-stake coordinates"},
      {"render", "", RunRender,
       {kSection, {"-o", "FILE.png", true, false, "the picture to write"},
        {"--size", "WxH", false, false,
         "picture size in pixels (default 720x259, the plot of the smallest window)"}, kOverlay},
       "draw one section's plot into a PNG"},
      {"profile", "縦断図", RunProfile,
       {{"-o", "FILE", true, false, "the chart to write: FILE.png, FILE.svg or FILE.pdf"},
        {"--size", "WxH", false, false, "picture size in pixels (default 1200x600)"}, kSupp},
       "the survey's longitudinal profile chart: deepest bed and bank heights, and with "
       "--supp the planned high and reference low water levels and the average bed height"},
      {"compare", "経年比較", RunCompare,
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
      {"print", "印刷", RunPrint,
       {{"-o", "FILE.pdf", true, false, "the PDF to write"}, kOverlay},
       "print every section, four to a page, into a PDF"},
  };
}

}  // namespace

const std::vector<CommandSpec>& Commands() {
  static const std::vector<CommandSpec> commands = MakeCommands();
  return commands;
}

const CommandSpec* FindCommand(const std::string& name) {
  for (const auto& c : Commands()) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

}  // namespace kawax::cli
