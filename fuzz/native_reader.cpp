// The native survey reader on any bytes: it either reads a survey within capacity
// or names a line of the input; what it read writes out, reads back and writes out
// again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fast_number.h"
#include "formats/native_file.h"
#include "fuzz_check.h"

using namespace kawax;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Allocated once, as the program does; every read clears what the last one used.
  static Survey& survey = *MakeSurvey().release();
  static Survey& again = *MakeSurvey().release();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  ReadError error;
  if (!ReadNativeSurvey(bytes, survey, error)) {
    FUZZ_CHECK(error.line >= 1);
    FUZZ_CHECK(static_cast<size_t>(error.line) <= fuzz::LineCount(bytes) + 1);
    FUZZ_CHECK(!error.reason.empty());
    return 0;
  }
  FUZZ_CHECK(survey.section_count >= 0 && survey.section_count <= kMaxSections);
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    FUZZ_CHECK(section.header.point_count >= 0 && section.header.point_count <= kMaxPoints);
    FUZZ_CHECK(section.division[kDivisionCountRow] >= 0 &&
               section.division[kDivisionCountRow] <= section.header.point_count);
    for (int k = 1; k <= section.header.point_count; ++k) {
      FUZZ_CHECK(IsRepresentable(section.points[k].l) && IsRepresentable(section.points[k].h));
    }
  }

  const std::string written = WriteNativeSurvey(survey);
  FUZZ_CHECK(ReadNativeSurvey(written, again, error));
  FUZZ_CHECK(again.section_count == survey.section_count);
  FUZZ_CHECK(WriteNativeSurvey(again) == written);
  return 0;
}
