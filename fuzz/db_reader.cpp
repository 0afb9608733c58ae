// The DB format reader on any bytes: it either reads a survey within capacity or
// names a line of the input. What it read exports or is refused with a message;
// an export reads back, and exports again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fast_number.h"
#include "formats/db_file.h"
#include "fuzz_check.h"

using namespace kawax;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Survey& survey = *MakeSurvey().release();
  static Survey& again = *MakeSurvey().release();
  static const SupplementaryData none;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  ReadError error;
  if (!ReadDbSurvey(bytes, survey, error)) {
    FUZZ_CHECK(error.line >= 0);
    FUZZ_CHECK(static_cast<size_t>(error.line) <= fuzz::LineCount(bytes) + 1);
    FUZZ_CHECK(!error.reason.empty());
    return 0;
  }
  FUZZ_CHECK(survey.section_count >= 1 && survey.section_count <= kMaxSections);
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    FUZZ_CHECK(section.header.point_count >= 0 && section.header.point_count <= kMaxPoints);
    FUZZ_CHECK(IsRepresentable(section.header.kp));
    for (int k = 1; k <= section.header.point_count; ++k) {
      FUZZ_CHECK(IsRepresentable(section.points[k].l) && IsRepresentable(section.points[k].h));
    }
  }

  std::string exported, message;
  if (!WriteDbSurvey(survey, none, exported, message)) {
    FUZZ_CHECK(!message.empty() && exported.empty());
    return 0;
  }
  FUZZ_CHECK(ReadDbSurvey(exported, again, error));
  FUZZ_CHECK(again.section_count == survey.section_count);
  for (int s = 1; s <= survey.section_count; ++s) {
    FUZZ_CHECK(again.section(s).header.point_count == survey.section(s).header.point_count);
  }
  std::string twice;
  FUZZ_CHECK(WriteDbSurvey(again, none, twice, message));
  FUZZ_CHECK(twice == exported);
  return 0;
}
