#pragma once
// Supplementary data (補完データ): per-KP values the survey does not hold, read
// afresh by each command that needs them into arrays indexed by section.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/native_file.h"
#include "model/survey.h"

namespace kawax {

struct SupplementaryData {
  std::string title_a;  // title line up to its first comma (DB export only)
  std::string title_b;  // the rest of the title line
  // Fields 2..7 of the record whose KP matched each section; kUnset (999) when none
  // did.
  std::array<float, kSectionSlots> value2;
  std::array<float, kSectionSlots> roughness;
  std::array<float, kSectionSlots> high_water;  // planned high water level 計画高水位
  std::array<float, kSectionSlots> value5;
  std::array<int, kSectionSlots> value6;
  std::array<float, kSectionSlots> low_water;  // reference low water level 基準低水位

  SupplementaryData() { Reset(); }
  void Reset();
};

// Reads a supplementary data file's bytes for the sections of `survey`. An empty
// line is a fault (`error` names it); a record whose KP does not read as a number
// is ignored; fields a record does not reach are 999; a field of the record that is
// not a number as a whole ("1x.5", "abc") is a fault naming the field.
bool ReadSupplementaryData(std::string_view bytes, const Survey& survey, SupplementaryData& data,
                           ReadError& error);

// One record of a supplementary data file: a KP and fields 2..7, kUnset (999) for
// a field it does not give.
struct SupplementaryRecord {
  float kp = 0;
  float value2 = static_cast<float>(kUnset);
  float roughness = static_cast<float>(kUnset);
  float high_water = static_cast<float>(kUnset);
  float value5 = static_cast<float>(kUnset);
  int value6 = static_cast<int>(kUnset);
  float low_water = static_cast<float>(kUnset);
};

// A supplementary data file: `title` (cp932, one line, written as given), then one
// line per record, "KP,value2,n,high,value5,value6,low", CR LF. Every float has
// three decimals, or more where it takes them to read back as the same float;
// field 6 is an integer; an unset field is 999. The records are written in their order, values as given
// (the caller checks that each is one the reader takes).
std::string WriteSupplementaryData(std::string_view title,
                                   const std::vector<SupplementaryRecord>& records);

// A supplementary data file of roughness alone: the title line, then per section
// "KP,999,n,999,999,999,999" (the fields it does not know unset; n 999 where
// `roughness` has none), as WriteSupplementaryData writes them.
std::string WriteSupplementaryRoughness(const Survey& survey,
                                        const std::array<float, kSectionSlots>& roughness,
                                        std::string_view title);

// The bytes of a supplementary data file, `bytes` as read, with the roughness
// (field 3) of every record whose KP matches a section with a value in `roughness`
// (999: no value) replaced by that value to 0.0001; every other byte as read, line
// ends included. A record that does not reach field 3 gets it after empty fields,
// which read as unset. A section with a value but no record gets a record at the
// end: its KP, an empty field 2 and the roughness.
std::string SupplementaryWithRoughness(std::string_view bytes, const Survey& survey,
                                       const std::array<float, kSectionSlots>& roughness);

}  // namespace kawax
