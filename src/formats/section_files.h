#pragma once
// A survey kept as one file per section, as the river offices publish their
// periodic surveys: each file in the native layout with the offices' extra fields,
// the survey made of them in KP order.
#include <string>
#include <string_view>
#include <vector>

#include "model/survey.h"

namespace kawax {

// One file of such a folder: the name that messages give for it and its bytes.
struct SectionFileBytes {
  std::string name;  // file system encoding (UTF-8)
  std::string bytes;
};

// What reading the files found, beyond the sections themselves.
struct SectionFilesReport {
  int files = 0;                        // files given
  int files_read = 0;                   // files whose sections were taken
  int sections_read = 0;                // sections in the survey
  std::vector<std::string> failures;    // cp932 "name:line: reason", one per file not taken
  std::vector<std::string> duplicates;  // cp932, one line per KP that several sections hold
  int sections_dropped = 0;             // sections beyond 490, the highest KPs
  float first_dropped_kp = 0;
  // cp932, one DescribeReadNotes per file taken that was read leniently (fields
  // that are not numbers, a UTF-8 file).
  std::vector<std::string> notes;

  bool HasProblems() const {
    return !failures.empty() || !duplicates.empty() || sections_dropped > 0;
  }
  // The report for the result window or standard error (cp932, CR LF), notes
  // included.
  std::string Text() const;
  // The notes alone (cp932, CR LF); empty when there are none.
  std::string NotesText() const;
};

// Reads the files into `survey` (cleared first) as one survey: every section of
// every file, sorted by KP (sections of equal KP in the order the files are
// given), then finishes the load as a native load does, KP order check included.
// A file that is not a sound section file adds nothing and is listed with its
// line; blank lines at the end of a file are allowed. Failures already in
// `report` (files that could not be opened) are kept.
void ReadSectionFiles(const std::vector<SectionFileBytes>& files, Survey& survey,
                      SectionFilesReport& report);

// The default name pattern: the KP, as in "13.200k.csv".
inline constexpr const char* kDefaultSectionFilePattern = "{KP}k.csv";

// The file name of section s by `pattern` (UTF-8): "{KP}" becomes the KP ("%.3f"),
// "{NO}" the section number ("%03d").
std::string SectionFileName(std::string_view pattern, const Survey& survey, int s);

// The names of sections 1..section count by `pattern`. Returns an empty text when
// they are sound file names, all different; otherwise the reason (cp932).
std::string SectionFileNames(std::string_view pattern, const Survey& survey,
                             std::vector<std::string>& names);

// The bytes of section s's own file: the native layout of that section alone.
std::string WriteSectionFile(const Survey& survey, int s);

}  // namespace kawax
