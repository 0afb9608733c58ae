#pragma once
// The texts of the small dialogs the commands show, one record per dialog. A command
// fills the record with what the dialog shows first and reads it back after OK; the
// desktop program shows it in its dialog, the batch tool fills it from its options,
// the tests from a script. Texts are cp932, as typed: the commands read the numbers.
#include <array>
#include <string>

#include "session/plot_state.h"

namespace kawax {

// UniformFlowDialog (等流計算, dialog 132): which table the radio buttons ask for.
enum class UniformFlowMode {
  kNone,   // neither button picked
  kLevel,  // radio 1091: the discharge at one level
  kStep,   // radio 1092: a discharge at every level step up to the bank height
};

struct UniformFlowTexts {
  UniformFlowMode mode = UniformFlowMode::kNone;
  std::string level;              // water level h (edit 1000), level mode
  std::string level_step;         // level step ∇h (edit 1001), step mode
  std::string slope_denominator;  // 1/i (edit 1002); 1000 for a slope of 1/1000
  std::string roughness;          // roughness coefficient n (edit 1003)

  bool operator==(const UniformFlowTexts&) const = default;
};

// FlowConditionsDialog (不等流計算の条件設定, dialog 133): the starting conditions of the
// non-uniform and the quasi-two-dimensional flow.
struct FlowConditionTexts {
  std::string kp;         // starting KP in km (edit 1000)
  std::string level;      // starting water level h in m (edit 1001)
  std::string discharge;  // discharge Q in m3/s (edit 1002)

  bool operator==(const FlowConditionTexts&) const = default;
};

// WaterLevelsDialog (補完データの入力): the water levels of one KP, typed instead of a
// supplementary data file.
struct WaterLevelTexts {
  std::string kp;          // 距離標ＫＰ
  std::string high_water;  // 計画高水位
  std::string low_water;   // 基準低水位

  bool operator==(const WaterLevelTexts&) const = default;
};

// DisplayScaleDialog (表示スケールの設定): the scale mode and the four settings.
struct ScaleTexts {
  ScaleMode mode = ScaleMode::kAutomatic;
  std::string l_min;
  std::string h_min;
  std::string l_length;
  std::string h_length;

  bool operator==(const ScaleTexts&) const = default;
};

// 断面ファイル群に保存: the name pattern of the per-section files.
struct FileNamePatternTexts {
  std::string pattern;  // {KP} the KP, {NO} the section number

  bool operator==(const FileNamePatternTexts&) const = default;
};

// 経年比較: up to nine surveys of other years, each with the height correction
// added to its heights, and the supplementary data file of the planned high water
// levels. Paths are the file system's (UTF-8); empty rows are skipped.
struct SurveyComparisonTexts {
  struct Survey {
    std::string path;
    std::string offset;  // m, as typed; empty for none
    bool operator==(const Survey&) const = default;
  };
  std::array<Survey, 9> surveys;
  std::string supplementary;  // empty for none

  bool operator==(const SurveyComparisonTexts&) const = default;
};

// 流下能力評価: the discharges ("A:B:S" or "Q1,Q2,..."), how each run starts, the
// method, the design discharge (one value or a file of KP ranges), the freeboard
// (empty for the legal table) and the supplementary data file. Paths are UTF-8.
enum class CapacityStartMode { kSlope, kTable, kLevel, kCritical };
struct CapacityTexts {
  std::string discharges;
  CapacityStartMode start_mode = CapacityStartMode::kSlope;
  std::string start_value;  // the bed slope 1/i, or the level
  std::string start_table;  // the (discharge, level) file
  std::string start_kp;     // empty: the first section
  bool quasi2d = false;
  std::string design;       // one discharge; empty for none or the file
  std::string design_file;  // from KP, to KP, discharge per line
  std::string freeboard;    // m; empty for the legal table
  std::string supplementary;
  std::string rating_kps;  // the sections whose H-Q is drawn ("0.4,2.6"); empty: the one shown

  bool operator==(const CapacityTexts&) const = default;
};

// 粗度係数の逆算: the flood marks file and the supplementary data file (paths as
// the file system names them, UTF-8), the flood's discharge (or its file by KP
// range) and the level observed at the starting section, the reaches' KP bounds,
// the bounds of n and the outlier distance as typed, and the method.
struct CalibrationTexts {
  std::string marks;
  std::string supplementary;
  std::string kp;
  std::string level;
  std::string discharge;
  // The discharge by KP range (lines "from KP,to KP,discharge"), instead of one.
  std::string discharge_file;
  std::string reaches;  // "0,2.0,4.6"; empty: one reach over the survey
  std::string n_low = "0.010";
  std::string n_high = "0.100";
  std::string outlier = "0.5";  // m
  bool drop_outliers = false;   // leave the outliers out and calibrate again
  bool quasi2d = false;         // the quasi-two-dimensional march (the main channel's n)

  bool operator==(const CalibrationTexts&) const = default;
};

}  // namespace kawax
