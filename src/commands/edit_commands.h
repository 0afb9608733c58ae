#pragma once
// The check, conversion and insertion commands of the Edit menu. Each walks every
// section, changes the survey, and lists what it did in the result window: OK keeps
// the changes and refreshes the view, Cancel undoes them. None of them sets the
// document's modified flag.
//
// Every command also has its survey transformation on its own, in
// compute/check/survey_checks.h.
#include "compute/check/survey_checks.h"

namespace kawax {

class Document;
class UserInterface;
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

}  // namespace kawax
