/*
 * Holds the static tables from which the main window builds its menu bar: the top-level titles in
 * order and one row per menu item. Each row gives the menu, an optional submenu title, the command
 * id, the item text with its & mnemonic, shortcut keys, the status-bar prompt and a tooltip.
 * CreateMenus adds rows one after another, so the row order is the order of the items within each
 * menu, and moving a row moves its item.
 */
#include "app/menu_table.h"

#include "commands/command_registry.h"

namespace kawax::app {

const std::vector<const char*>& MenuTitles() {
  static const std::vector<const char*> titles = {"ﾌｧｲﾙ(&F)", "表示(&V)", "編集(&E)", "ツール(&T)",
                                                  "ﾍﾙﾌﾟ(&H)"};
  return titles;
}

// Built once on first call; the rows hold string literals, so their pointers stay valid for the
// program's life. Rows with an empty tooltip get Qt's default, since CreateMenus sets only
// non-empty tooltips. The kRecentFile row is a placeholder: the recent-file slots go above it, and
// it shows only while the list is empty. New has no row, as its Ctrl+N action is made apart; Undo
// carries two key sequences, both active.
const std::vector<MenuItem>& MenuItems() {
  using namespace command;
  using K = QKeySequence;
  // One title shared by every numeric-output row. CreateMenus groups rows by this title, so all
  // ten of them land in one submenu of the tools menu, made at the first of them.
  static const char* const kOutputs = "数値出力";
  // clang-format off
  static const std::vector<MenuItem> items = {
      {Menu::kFile, nullptr, kOpen, "開く(&O)...", {K(Qt::CTRL | Qt::Key_O)},
       "既存のﾄﾞｷｭﾒﾝﾄを開きます", "開く"},
      {Menu::kFile, nullptr, kSave, "上書き保存(&S)", {K(Qt::CTRL | Qt::Key_S)},
       "ｱｸﾃｨﾌﾞなﾄﾞｷｭﾒﾝﾄを上書きして保存します", "上書き保存"},
      {Menu::kFile, nullptr, kSaveAs, "名前を付けて保存(&A)...", {},
       "ｱｸﾃｨﾌﾞなﾄﾞｷｭﾒﾝﾄを新しい名前で保存します", "名前を付けて保存"},
      {Menu::kFile, nullptr, kOverlayOpen, "重ね合わせ断面開く", {},
       "画面に表示されている断面図に他年度の同一距離標断面を重ね合わせ描画する(９断面以下）", ""},
      {Menu::kFile, nullptr, kDbOpen, "DB様式ファイル開く", {}, "", ""},
      {Menu::kFile, nullptr, kDbSave, "DB様式ファイル保存", {}, "作業中のﾌｧｲﾙをDB様式で保存", ""},
      {Menu::kFile, nullptr, kSectionFilesOpen, "断面ファイル群を開く", {},
       "断面ごとのファイル（フォルダ内の *.csv）を距離標の順に一つの測量データとして開く", ""},
      {Menu::kFile, nullptr, kSectionFilesSave, "断面ファイル群に保存", {},
       "作業中のﾌｧｲﾙを断面ごとのファイルに分けてフォルダに保存", ""},
      {Menu::kFile, nullptr, kHecRasOpen, "HEC-RAS ジオメトリを開く", {},
       "HEC-RAS のジオメトリファイル（*.g01 など）の一つの区間を測量データとして開く", ""},
      {Menu::kFile, nullptr, kHecRasSave, "HEC-RAS ジオメトリ保存", {},
       "作業中のﾌｧｲﾙを HEC-RAS のジオメトリファイルとして保存", ""},
      {Menu::kFile, nullptr, kLongitudinalSave, "縦断成果ファイル保存", {},
       "作業中のファイルを要領様式（縦断成果ファイル）で保存", ""},
      {Menu::kFile, nullptr, kInputDataDump, "入力データダンプ", {},
       "入力されたデータをダンプする（読み込みに異常があった場合にデータの誤り箇所が発見できる）",
       ""},
      {Menu::kFile, nullptr, kPrint, "印刷(&P)...", {K(Qt::CTRL | Qt::Key_P)},
       "ｱｸﾃｨﾌﾞなﾄﾞｷｭﾒﾝﾄを印刷します", "印刷"},
      {Menu::kFile, nullptr, kPrintPreview, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", {}, "ﾌﾙ ﾍﾟｰｼﾞ表示", "印刷ﾌﾟﾚﾋﾞｭｰ"},
      {Menu::kFile, nullptr, kPrintSetup, "ﾌﾟﾘﾝﾀの設定(&R)...", {},
       "ﾌﾟﾘﾝﾀおよびﾌﾟﾘﾝﾀ ｵﾌﾟｼｮﾝを変更します", "印刷設定"},
      {Menu::kFile, nullptr, kRecentFile, "最近使ったﾌｧｲﾙ", {}, "指定のﾌｧｲﾙを開きます", ""},
      {Menu::kFile, nullptr, kExit, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", {},
       "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示", "終了"},
      {Menu::kView, nullptr, kDisplayScale, "表示スケール設定", {}, "", ""},
      {Menu::kView, nullptr, kProfile, "縦断図", {},
       "最深河床高、堤防高、計画高水位などの縦断図を別のウィンドウに表示する", ""},
      {Menu::kEdit, nullptr, kUndo, "元に戻す(&U)",
       {K(Qt::CTRL | Qt::Key_Z), K(Qt::ALT | Qt::Key_Backspace)},
       "直前に行った動作を元に戻します", "元に戻す"},
      {Menu::kTools, nullptr, kSetLegend48, "凡例４８ 設定", {}, "最深河床 凡例（４８）を設定する", ""},
      {Menu::kTools, nullptr, kConsistencyCheck, "整合チェック＆修正", {},
       "各データの整合をチェックして誤りを修正する", ""},
      {Menu::kTools, nullptr, kRemoveDuplicates, "重複するデータを削除", {},
       "重複するデータ（凡例、Ｌデータ、Ｈデータがそれぞれ同じ）を削除する", ""},
      {Menu::kTools, nullptr, kAddLegend2, "凡例　２ 追加", {}, "杭下 凡例（２）を追加する", ""},
      {Menu::kTools, nullptr, kSetLegend50, "凡例５０ 設定", {}, "計算処理範囲 凡例（５０）を設定する", ""},
      {Menu::kTools, nullptr, kConvert50To0, "凡例５０→　０ 変換", {},
       "計算処理範囲 凡例（５０）を（０）に変換する。", ""},
      {Menu::kTools, nullptr, kConvert60To0, "凡例６０→　０ 変換", {}, "", ""},
      {Menu::kTools, nullptr, kConvert33To3, "凡例３３→　３ 変換", {},
       "川裏側の堤防法肩 凡例（３３）を（３）に変換する", ""},
      {Menu::kTools, nullptr, kConvert42To24, "凡例４２→２４ 変換", {},
       "川表側左岸堤防法尻 凡例（４２）を（２４）に変換する", ""},
      {Menu::kTools, nullptr, kConvert52To25, "凡例５２→２５ 変換", {},
       "川表側右岸堤防法尻 凡例（５２）を（２５）に変換する", ""},
      {Menu::kTools, kOutputs, kScreenLh, "画面ＬＨデータ", {}, "画面に描画されているＬＨデータを出力する", ""},
      {Menu::kTools, kOutputs, kDivisionData, "分割断面データ", {}, "", ""},
      {Menu::kTools, kOutputs, kAverageBed, "平均河床高", {},
       "水際杭間、高水位、低水位 平均河床高を出力する（補完データが必要）", ""},
      {Menu::kTools, kOutputs, kDeepestBed, "最深河床高", {}, "最深河床高を出力する", ""},
      {Menu::kTools, kOutputs, kFlowArea, "河積", {}, "高水位、低水位 河積を出力する（補完データが必要）", ""},
      {Menu::kTools, kOutputs, kRiverWidth, "川幅", {},
       "高水位、低水位 川幅及び堤防肩間距離を出力する（補完データが必要）", ""},
      {Menu::kTools, kOutputs, kLeveeHeight, "堤防高", {}, "左岸、右岸 堤防高を出力する", ""},
      {Menu::kTools, kOutputs, kInlandHeight, "堤内地盤高", {}, "左岸、右岸 堤内地盤高を出力する", ""},
      {Menu::kTools, kOutputs, kLeveeToeHeight, "堤防法尻高", {}, "左岸、右岸 堤防法尻高を出力する", ""},
      {Menu::kTools, kOutputs, kStakeHeight, "杭高", {},
       "左岸距離標、右岸距離標、左岸水際、右岸水際 杭高を出力する", ""},
      {Menu::kTools, nullptr, kForm22, "帳票出力", {},
       "河川定期縦横断測量業務実施要領に基づく帳票(様式２－２、ＣＳＶ形式)を出力する", ""},
      {Menu::kTools, nullptr, kUniformFlow, "等流計算", {}, "画面表示断面で等流計算を行う", ""},
      {Menu::kTools, nullptr, kNonUniformFlow, "不等流計算", {},
       "出発断面より上流端断面までの水面形を不等流計算で算定", ""},
      {Menu::kTools, nullptr, kQuasi2d, "準二次元不等流計算", {}, "", ""},
      {Menu::kTools, nullptr, kRoughnessCalibration, "粗度係数の逆算...", {},
       "洪水の痕跡水位から区間ごとの粗度係数を逆算する", ""},
      {Menu::kTools, nullptr, kSurveyComparison, "経年比較", {},
       "他年度の測量と比較して堆積・洗掘面積、河床高の変化、区間土量を出力する", ""},
      {Menu::kTools, nullptr, kCapacity, "流下能力評価...", {},
       "流量を変えて不等流計算を繰り返し、各断面の現況流下能力を計画高水流量と比べる", ""},
      {Menu::kHelp, nullptr, kHelp, "ﾄﾋﾟｯｸの検索(&H)", {}, "ﾍﾙﾌﾟ ﾄﾋﾟｯｸの一覧を表示します", "ﾍﾙﾌﾟ ﾄﾋﾟｯｸ"},
      {Menu::kHelp, nullptr, kAbout, "Kawax のﾊﾞｰｼﾞｮﾝ情報(&A)...", {},
       "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示します", "ﾊﾞｰｼﾞｮﾝ情報"},
  };
  // clang-format on
  return items;
}

}  // namespace kawax::app
