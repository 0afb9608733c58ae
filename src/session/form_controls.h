#pragma once
// The controls of the form, by name. The values are the resource numbers the form
// has always had: the desktop program names its widgets with them, and users' bug
// reports and the documentation quote them.
namespace kawax {

enum class Control : int {
  // The group boxes without a number of their own.
  kKpGroup = -1,
  kAdjustGroup = -2,

  // The current section and point.
  kKp = 1000,           // 距離標ＫＰ
  kPointNumber = 1001,  // 測点Ｎｏ．
  kLabel = 1002,        // 地点名 (read only)
  kLegend = 1003,       // 凡例Ｓ
  kL = 1004,            // 距離Ｌ
  kH = 1005,            // 地盤高Ｈ

  // Moving between sections and points.
  kGoToKp = 1006,           // 飛ぶ of the KP group
  kNextSection = 1007,      // 進む
  kPreviousSection = 1008,  // 戻る
  kGoToPoint = 1009,        // 飛ぶ of the point group
  kPointBack = 1010,        // ＜＜ of the point row, held
  kPreviousPoint = 1011,    // ＜
  kNextPoint = 1012,        // ＞
  kPointForward = 1013,     // ＞＞ of the point row, held

  // Editing the current point.
  kChange = 1014,  // 変更
  kRevert = 1015,  // 戻す
  kDelete = 1016,  // 削除
  kInsert = 1017,  // 挿入
  kZoom = 1018,    // 拡大縮小

  // The L offset and L scale of the section.
  kLOffset = 1019,     // read only
  kLScale = 1020,      // read only
  kAdjustStep = 1021,  // the step of the arrows
  kAdjustMode = 1022,  // switches the arrows between offset and scale
  kAdjustDown = 1023,  // ＜
  kAdjustUp = 1024,    // ＞

  // Panning (held), the area measurement and the boundary input support.
  kPanUp = 1025,         // ↑: the picture moves down
  kPanDown = 1026,       // ↓: the picture moves up
  kAreaStart = 1027,     // 開始
  kAreaEnd = 1028,       // 終了
  kInputSupport = 1029,  // 入力支援
  kArea = 1030,          // the measured area (read only)
  kPanBack = 1033,       // ＜＜ of the pan row: the picture moves right
  kPanForward = 1034,    // ＞＞ of the pan row: the picture moves left

  // The section header.
  kFlowDistance = 1035,
  kLeftStake = 1036,
  kRightStake = 1037,
  kLeftWaterEdge = 1038,
  kRightWaterEdge = 1039,
  kPointCount = 1040,  // read only
  kLeftLeveeToe = 1041,
  kLeftInland = 1042,
  kRightLeveeToe = 1043,
  kRightInland = 1044,
  kStructureFlag = 1045,  // read only
  kSurveyDate = 1046,
  kStructureText = 1047,

  // The plot and its readouts.
  kAspect = 1050,  // 縦横比 (read only)
  kPlot = 1051,    // the plot frame
  kCursorL = 1052,
  kCursorH = 1053,

  // The fifteen legend captions "２８" … "２８", left to right, red when their legend
  // count is not as expected.
  kFirstLegendCaption = 1054,
  kLastLegendCaption = 1068,

  // Captions and group boxes.
  kAdjustCaption = 1069,       // オフセット： or 縮率：
  kFirstHeaderCaption = 1070,  // 年月日 … 右杭高, 左杭高, right to left
  kLastHeaderCaption = 1081,   // 流心間距離
  kStructureCaption = 1082,
  kAspectCaption = 1083,
  kHCaption = 1084,
  kLCaption = 1085,
  kLegendCaption = 1086,
  kLabelCaption = 1087,
  kAreaCaption = 1088,
  kAreaGroup = 1089,
  kPointGroup = 1090,

  // The division boundary of the current point.
  kBoundaryNumber = 1093,  // read only
  // The ten parameters: left side 1094..1098, right side 1099..1103, each roughness,
  // tree height, roughness above the trees, mixing f, mixing f'.
  kFirstBoundaryParam = 1094,
  kLastBoundaryParam = 1103,
  kBoundaryCaption = 1104,
  kFirstParamCaption = 1105,  // 粗度 … 混合係数ｆ’, left side then right side
  kLastParamCaption = 1114,
  kLeftSideCaption = 1115,
  kRightSideCaption = 1116,
};

constexpr int ControlId(Control control) { return static_cast<int>(control); }

// The control `offset` places after `first` in a numbered run (legend captions,
// boundary parameters, header captions).
constexpr Control ControlAfter(Control first, int offset) {
  return static_cast<Control>(ControlId(first) + offset);
}

// Whether `control` lies in the run first..last.
constexpr bool InRun(Control control, Control first, Control last) {
  return ControlId(control) >= ControlId(first) && ControlId(control) <= ControlId(last);
}

}  // namespace kawax
