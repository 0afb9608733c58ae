#include "view/form_layout.h"

namespace kawax::view {
namespace {

using K = ControlKind;

std::vector<ControlSpec> MakeControls() {
  std::vector<ControlSpec> c = {
      {-1, K::kGroupBox, "距離標ＫＰ", {8, 10, 67, 44}},
      {1000, K::kEdit, "", {12, 20, 28, 12}},
      {1006, K::kButton, "飛ぶ", {12, 36, 28, 14}, true},
      {1007, K::kButton, "進む", {43, 20, 28, 14}, true},
      {1008, K::kButton, "戻る", {43, 36, 28, 14}, true},
      {1090, K::kGroupBox, "測点Ｎｏ．", {83, 10, 36, 44}},
      {1001, K::kEdit, "", {87, 20, 28, 12}},
      {1009, K::kButton, "飛ぶ", {87, 36, 28, 14}, true},
      {1087, K::kLabel, "地点名", {142, 10, 24, 8}},
      {1086, K::kLabel, "凡例Ｓ", {194, 10, 24, 8}},
      {1085, K::kLabel, "距離Ｌ", {233, 10, 24, 8}},
      {1084, K::kLabel, "地盤高Ｈ", {268, 10, 27, 8}},
      {1002, K::kReadOnlyEdit, "", {128, 20, 52, 12}},
      {1003, K::kEdit, "", {189, 20, 29, 12}},
      {1004, K::kEdit, "", {228, 20, 29, 12}},
      {1005, K::kEdit, "", {267, 20, 29, 12}},
      {1010, K::kButton, "＜＜", {128, 36, 43, 14}, true},
      {1011, K::kButton, "＜", {177, 36, 32, 14}, true},
      {1012, K::kButton, "＞", {216, 36, 32, 14}, true},
      {1013, K::kButton, "＞＞", {254, 36, 43, 14}, true},
      {1014, K::kButton, "変更", {302, 20, 43, 14}, true},
      {1015, K::kButton, "戻す", {349, 20, 43, 14}, true},
      {1016, K::kButton, "削除", {349, 36, 43, 14}, true},
      {1017, K::kButton, "挿入", {302, 36, 43, 14}, true},
      {1018, K::kButton, "拡大縮小", {396, 36, 43, 14}, true},
      {1083, K::kLabel, "縦横比（縦/横）", {396, 10, 44, 8}},
      {1050, K::kReadOnlyEdit, "", {396, 21, 43, 12}},
      {-2, K::kGroupBox, "", {8, 52, 163, 23}},
      {1069, K::kRightLabel, "オフセット：", {11, 59, 33, 8}},
      {1022, K::kButton, "", {16, 67, 19, 6}, true},
      {1023, K::kButton, "＜", {44, 60, 21, 11}, true},
      {1019, K::kReadOnlyEdit, "", {68, 60, 27, 12}},
      {1020, K::kReadOnlyEdit, "", {97, 60, 20, 12}},
      {1024, K::kButton, "＞", {120, 60, 21, 11}, true},
      {1021, K::kEdit, "", {144, 60, 23, 12}},
      {1089, K::kGroupBox, "", {177, 52, 120, 23}},
      {1088, K::kLabel, "面積計測：", {181, 61, 32, 9}},
      {1027, K::kButton, "開始", {214, 60, 21, 11}, true},
      {1028, K::kButton, "終了", {239, 60, 21, 11}, true},
      {1030, K::kLeftReadOnlyEdit, "", {264, 60, 29, 12}},
      {1033, K::kButton, "＜＜", {302, 58, 66, 16}, true},
      {1034, K::kButton, "＞＞", {372, 58, 66, 16}, true},
      {1051, K::kFrame, "", {7, 79, 417, 179}},
      {1025, K::kButton, "↑", {428, 80, 11, 88}, true},
      {1026, K::kButton, "↓", {428, 170, 11, 88}, true},
      {1052, K::kReadOnlyEdit, "", {8, 261, 37, 12}},
      {1053, K::kReadOnlyEdit, "", {50, 261, 37, 12}},
  };
  static const char* const kCaptions[] = {"２８", "２４", "３３", "３", "１",  "４２", "１２", "４８",
                                          "１２", "５２", "１８", "３",  "３３", "２５", "２８"};
  for (int k = 0; k < 15; ++k) {
    c.push_back({1054 + k, K::kCentredLabel, kCaptions[k], {102 + 23 * k, 261, 14, 11}});
  }
  static const char* const kHeaderCaptions[] = {"年月日",   "構造物Flg", "右堤内高", "右堤尻高",
                                                "左堤内高", "左堤尻高",  "測点数",   "右水際高",
                                                "左水際高", "右杭高",    "左杭高",   "流心間距離"};
  for (int id = 1081; id >= 1070; --id) {
    c.push_back({id, K::kLabel, kHeaderCaptions[id - 1070], {0, 276, 30, 8}});
  }
  c.push_back({1035, K::kEdit, "", {8, 285, 45, 12}});
  for (int id = 1036; id <= 1044; ++id) {
    c.push_back({id, id == 1040 ? K::kReadOnlyEdit : K::kEdit, "",
                 {59 + 35 * (id - 1036), 285, 29, 12}});
  }
  c.push_back({1045, K::kReadOnlyEdit, "", {374, 285, 23, 12}});
  c.push_back({1046, K::kEdit, "", {402, 285, 36, 12}});
  c.push_back({1082, K::kLabel, "構造物データ：", {11, 300, 44, 10}});
  c.push_back({1047, K::kLeftEdit, "", {59, 298, 338, 12}});
  c.push_back({1029, K::kButton, "入力支援", {403, 300, 36, 12}, true});
  c.push_back({1104, K::kLabel, "境界No.", {11, 317, 29, 8}});
  c.push_back({1093, K::kReadOnlyEdit, "", {8, 328, 29, 12}});
  c.push_back({1115, K::kLabel, "左側", {42, 329, 16, 8}});
  c.push_back({1116, K::kLabel, "右側", {251, 329, 16, 8}});
  static const char* const kParamCaptions[] = {"粗度", "樹木高", "樹木上粗度", "混合係数ｆ",
                                               "混合係数ｆ’"};
  for (int i = 0; i < 10; ++i) {
    c.push_back({1105 + i, K::kLabel, kParamCaptions[i % 5], {0, 317, 30, 8}});
  }
  static const int kLeftX[] = {59, 94, 129, 164, 199};
  static const int kRightX[] = {269, 304, 339, 374, 408};
  for (int i = 0; i < 5; ++i) c.push_back({1094 + i, K::kEdit, "", {kLeftX[i], 328, 29, 12}, true});
  for (int i = 0; i < 5; ++i) {
    c.push_back({1099 + i, K::kEdit, "", {kRightX[i], 328, 29, 12}, true});
  }
  return c;
}

// The dialog manager's MulDiv: rounded half away from zero.
int MulDiv(int v, int num, int den) {
  const long long p = static_cast<long long>(v) * num;
  return static_cast<int>(p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den));
}

}  // namespace

