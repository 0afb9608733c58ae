#pragma once
// Legend codes (凡例): what a survey point is.
#include <string>

namespace kawax::legend {

inline constexpr int kLeftStake = 1;       // 左岸距離標
inline constexpr int kStakeFoot = 2;       // 杭下
inline constexpr int kLeveeShoulder = 3;   // 堤防肩
inline constexpr int kWaterEdge = 12;      // 水際杭
inline constexpr int kRightStake = 18;     // 右岸距離標
inline constexpr int kLeftLeveeToe = 24;   // 左岸堤防法尻
inline constexpr int kRightLeveeToe = 25;  // 右岸堤防法尻
inline constexpr int kInland = 28;         // 堤内地盤高
inline constexpr int kLandsideShoulder = 33;
inline constexpr int kRiversideLeftToe = 42;
inline constexpr int kDeepestBed = 48;  // 最深河床
inline constexpr int kRangeLimit = 50;  // 計算処理範囲
inline constexpr int kRiversideRightToe = 52;
inline constexpr int kDivision = 60;  // as shown and entered; stored as 61..69
inline constexpr int kFirstDivision = 61;
inline constexpr int kLastDivision = 69;

inline bool IsDivision(int code) { return code >= kFirstDivision && code <= kLastDivision; }

// The half-width label of a code as cp932 bytes ("LKK", "ｻｲｼﾝｶｼｮｳ", "ﾀﾞﾝﾒﾝｷｮｳｶｲ_5"...);
// empty for codes without a label.
const std::string& Label(int code);

}  // namespace kawax::legend
