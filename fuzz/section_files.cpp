// The offices' per-section files on any bytes: the input carries up to eight files,
// separated by lines "--file--". Read as one survey, the sections stay within
// capacity and in KP order, every file is either taken or listed once, and the
// survey written back one file per section reads again to the same survey, extra
// fields included.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/native_file.h"
#include "formats/section_files.h"
#include "fuzz_check.h"

using namespace kawax;

namespace {

std::vector<SectionFileBytes> SplitFiles(std::string_view input) {
  constexpr std::string_view kMarker = "\n--file--\n";
  std::vector<SectionFileBytes> files;
  while (files.size() < 7) {
    const size_t at = input.find(kMarker);
    if (at == std::string_view::npos) break;
    files.push_back(
        {"f" + std::to_string(files.size()) + ".csv", std::string(input.substr(0, at + 1))});
    input.remove_prefix(at + kMarker.size());
  }
  files.push_back({"f" + std::to_string(files.size()) + ".csv", std::string(input)});
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Survey& survey = *MakeSurvey().release();
  static Survey& again = *MakeSurvey().release();
  const std::vector<SectionFileBytes> files =
      SplitFiles(std::string_view(reinterpret_cast<const char*>(data), size));

  SectionFilesReport report;
  ReadSectionFiles(files, survey, report);
  FUZZ_CHECK(report.files_read + static_cast<int>(report.failures.size()) ==
             static_cast<int>(files.size()));
  FUZZ_CHECK(survey.section_count == report.sections_read);
  FUZZ_CHECK(survey.section_count >= 0 && survey.section_count <= kMaxSections);
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    FUZZ_CHECK(section.header.point_count >= 0 && section.header.point_count <= kMaxPoints);
    if (s > 1) FUZZ_CHECK(survey.section(s - 1).header.kp <= section.header.kp);
  }
  FUZZ_CHECK(!survey.load_error);
  (void)report.Text();

  std::vector<SectionFileBytes> written;
  for (int s = 1; s <= survey.section_count; ++s) {
    written.push_back({"w" + std::to_string(s) + ".csv", WriteSectionFile(survey, s)});
  }
  SectionFilesReport second;
  ReadSectionFiles(written, again, second);
  FUZZ_CHECK(second.failures.empty() && second.sections_dropped == 0);
  FUZZ_CHECK(again.section_count == survey.section_count);
  // Written again, each section gives the same file: every field, the extra ones too.
  for (int s = 1; s <= again.section_count; ++s) {
    FUZZ_CHECK(WriteSectionFile(again, s) == written[static_cast<size_t>(s - 1)].bytes);
  }
  return 0;
}
