// Writes the bundled sample survey and its supplementary data file:
//   kawax-make-sample SURVEY.csv SUPPLEMENTARY.csv
#include <cstdio>

#include "base/file_bytes.h"
#include "formats/native_file.h"
#include "synthetic/synthetic_survey.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kawax-make-sample SURVEY.csv SUPPLEMENTARY.csv\n");
    return 2;
  }
  auto survey = kawax::MakeSurvey();
  kawax::synthetic::MakeSampleSurvey(*survey);
  std::string error;
  if (!kawax::SaveNativeFile(argv[1], *survey, error) ||
      !kawax::SaveFileSafely(argv[2], kawax::synthetic::MakeSampleSupplementary(*survey), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