const std::vector<ControlSpec>& FormControls() {
  static const std::vector<ControlSpec> controls = MakeControls();
  return controls;
}

QRect DialogUnitsToPixels(const QRect& r) {
  return {MulDiv(r.x(), 7, 4), MulDiv(r.y(), 12, 8), MulDiv(r.width(), 7, 4),
          MulDiv(r.height(), 12, 8)};
}

QRect LayoutRect(int id, int cx, int cy) {
  const int dx = cx > 782 ? cx - 782 : 0;
  const int dy = cy > 520 ? cy - 520 : 0;
  // Upper rows spread over eighths of the extra width, the captions over
  // fourteenths, the header and boundary rows over elevenths; everything below the
  // plot moves down by dy.
  switch (id) {
    case 1001: return {dx / 8 + 152, 30, 49, 18};
    case 1002: return {2 * dx / 8 + 224, 30, 91, 18};
    case 1003: return {3 * dx / 8 + 331, 30, 51, 18};
    case 1004: return {4 * dx / 8 + 399, 30, 51, 18};
    case 1005: return {5 * dx / 8 + 467, 30, 51, 18};
    case 1009: return {dx / 8 + 152, 54, 49, 21};
    case 1010: return {2 * dx / 8 + 224, 54, 75, 21};
    case 1011: return {3 * dx / 8 + 310, 54, 56, 21};
    case 1012: return {4 * dx / 8 + 378, 54, 56, 21};
    case 1013: return {5 * dx / 8 + 445, 54, 75, 21};
    case 1090: return {dx / 8 + 145, 15, 63, 66};
    case 1087: return {2 * dx / 8 + 249, 15, 42, 14};
    case 1086: return {3 * dx / 8 + 340, 15, 42, 14};
    case 1085: return {4 * dx / 8 + 408, 15, 42, 14};
    case 1084: return {5 * dx / 8 + 469, 15, 47, 12};
    case 1089: return {2 * dx / 8 + 310, 78, 210, 35};
    case 1088: return {2 * dx / 8 + 317, 92, 56, 14};
    case 1027: return {2 * dx / 8 + 375, 90, 37, 17};
    case 1028: return {2 * dx / 8 + 418, 90, 37, 17};
    case 1030: return {2 * dx / 8 + 462, 90, 51, 18};
    case 1083: return {dx + 693, 15, 77, 12};
    case 1050: return {dx + 693, 31, 75, 19};
    case 1014: return {6 * dx / 8 + 529, 30, 75, 21};
    case 1015: return {7 * dx / 8 + 611, 30, 75, 21};
    case 1017: return {6 * dx / 8 + 529, 54, 75, 21};
    case 1016: return {7 * dx / 8 + 611, 54, 75, 21};
    case 1018: return {dx + 693, 54, 75, 21};
    case 1033: return {4 * dx / 8 + 529, 87, 2 * dx / 8 + 116, 24};
    case 1034: return {6 * dx / 8 + 651, 87, 2 * dx / 8 + 116, 24};
    case 1051: return {12, 119, dx + 730, dy + 269};
    case 1025: return {dx + 749, 120, 19, dy / 2 + 132};
    case 1026: return {dx + 749, dy / 2 + 255, 19, dy / 2 + 132};
    case 1052: return {14, dy + 392, 65, 18};
    case 1053: return {88, dy + 392, 65, 18};
    case 1081: return {19, dy + 414, 61, 12};
    case 1035: return {14, dy + 428, 79, 18};
    case 1045: return {10 * dx / 11 + 655, dy + 428, 40, 18};
    case 1046: return {dx + 704, dy + 428, 63, 18};
    case 1047: return {dx / 11 + 105, dy + 447, 9 * dx / 11 + 590, 18};
    case 1082: return {19, dy + 450, 77, 12};
    case 1029: return {dx + 704, dy + 450, 63, 18};
    case 1104: return {19, dy + 475, 51, 12};
    case 1115: return {dx / 11 + 74, dy + 492, 40, 15};
    case 1116: return {7 * dx / 11 + 439, dy + 492, 40, 15};
    case 1093: return {14, dy + 490, 51, 18};
    default: break;
  }
  if (id >= 1054 && id <= 1068) {
    const int k = id - 1054;
    return {k * dx / 14 + 182 + 40 * k, dy + 392, 25, 17};
  }
  if (id >= 1070 && id <= 1080) {
    const int k = 1081 - id;  // 1080 is k = 1, 1070 is k = 11
    return {k * dx / 11 + 109 + 61 * (k - 1), dy + 414, 37, 12};
  }
  if (id >= 1036 && id <= 1044) {
    const int k = id - 1035;
    return {k * dx / 11 + 105 + 61 * (k - 1), dy + 428, 51, 18};
  }
  static const int kCaptionX[] = {114, 170, 222, 287, 348, 485, 536, 588, 653, 714};
  static const int kCaptionW[] = {30, 42, 61, 56, 58};
  if (id >= 1105 && id <= 1114) {
    const int i = id - 1105;
    const int eleventh = i < 5 ? i + 1 : i + 2;  // the right side starts at 7/11
    const int x = eleventh == 11 ? dx + kCaptionX[i] : eleventh * dx / 11 + kCaptionX[i];
    return {x, dy + 475, kCaptionW[i % 5], 12};
  }
  static const int kParamX[] = {105, 166, 227, 288, 349, 471, 532, 593, 655, 715};
  if (id >= 1094 && id <= 1103) {
    const int i = id - 1094;
    const int eleventh = i < 5 ? i + 1 : i + 2;
    const int x = eleventh == 11 ? dx + kParamX[i] : eleventh * dx / 11 + kParamX[i];
    return {x, dy + 490, 51, 18};
  }
  return {};
}

}  // namespace kawax::view
