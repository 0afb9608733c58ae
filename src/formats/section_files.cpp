#include "formats/section_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numeric>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/printf.h"
#include "formats/native_file.h"

namespace kawax {
namespace {

using BoundaryTable = std::array<std::array<double, kBoundaryParams>, kDivisionRows>;

// A section read from one of the files, kept as compactly as it was read: a full
// Section holds room for 999 points (12 kB), the files of an office rarely more
// than a hundred, and most sections have no boundary parameters (1.2 kB). A
// section moves when the list grows and when it is put in KP order.
struct ReadSection {
  SectionHeader header;
  std::string structure_text;
  float l_scale = 1.0f;
  float l_offset = 0.0f;
  std::vector<SurveyPoint> points;  // points 1..point count
  std::array<int, kDivisionRows> division{};
  std::unique_ptr<BoundaryTable> boundary;  // none: every parameter unset
  SectionExtras extras;
  size_t file = 0;  // index into the files
};

bool AllUnset(const BoundaryTable& boundary) {
  for (const auto& row : boundary) {
    for (const double value : row) {
      if (value != kUnset) return false;
    }
  }
  return true;
}

// `section` as read.
void Keep(Section& section, ReadSection& read) {
  read.header = section.header;
  read.structure_text = std::move(section.structure_text);
  read.l_scale = section.l_scale;
  read.l_offset = section.l_offset;
  const auto count = static_cast<size_t>(std::clamp(section.header.point_count, 0, kMaxPoints));
  read.points.assign(section.points.begin() + 1, section.points.begin() + 1 + count);
  read.division = section.division;
  if (!AllUnset(section.boundary))
    read.boundary = std::make_unique<BoundaryTable>(section.boundary);
}

// Empties what a read into `scratch` can have written, however far it got: the
// header, the points up to the point count read, the division table, the boundary
// parameters and the structure line. A copy of a whole empty section would move
// 14 kB for each section, however small.
void Unwrite(Section& scratch) {
  const auto count = static_cast<size_t>(std::clamp(scratch.header.point_count, 0, kMaxPoints));
  std::fill(scratch.points.begin() + 1, scratch.points.begin() + 1 + count, SurveyPoint());
  scratch.header = SectionHeader();
  scratch.structure_text.clear();
  scratch.division.fill(0);
  scratch.ClearBoundaryParams();
  scratch.l_scale = 1.0f;
  scratch.l_offset = 0.0f;
}

// Into a cleared slot.
void Restore(ReadSection& read, Section& slot) {
  slot.header = read.header;
  slot.structure_text = std::move(read.structure_text);
  slot.l_scale = read.l_scale;
  slot.l_offset = read.l_offset;
  std::copy(read.points.begin(), read.points.end(), slot.points.begin() + 1);
  slot.division = read.division;
  if (read.boundary) slot.boundary = *read.boundary;
}

// KP order; a KP that is not a number sorts last, so the order stays a strict one.
bool KpBefore(const ReadSection& a, const ReadSection& b) {
  const float x = a.header.kp;
  const float y = b.header.kp;
  if (std::isnan(x)) return false;
  if (std::isnan(y)) return true;
  return x < y;
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

// Reads every section of one file; false (with the file's sections left out) when
// any of them is faulty.
// Where the text of a file ends once the blank lines at its end are left out.
size_t EndOfText(std::string_view text) {
  // Editors and office tools often leave empty lines at the end. They end the file
  // only where no section is being read: the structure line of the last section may
  // itself be empty, and then belongs to that section.
  size_t end = 0;
  for (LineCursor scan(text); !scan.AtEnd();) {
    const size_t start = scan.Offset();
    const std::string_view line = scan.Next();
    if (!IsBlankLine(line)) end = start + line.size();
  }
  return end;
}

bool ReadOneFile(const SectionFileBytes& file, size_t index, Section& scratch,
                 std::vector<ReadSection>& out, SectionFilesReport& report) {
  ReadError error;
  if (EndOfText(file.bytes) == 0) {
    error.reason = "断面のデータがありません。";
    report.failures.push_back(DescribeReadError(file.name, error));
    return false;
  }
  // A UTF-8 file is read converted; a file that is no survey file is refused.
  std::string converted;
  std::string_view text;
  ReadNotes notes;
  if (!SurveyFileText(file.bytes, converted, text, &notes, error)) {
    report.failures.push_back(DescribeReadError(file.name, error));
    return false;
  }
  const size_t end = EndOfText(text);
  LineCursor cursor(text);
  const size_t first = out.size();
  while (cursor.Offset() < end) {
    ReadSection& read = out.emplace_back();
    read.file = index;
    const bool ok =
        ReadNativeSection(cursor, scratch, &read.extras, error, /*cleared=*/true, &notes);
    if (ok) Keep(scratch, read);
    Unwrite(scratch);
    if (!ok) {
      out.resize(first);
      report.failures.push_back(DescribeReadError(file.name, error));
      return false;
    }
  }
  const std::string said = DescribeReadNotes(file.name, notes);
  if (!said.empty()) report.notes.push_back(said);
  return true;
}

// Puts the sections in KP order (of one KP, in the order read) and keeps those of
// the lowest KPs when there are more than a survey holds. The order is found on
// indices and each section moved once at most: none when they came in order.
void KeepLowestKps(std::vector<ReadSection>& sections, SectionFilesReport& report) {
  std::vector<size_t> order(sections.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return KpBefore(sections[a], sections[b]); });
  const size_t kept = std::min(sections.size(), static_cast<size_t>(kMaxSections));
  if (kept < sections.size()) {
    const float first_dropped = sections[order[kept]].header.kp;
    if (report.sections_dropped == 0 || first_dropped < report.first_dropped_kp) {
      report.first_dropped_kp = first_dropped;
    }
    report.sections_dropped += static_cast<int>(sections.size() - kept);
  }
  if (kept == sections.size() && std::is_sorted(order.begin(), order.end())) return;
  std::vector<ReadSection> sorted;
  sorted.reserve(kept);
  for (size_t i = 0; i < kept; ++i) sorted.push_back(std::move(sections[order[i]]));
  sections = std::move(sorted);
}

}  // namespace

std::string SectionFilesReport::Text() const {
  std::string text = Format("断面ファイル %d 個のうち %d 個から %d 断面を読み込みました。\r\n",
                            files, files_read, sections_read);
  if (!failures.empty()) {
    AppendFormat(text, "\r\n読み込めなかったファイル（%d 個）：\r\n",
                 static_cast<int>(failures.size()));
    for (const std::string& f : failures) text += f + "\r\n";
  }
  if (!duplicates.empty()) {
    text += "\r\n同じ距離標の断面があります：\r\n";
    for (const std::string& d : duplicates) text += d + "\r\n";
  }
  if (sections_dropped > 0) {
    AppendFormat(
        text, "\r\n断面数が%dを超えたため、距離標 %.3f 以降の %d 断面は読み込みませんでした。\r\n",
        kMaxSections, static_cast<double>(first_dropped_kp), sections_dropped);
  }
  if (!notes.empty()) text += "\r\n" + NotesText() + "\r\n";
  return text;
}

std::string SectionFilesReport::NotesText() const {
  std::string text;
  for (const std::string& n : notes) {
    if (!text.empty()) text += "\r\n";
    text += n;
  }
  return text;
}

void ReadSectionFiles(const std::vector<SectionFileBytes>& files, Survey& survey,
                      SectionFilesReport& report) {
  survey.Clear();
  report.files += static_cast<int>(files.size());
  std::vector<ReadSection> sections;
  // An office's folder holds one section per file, as a rule.
  sections.reserve(std::min(files.size(), 2 * static_cast<size_t>(kMaxSections) + 1));
  // Every section is read into slot 0 first (it holds no section: no allocation of
  // a section for each read), then kept compactly.
  Section& scratch = survey.section(0);
  for (size_t i = 0; i < files.size(); ++i) {
    if (ReadOneFile(files[i], i, scratch, sections, report)) ++report.files_read;
    // Memory stays bounded whatever the folder holds.
    if (sections.size() > 2 * static_cast<size_t>(kMaxSections)) KeepLowestKps(sections, report);
  }
  KeepLowestKps(sections, report);
  survey.Clear();  // slot 0, the only one used, empty again

  const int count = static_cast<int>(sections.size());
  for (int s = 1; s <= count; ++s) {
    ReadSection& read = sections[static_cast<size_t>(s - 1)];
    Restore(read, survey.section(s));
    survey.extra(s) = std::move(read.extras);
  }
  // Sections of one KP are neighbours now; each such KP is one line.
  for (int s = 1; s <= count;) {
    int last = s;
    while (last < count && survey.section(last + 1).header.kp == survey.section(s).header.kp) {
      ++last;
    }
    if (last > s) {
      std::string line = Format("距離標 %8.3f：", static_cast<double>(survey.section(s).header.kp));
      for (int k = s; k <= last; ++k) {
        if (k > s) line += "、";
        line += Utf8ToCp932(files[sections[static_cast<size_t>(k - 1)].file].name);
      }
      report.duplicates.push_back(line);
    }
    s = last + 1;
  }
  report.sections_read = count;
  survey.FinishLoad(count);
}

std::string SectionFileName(std::string_view pattern, const Survey& survey, int s) {
  std::string name;
  for (size_t i = 0; i < pattern.size();) {
    if (pattern.substr(i, 4) == "{KP}") {
      name += Format("%.3f", static_cast<double>(survey.section(s).header.kp));
      i += 4;
    } else if (pattern.substr(i, 4) == "{NO}") {
      name += Format("%03d", s);
      i += 4;
    } else {
      name += pattern[i++];
    }
  }
  return name;
}

std::string SectionFileNames(std::string_view pattern, const Survey& survey,
                             std::vector<std::string>& names) {
  names.clear();
  if (pattern.find_first_not_of(' ') == std::string_view::npos) {
    return "ファイル名の形式を入力してください。";
  }
  if (pattern.find('/') != std::string_view::npos || pattern.find('\0') != std::string_view::npos) {
    return "ファイル名の形式に「/」は使えません。";
  }
  for (int s = 1; s <= survey.section_count; ++s) {
    names.push_back(SectionFileName(pattern, survey, s));
    if (names.back() == "." || names.back() == "..") {
      return "ファイル名の形式からファイル名になりません。";
    }
  }
  std::vector<size_t> order(names.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&names](size_t a, size_t b) { return names[a] < names[b]; });
  for (size_t i = 1; i < order.size(); ++i) {
    if (names[order[i]] == names[order[i - 1]]) {
      return Format("断面 %d と断面 %d が同じファイル名「", static_cast<int>(order[i - 1]) + 1,
                    static_cast<int>(order[i]) + 1) +
             Utf8ToCp932(names[order[i]]) +
             "」になります。{NO}（断面番号）を含む形式にしてください。";
    }
  }
  return {};
}

std::string WriteSectionFile(const Survey& survey, int s) {
  std::string out;
  AppendNativeSection(out, survey, s);
  return out;
}

}  // namespace kawax
