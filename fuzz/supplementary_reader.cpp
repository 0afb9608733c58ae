// The supplementary data reader on any bytes, for a survey whose KPs the records
// may name: it either reads or names a line; every value it keeps is one the
// program can hold, or unset.
#include <cstddef>
#include <cstdint>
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
  return 0;
}
