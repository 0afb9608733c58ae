#pragma once
// The check, conversion and insertion commands of the Edit menu. Each walks every
// section, changes the survey, and lists what it did in the result window: OK keeps
// the changes and refreshes the view, Cancel undoes them. None of them sets the
// document's modified flag.
//
// Every command also has its survey transformation on its own (the *Points and
// *Heights functions below): they change `survey` exactly as the command does and
// return the result list (cp932, CR LF), without snapshot, flags or dialogs.
#include <string>

namespace kawax {

class Document;
class UserInterface;
struct Survey;
struct ViewState;

// 整合チェック＆修正: corrects the stake, water-edge, levee-toe and inland heights.
void ConsistencyCheck(Document& document, ViewState& view, UserInterface& ui);
// 重複するデータを削除
void RemoveDuplicates(Document& document, ViewState& view, UserInterface& ui);
// 凡例３３→　３ 変換, 凡例４２→２４ 変換, 凡例５２→２５ 変換, 凡例５０→　０ 変換
void ConvertLegend33To3(Document& document, ViewState& view, UserInterface& ui);
void ConvertLegend42To24(Document& document, ViewState& view, UserInterface& ui);
void ConvertLegend52To25(Document& document, ViewState& view, UserInterface& ui);
void ConvertLegend50To0(Document& document, ViewState& view, UserInterface& ui);
// 凡例６０→　０ 変換: on OK also clears every division table and boundary parameter.
void ConvertLegend60To0(Document& document, ViewState& view, UserInterface& ui);
// 凡例４８ 設定, 凡例５０ 設定, 凡例　２ 追加
void SetLegend48(Document& document, ViewState& view, UserInterface& ui);
void SetLegend50(Document& document, ViewState& view, UserInterface& ui);
void AddLegend2(Document& document, ViewState& view, UserInterface& ui);

// The survey transformations.
std::string CorrectHeaderHeights(Survey& survey);
std::string RemoveDuplicatePoints(Survey& survey);

enum class LegendConversion { k33To3, k42To24, k52To25, k50To0, k60To0 };
// Recodes the points only; the division tables are cleared by ClearDivisionTables.
std::string ConvertLegendPoints(Survey& survey, LegendConversion conversion);
// Division table and boundary parameters of sections 1..section count back to
// "no boundary": what OK on 凡例６０→　０ 変換 does after the conversion.
void ClearDivisionTables(Survey& survey);

std::string SetLegend48Points(Survey& survey);
// The DB export runs this before it writes, and keeps its changes.
std::string SetLegend50Points(Survey& survey);
std::string AddLegend2Points(Survey& survey);

}  // namespace kawax
