// The HEC-RAS geometry reader on any bytes: a file either reads (one to 490
// sections in KP order, each of at most 999 points, every value one the survey
// can hold) or names a line within the file. What it read is written back as a
// geometry without a crash, and what that writes reads again with the same
// sections.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fast_number.h"
#include "formats/hecras_geometry.h"
#include "fuzz_check.h"

using namespace kawax;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Survey& survey = *MakeSurvey().release();
  static Survey& again = *MakeSurvey().release();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  HecRasImport result;
  ReadError error;
  if (!ReadHecRasGeometry(bytes, {}, survey, result, error)) {
    FUZZ_CHECK(error.line >= 0 && static_cast<size_t>(error.line) <= fuzz::LineCount(bytes) + 1);
    FUZZ_CHECK(!error.reason.empty());
    return 0;
  }
  FUZZ_CHECK(survey.section_count >= 1 && survey.section_count <= kMaxSections);
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    FUZZ_CHECK(IsRepresentable(section.header.kp));
    FUZZ_CHECK(section.header.point_count >= 1 && section.header.point_count <= kMaxPoints);
    if (s > 1) FUZZ_CHECK(survey.section(s - 1).header.kp <= section.header.kp);
    for (int k = 1; k <= section.header.point_count; ++k) {
      FUZZ_CHECK(IsRepresentable(section.point(k).l) && IsRepresentable(section.point(k).h));
    }
  }

  SupplementaryData supplementary;
  supplementary.roughness = result.roughness;
  HecRasExportOptions options;
  options.supplementary = &supplementary;
  options.stakes = &result.stakes;
  const HecRasExport written = WriteHecRasGeometry(survey, options);
  if (!written.error.empty()) return 0;  // one KP twice, a section of one point
  HecRasImport back;
  FUZZ_CHECK(ReadHecRasGeometry(written.bytes, {}, again, back, error));
  FUZZ_CHECK(again.section_count == survey.section_count);
  return 0;
}
