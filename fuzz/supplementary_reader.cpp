// The supplementary data reader on any bytes, for a survey whose KPs the records
// may name: it either reads or names a line; every value it keeps is one the
// program can hold, or unset.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fast_number.h"
#include "formats/supplementary.h"
#include "fuzz_check.h"

using namespace kawax;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Survey& survey = []() -> Survey& {
    Survey& s = *MakeSurvey().release();
    const float kps[] = {0.0f, 0.2f, 50.2f, 50.2f, -1.5f, 1000.0f};
    for (int i = 0; i < 6; ++i) s.section(i + 1).header.kp = kps[i];
    s.section_count = 6;
    return s;
  }();
  static SupplementaryData& supplementary = *new SupplementaryData;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  ReadError error;
  if (!ReadSupplementaryData(bytes, survey, supplementary, error)) {
    FUZZ_CHECK(error.line >= 2);
    FUZZ_CHECK(static_cast<size_t>(error.line) <= fuzz::LineCount(bytes));
    FUZZ_CHECK(!error.reason.empty());
    return 0;
  }
  FUZZ_CHECK(supplementary.title_a.find(' ') == std::string::npos);
  for (int s = 0; s < kSectionSlots; ++s) {
    for (float v :
         {supplementary.value2[s], supplementary.roughness[s], supplementary.high_water[s],
          supplementary.value5[s], supplementary.low_water[s]}) {
      FUZZ_CHECK(IsRepresentable(v));
    }
    if (s == 0 || s > survey.section_count) FUZZ_CHECK(supplementary.roughness[s] == 999.0f);
  }
  // Written again with a calibrated roughness for every section, the file reads
  // back with that roughness and every other value as it was.
  static SupplementaryData& again = *new SupplementaryData;
  std::array<float, kSectionSlots> calibrated;
  calibrated.fill(999.0f);
  for (int s = 1; s <= survey.section_count; ++s) calibrated[static_cast<size_t>(s)] = 0.0312f;
  const std::string written = SupplementaryWithRoughness(bytes, survey, calibrated);
  FUZZ_CHECK(ReadSupplementaryData(written, survey, again, error));
  for (int s = 1; s <= survey.section_count; ++s) {
    const size_t i = static_cast<size_t>(s);
    FUZZ_CHECK(again.roughness[i] == 0.0312f);
    if (supplementary.roughness[i] == 999.0f && supplementary.high_water[i] == 999.0f &&
        supplementary.value2[i] == 999.0f && supplementary.low_water[i] == 999.0f) {
      continue;  // perhaps no record: one was added with the roughness alone
    }
    FUZZ_CHECK(again.value2[i] == supplementary.value2[i]);
    FUZZ_CHECK(again.high_water[i] == supplementary.high_water[i]);
    FUZZ_CHECK(again.value5[i] == supplementary.value5[i]);
    FUZZ_CHECK(again.value6[i] == supplementary.value6[i]);
    FUZZ_CHECK(again.low_water[i] == supplementary.low_water[i]);
  }
  return 0;
}
