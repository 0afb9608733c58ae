/*
 * Holds the form's template: every control with its kind, caption and rectangle in dialog units,
 * built once and shared. It offers two ways to get pixels. DialogUnitsToPixels scales a template
 * rectangle with rounded integer arithmetic. LayoutRect instead gives fixed pixel rectangles for a
 * client area of cx by cy, moved or widened by fractions of the width and height beyond 782 by
 * 520. Runs of related controls (legend captions, header captions and values, boundary parameters
 * and their captions) are reached as offsets from their first id through ControlAfter and InRun.
 */
#include "view/form_layout.h"

namespace kawax::view {
namespace {

using C = Control;
using K = ControlKind;

// Rectangles are {x, y, width, height} in dialog units.
std::vector<ControlPlacement> MakeControls() {
  std::vector<ControlPlacement> c = {
      {C::kKpGroup, K::kGroupBox, "距離標ＫＰ", {8, 10, 67, 44}},
      {C::kKp, K::kEdit, "", {12, 20, 28, 12}},
      {C::kGoToKp, K::kButton, "飛ぶ", {12, 36, 28, 14}, true},
      {C::kNextSection, K::kButton, "進む", {43, 20, 28, 14}, true},
      {C::kPreviousSection, K::kButton, "戻る", {43, 36, 28, 14}, true},
      {C::kPointGroup, K::kGroupBox, "測点Ｎｏ．", {83, 10, 36, 44}},
      {C::kPointNumber, K::kEdit, "", {87, 20, 28, 12}},
      {C::kGoToPoint, K::kButton, "飛ぶ", {87, 36, 28, 14}, true},
      {C::kLabelCaption, K::kLabel, "地点名", {142, 10, 24, 8}},
      {C::kLegendCaption, K::kLabel, "凡例Ｓ", {194, 10, 24, 8}},
      {C::kLCaption, K::kLabel, "距離Ｌ", {233, 10, 24, 8}},
      {C::kHCaption, K::kLabel, "地盤高Ｈ", {268, 10, 27, 8}},
      {C::kLabel, K::kReadOnlyEdit, "", {128, 20, 52, 12}},
      {C::kLegend, K::kEdit, "", {189, 20, 29, 12}},
      {C::kL, K::kEdit, "", {228, 20, 29, 12}},
      {C::kH, K::kEdit, "", {267, 20, 29, 12}},
      {C::kPointBack, K::kButton, "＜＜", {128, 36, 43, 14}, true},
      {C::kPreviousPoint, K::kButton, "＜", {177, 36, 32, 14}, true},
      {C::kNextPoint, K::kButton, "＞", {216, 36, 32, 14}, true},
      {C::kPointForward, K::kButton, "＞＞", {254, 36, 43, 14}, true},
      {C::kChange, K::kButton, "変更", {302, 20, 43, 14}, true},
      {C::kRevert, K::kButton, "戻す", {349, 20, 43, 14}, true},
      {C::kDelete, K::kButton, "削除", {349, 36, 43, 14}, true},
      {C::kInsert, K::kButton, "挿入", {302, 36, 43, 14}, true},
      {C::kZoom, K::kButton, "拡大縮小", {396, 36, 43, 14}, true},
      {C::kAspectCaption, K::kLabel, "縦横比（縦/横）", {396, 10, 44, 8}},
      {C::kAspect, K::kReadOnlyEdit, "", {396, 21, 43, 12}},
      {C::kAdjustGroup, K::kGroupBox, "", {8, 52, 163, 23}},
      {C::kAdjustCaption, K::kRightLabel, "オフセット：", {11, 59, 33, 8}},
      {C::kAdjustMode, K::kButton, "", {16, 67, 19, 6}, true},
      {C::kAdjustDown, K::kButton, "＜", {44, 60, 21, 11}, true},
      {C::kLOffset, K::kReadOnlyEdit, "", {68, 60, 27, 12}},
      {C::kLScale, K::kReadOnlyEdit, "", {97, 60, 20, 12}},
      {C::kAdjustUp, K::kButton, "＞", {120, 60, 21, 11}, true},
      {C::kAdjustStep, K::kEdit, "", {144, 60, 23, 12}},
      {C::kAreaGroup, K::kGroupBox, "", {177, 52, 120, 23}},
      {C::kAreaCaption, K::kLabel, "面積計測：", {181, 61, 32, 9}},
      {C::kAreaStart, K::kButton, "開始", {214, 60, 21, 11}, true},
      {C::kAreaEnd, K::kButton, "終了", {239, 60, 21, 11}, true},
      {C::kArea, K::kLeftReadOnlyEdit, "", {264, 60, 29, 12}},
      {C::kPanBack, K::kButton, "＜＜", {302, 58, 66, 16}, true},
      {C::kPanForward, K::kButton, "＞＞", {372, 58, 66, 16}, true},
      {C::kPlot, K::kFrame, "", {7, 79, 417, 179}},
      {C::kPanUp, K::kButton, "↑", {428, 80, 11, 88}, true},
      {C::kPanDown, K::kButton, "↓", {428, 170, 11, 88}, true},
      {C::kCursorL, K::kReadOnlyEdit, "", {8, 261, 37, 12}},
      {C::kCursorH, K::kReadOnlyEdit, "", {50, 261, 37, 12}},
  };
  // Fifteen legend captions, one for each slot from kFirstLegendCaption, placed 23 units apart
  // from x 102.
  static const char* const kCaptions[] = {"２８", "２４", "３３", "３",   "１",
                                          "４２", "１２", "４８", "１２", "５２",
                                          "１８", "３",   "３３", "２５", "２８"};
  for (int k = 0; k < 15; ++k) {
    c.push_back({ControlAfter(C::kFirstLegendCaption, k),
                 K::kCentredLabel,
                 kCaptions[k],
                 {102 + 23 * k, 261, 14, 11}});
  }
  static const char* const kHeaderCaptions[] = {"年月日",   "構造物Flg", "右堤内高", "右堤尻高",
                                                "左堤内高", "左堤尻高",  "測点数",   "右水際高",
                                                "左水際高", "右杭高",    "左杭高",   "流心間距離"};
  // Pushed from k = 11 (流心間距離) down to 0 (年月日), so in the vector this run comes in the reverse of
  // its id order.
  for (int k = 11; k >= 0; --k) {
    c.push_back(
        {ControlAfter(C::kFirstHeaderCaption, k), K::kLabel, kHeaderCaptions[k], {0, 276, 30, 8}});
  }
  c.push_back({C::kFlowDistance, K::kEdit, "", {8, 285, 45, 12}});
  // The nine header values from the left stake height to the right inland height.
  for (int k = 0; k < 9; ++k) {
    const Control id = ControlAfter(C::kLeftStake, k);
    // The point count is shown but not typed; the other eight values are editable, 35 units apart
    // from x 59.
    c.push_back(
        {id, id == C::kPointCount ? K::kReadOnlyEdit : K::kEdit, "", {59 + 35 * k, 285, 29, 12}});
  }
  c.push_back({C::kStructureFlag, K::kReadOnlyEdit, "", {374, 285, 23, 12}});
  c.push_back({C::kSurveyDate, K::kEdit, "", {402, 285, 36, 12}});
  c.push_back({C::kStructureCaption, K::kLabel, "構造物データ：", {11, 300, 44, 10}});
  c.push_back({C::kStructureText, K::kLeftEdit, "", {59, 298, 338, 12}});
  c.push_back({C::kInputSupport, K::kButton, "入力支援", {403, 300, 36, 12}, true});
  c.push_back({C::kBoundaryCaption, K::kLabel, "境界No.", {11, 317, 29, 8}});
  c.push_back({C::kBoundaryNumber, K::kReadOnlyEdit, "", {8, 328, 29, 12}});
  c.push_back({C::kLeftSideCaption, K::kLabel, "左側", {42, 329, 16, 8}});
  c.push_back({C::kRightSideCaption, K::kLabel, "右側", {251, 329, 16, 8}});
  static const char* const kParamCaptions[] = {"粗度", "樹木高", "樹木上粗度", "混合係数ｆ",
                                               "混合係数ｆ’"};
  // Ten captions for the two sides of five parameters each; i % 5 repeats the same five names on
  // the right side.
  for (int i = 0; i < 10; ++i) {
    c.push_back({ControlAfter(C::kFirstParamCaption, i),
                 K::kLabel,
                 kParamCaptions[i % 5],
                 {0, 317, 30, 8}});
  }
  // The jump from 199 to 269 separates the left side from the right, and the 右側 caption at x 251
  // sits in that gap.
  static const int kParamX[] = {59, 94, 129, 164, 199, 269, 304, 339, 374, 408};
  for (int i = 0; i < 10; ++i) {
    c.push_back(
        {ControlAfter(C::kFirstBoundaryParam, i), K::kEdit, "", {kParamX[i], 328, 29, 12}, true});
  }
  return c;
}

// The dialog manager's MulDiv: rounded half away from zero.
int MulDiv(int v, int num, int den) {
  // The product is taken in 64 bits so that large values do not overflow before the division.
  const long long p = static_cast<long long>(v) * num;
  // Example: MulDiv(67, 7, 4) is (469 + 2) / 4 = 117; MulDiv(-3, 7, 4) is -((21 + 2) / 4) = -5,
  // the rounding of -5.25.
  return static_cast<int>(p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den));
}

}  // namespace

