// Writes the bundled sample survey and its supplementary data file, or a survey at
// full capacity (490 sections of 999 points) for measuring the batch tool:
//   kawax-make-sample SURVEY.csv SUPPLEMENTARY.csv
//   kawax-make-sample --full SURVEY.csv
#include <cstdio>
#include <cstring>

#include "base/file_bytes.h"
#include "formats/native_file.h"
#include "synthetic/synthetic_survey.h"

int main(int argc, char** argv) {
  const bool full = argc == 3 && std::strcmp(argv[1], "--full") == 0;
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: kawax-make-sample SURVEY.csv SUPPLEMENTARY.csv\n"
                 "       kawax-make-sample --full SURVEY.csv\n");
    return 2;
  }
  auto survey = kawax::MakeSurvey();
  std::string error;
  if (full) {
    kawax::synthetic::MakeFullSurvey(*survey);
    if (!kawax::SaveNativeFile(argv[2], *survey, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  kawax::synthetic::MakeSampleSurvey(*survey);
  if (!kawax::SaveNativeFile(argv[1], *survey, error) ||
      !kawax::SaveFileSafely(argv[2], kawax::synthetic::MakeSampleSupplementary(*survey), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
