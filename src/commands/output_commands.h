#pragma once
// The commands of the tools menu that list values of every section along the river
// (数値出力 and 帳票出力). Each reads the whole survey and shows its table in the
// result text window; none changes the survey.
#include <string>

#include "compute/output/water_level_outputs.h"
#include "model/section_analysis.h"

namespace kawax {

class Document;
class UserInterface;
struct ViewState;

// Water-level geometry: each asks for the planned high and reference low water
// levels (a supplementary data file, or one KP typed into the entry dialog) and
// refreshes the undo snapshot before computing.
void AverageBedHeight(Document& document, ViewState& view, UserInterface& ui);  // 平均河床高
void FlowArea(Document& document, ViewState& view, UserInterface& ui);          // 河積
void RiverWidth(Document& document, ViewState& view, UserInterface& ui);        // 川幅

// Heights per section, from the points or the header values.
void DeepestBedHeight(Document& document, ViewState& view, UserInterface& ui);  // 最深河床高
void LeveeHeight(Document& document, ViewState& view, UserInterface& ui);       // 堤防高
void InlandHeight(Document& document, ViewState& view, UserInterface& ui);      // 堤内地盤高
void LeveeToeHeight(Document& document, ViewState& view, UserInterface& ui);    // 堤防法尻高
void StakeHeight(Document& document, ViewState& view, UserInterface& ui);       // 杭高

// The cross-section listing of form 2-2 (帳票出力).
void Form22Report(Document& document, ViewState& view, UserInterface& ui);

// The boundary parameters of every division boundary (分割断面データ).
void DivisionSectionData(Document& document, ViewState& view, UserInterface& ui);

// The L and H of the points the plot shows: the current section (L as drawn) and
// every overlay section, one column pair each (画面ＬＨデータ). With the overlays
// cleared since the last load, the overlay count becomes 0 first.
void ScreenLhData(Document& document, ViewState& view, UserInterface& ui);

// The section analysis of the current section, one "name: value" line each.
std::string SectionAnalysisText(const Section& section, const SectionAnalysis& analysis);
void ShowSectionAnalysis(Document& document, ViewState& view, UserInterface& ui);

// Asks for the levels: a supplementary data file, or, when its dialog is
// cancelled, the entry dialog. False when both are cancelled or the file could not
// be read (the user has been told why).
bool AskWaterLevels(const Survey& survey, UserInterface& ui, WaterLevels& levels);

}  // namespace kawax