const std::vector<ControlPlacement>& FormControls() {
  // Built at the first call only; later calls return the same vector.
  static const std::vector<ControlPlacement> controls = MakeControls();
  return controls;
}

QRect DialogUnitsToPixels(const QRect& r) {
  // Horizontal values scale by 7/4 and vertical ones by 12/8. Example: the KP group {8, 10, 67,
  // 44} becomes {14, 15, 117, 66}.
  return {MulDiv(r.x(), 7, 4), MulDiv(r.y(), 12, 8), MulDiv(r.width(), 7, 4),
          MulDiv(r.height(), 12, 8)};
}

QRect LayoutRect(Control id, int cx, int cy) {
  // At or below 782 by 520 pixels, dx and dy are zero and every rectangle keeps its base place.
  const int dx = cx > 782 ? cx - 782 : 0;
  const int dy = cy > 520 ? cy - 520 : 0;
  // Upper rows spread over eighths of the extra width, the captions over
  // fourteenths, the header and boundary rows over elevenths; everything below the
  // plot moves down by dy.
  using C = Control;
  switch (id) {
    // Each term multiplies before it divides. Example: with cx 862, dx is 80, so this field's x is
    // 80 / 8 + 152 = 162 and kH's is 5 * 80 / 8 + 467 = 517.
    case C::kPointNumber: return {dx / 8 + 152, 30, 49, 18};
    case C::kLabel: return {2 * dx / 8 + 224, 30, 91, 18};
    case C::kLegend: return {3 * dx / 8 + 331, 30, 51, 18};
    case C::kL: return {4 * dx / 8 + 399, 30, 51, 18};
    case C::kH: return {5 * dx / 8 + 467, 30, 51, 18};
    case C::kGoToPoint: return {dx / 8 + 152, 54, 49, 21};
    case C::kPointBack: return {2 * dx / 8 + 224, 54, 75, 21};
    case C::kPreviousPoint: return {3 * dx / 8 + 310, 54, 56, 21};
    case C::kNextPoint: return {4 * dx / 8 + 378, 54, 56, 21};
    case C::kPointForward: return {5 * dx / 8 + 445, 54, 75, 21};
    case C::kPointGroup: return {dx / 8 + 145, 15, 63, 66};
    case C::kLabelCaption: return {2 * dx / 8 + 249, 15, 42, 14};
    case C::kLegendCaption: return {3 * dx / 8 + 340, 15, 42, 14};
    case C::kLCaption: return {4 * dx / 8 + 408, 15, 42, 14};
    case C::kHCaption: return {5 * dx / 8 + 469, 15, 47, 12};
    case C::kAreaGroup: return {2 * dx / 8 + 310, 78, 210, 35};
    case C::kAreaCaption: return {2 * dx / 8 + 317, 92, 56, 14};
    case C::kAreaStart: return {2 * dx / 8 + 375, 90, 37, 17};
    case C::kAreaEnd: return {2 * dx / 8 + 418, 90, 37, 17};
    case C::kArea: return {2 * dx / 8 + 462, 90, 51, 18};
    case C::kAspectCaption: return {dx + 693, 15, 77, 12};
    case C::kAspect: return {dx + 693, 31, 75, 19};
    case C::kChange: return {6 * dx / 8 + 529, 30, 75, 21};
    case C::kRevert: return {7 * dx / 8 + 611, 30, 75, 21};
    case C::kInsert: return {6 * dx / 8 + 529, 54, 75, 21};
    case C::kDelete: return {7 * dx / 8 + 611, 54, 75, 21};
    case C::kZoom: return {dx + 693, 54, 75, 21};
    case C::kPanBack: return {4 * dx / 8 + 529, 87, 2 * dx / 8 + 116, 24};
    case C::kPanForward: return {6 * dx / 8 + 651, 87, 2 * dx / 8 + 116, 24};
    // The plot takes all the extra width and height.
    case C::kPlot: return {12, 119, dx + 730, dy + 269};
    // The two pan buttons share the extra height in halves. At dy 0 the up button spans 120 to 252
    // and the down button starts at 255; at dy 40 these are 120 to 272 and 275.
    case C::kPanUp: return {dx + 749, 120, 19, dy / 2 + 132};
    case C::kPanDown: return {dx + 749, dy / 2 + 255, 19, dy / 2 + 132};
    case C::kCursorL: return {14, dy + 392, 65, 18};
    case C::kCursorH: return {88, dy + 392, 65, 18};
    case C::kLastHeaderCaption: return {19, dy + 414, 61, 12};
    case C::kFlowDistance: return {14, dy + 428, 79, 18};
    case C::kStructureFlag: return {10 * dx / 11 + 655, dy + 428, 40, 18};
    case C::kSurveyDate: return {dx + 704, dy + 428, 63, 18};
    case C::kStructureText: return {dx / 11 + 105, dy + 447, 9 * dx / 11 + 590, 18};
    case C::kStructureCaption: return {19, dy + 450, 77, 12};
    case C::kInputSupport: return {dx + 704, dy + 450, 63, 18};
    case C::kBoundaryCaption: return {19, dy + 475, 51, 12};
    case C::kLeftSideCaption: return {dx / 11 + 74, dy + 492, 40, 15};
    case C::kRightSideCaption: return {7 * dx / 11 + 439, dy + 492, 40, 15};
    case C::kBoundaryNumber: return {14, dy + 490, 51, 18};
    default: break;
  }
  // The place of `id` in the run starting at `first`.
  auto place = [id](Control first) { return ControlId(id) - ControlId(first); };
  if (InRun(id, C::kFirstLegendCaption, C::kLastLegendCaption)) {
    const int k = place(C::kFirstLegendCaption);
    // Example: k = 3 with dx 140 gives 3 * 140 / 14 + 182 + 120 = 332.
    return {k * dx / 14 + 182 + 40 * k, dy + 392, 25, 17};
  }
  // The header captions run from the right; the last (流心間距離) is placed above.
  if (InRun(id, C::kFirstHeaderCaption, ControlAfter(C::kLastHeaderCaption, -1))) {
    const int k = 11 - place(C::kFirstHeaderCaption);  // 年月日 is k = 11
    // Example: at dx 0, 年月日 (k = 11) is at 109 + 610 = 719, and 左杭高 (k = 1) is at 109.
    return {k * dx / 11 + 109 + 61 * (k - 1), dy + 414, 37, 12};
  }
  if (InRun(id, C::kLeftStake, C::kRightInland)) {
    const int k = place(C::kLeftStake) + 1;
    // Example: the left stake value (k = 1) is at dx / 11 + 105, four pixels left of its caption
    // 左杭高.
    return {k * dx / 11 + 105 + 61 * (k - 1), dy + 428, 51, 18};
  }
  static const int kCaptionX[] = {114, 170, 222, 287, 348, 485, 536, 588, 653, 714};
  static const int kCaptionW[] = {30, 42, 61, 56, 58};
  if (InRun(id, C::kFirstParamCaption, C::kLastParamCaption)) {
    const int i = place(C::kFirstParamCaption);
    // Example: i = 5 gives eleventh 7, so with dx 110 its x is 70 + 485 = 555.
    const int eleventh = i < 5 ? i + 1 : i + 2;  // the right side starts at 7/11
    // For eleventh 11 the share is the whole dx.
    const int x = eleventh == 11 ? dx + kCaptionX[i] : eleventh * dx / 11 + kCaptionX[i];
    // Both sides use the same five widths, so i % 5 picks the width.
    return {x, dy + 475, kCaptionW[i % 5], 12};
  }
  static const int kParamX[] = {105, 166, 227, 288, 349, 471, 532, 593, 655, 715};
  if (InRun(id, C::kFirstBoundaryParam, C::kLastBoundaryParam)) {
    const int i = place(C::kFirstBoundaryParam);
    const int eleventh = i < 5 ? i + 1 : i + 2;
    // The parameter fields follow the same elevenths as their captions, each in its own kParamX
    // column.
    const int x = eleventh == 11 ? dx + kParamX[i] : eleventh * dx / 11 + kParamX[i];
    return {x, dy + 490, 51, 18};
  }
  // Ids not handled above, such as the KP group and the offset row, get an empty rectangle.
  return {};
}

}  // namespace kawax::view
