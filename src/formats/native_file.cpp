#include "formats/native_file.h"

#include <algorithm>
#include <vector>

#include "base/cp932.h"
#include "base/fast_number.h"
#include "base/file_bytes.h"
#include "base/printf.h"
#include "model/legend.h"
#include "model/division_table.h"

namespace kawax {

namespace {

// The ten parameters in the order of the point line: left five, then right five.
constexpr BoundaryParam kFileOrder[kBoundaryParams] = {
    kRoughnessLeft,  kTreeHeightLeft,  kTreeRoughnessLeft,  kMixingFLeft,  kMixingFPrimeLeft,
    kRoughnessRight, kTreeHeightRight, kTreeRoughnessRight, kMixingFRight, kMixingFPrimeRight,
};

bool Fail(ReadError& error, int line, const char* reason) {
  error.line = line;
  error.reason = reason;
  return false;
}

bool IsBlank(std::string_view line) {
  for (char c : line) {
    if (c != ' ') return false;
  }
  return true;
}

// Takes the next line; a line that is empty once its blanks are removed, or none at
// all, is a fault. Its fields are read with ScanRawCsv, which reads them as if the
// line had been fixed first.
bool NextLine(LineCursor& cursor, std::string_view& line, ReadError& error,
              const char* missing_reason) {
  if (cursor.AtEnd()) return Fail(error, cursor.LineNumber(), missing_reason);
  const int number = cursor.LineNumber();
  line = cursor.lines[cursor.next++];
  if (IsBlank(line)) return Fail(error, number, "空の行があります。");
  return true;
}


}  // namespace

void BlankZeroFields(std::string& line) {
  static const std::string zero = " 0.000";
  size_t at = 0;
  while ((at = line.find(zero, at)) != std::string::npos) {
    line.replace(at, zero.size(), "      ");
    at += zero.size();
  }
}

std::string DescribeReadError(const std::string& path, const ReadError& error) {
  std::string text = Utf8ToCp932(path);
  if (error.line > 0) text += Format(":%d", error.line);
  text += ": ";
  text += error.reason;
  return text;
}

bool ReadNativeSection(LineCursor& cursor, Section& section, ReadError& error) {
  section.Clear();
  std::string_view line;
  const int header_line = cursor.LineNumber();
  if (!NextLine(cursor, line, error, "空の行があります。")) return false;

  SectionHeader& h = section.header;
  // "%f,%f,%f,%f,%f,%f,%i,%f,%f,%f,%f,%i,%i"
  ScanRawCsv(line, {&h.kp, &h.flow_distance, &h.left_stake_height, &h.right_stake_height,
                 &h.left_water_edge_height, &h.right_water_edge_height, &h.point_count,
                 &h.left_levee_toe_height, &h.left_inland_height, &h.right_levee_toe_height,
                 &h.right_inland_height, &h.structure_flag, &h.survey_date});
  if (h.point_count < 0) return Fail(error, header_line, "測点数が負の値です。");

  for (long long k = 1; k <= h.point_count; ++k) {
    if (!NextLine(cursor, line, error,
                       "ファイルが断面の途中で終わっています（測点の行が足りません）。")) {
      return false;
    }
    if (k >= kPointSlots) continue;  // points beyond 999 are read and dropped
    SurveyPoint& p = section.point(k);
    ScanRawCsv(line, {&p.legend, &p.l, &p.h});  // "%i,%f,%f"
    if (legend::IsDivision(p.legend)) {
      // The parameters go to the row of the boundary's number; the division table
      // follows from the codes once the points are read.
      const int row = p.legend - legend::kDivision;
      auto& b = section.boundary[static_cast<size_t>(row)];
      double v[kBoundaryParams];
      for (int i = 0; i < kBoundaryParams; ++i) v[i] = b[kFileOrder[i]];
      // "%i,%f,%f,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf"
      ScanRawCsv(line, {&p.legend, &p.l, &p.h, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                     &v[7], &v[8], &v[9]});
      for (int i = 0; i < kBoundaryParams; ++i) b[kFileOrder[i]] = v[i];
    }
  }
  if (h.point_count >= kPointSlots) h.point_count = kMaxPoints;
  RebuildDivisionTable(section);

  if (h.structure_flag != 0) {
    if (cursor.AtEnd()) {
      return Fail(error, cursor.LineNumber(),
                  "構造物データの行がありません（ファイルが途中で終わっています）。");
    }
    section.structure_text = std::string(cursor.lines[cursor.next++]);
  }
  section.l_offset = 0.0f;
  section.l_scale = 1.0f;
  return true;
}

bool ReadNativeSurvey(std::string_view bytes, Survey& survey, ReadError& error) {
  survey.Clear();
  LineCursor cursor;
  cursor.lines = SplitLines(bytes);
  int read = 0;
  while (!cursor.AtEnd()) {
    if (read == kMaxSections) break;  // a 491st section is dropped
    if (!ReadNativeSection(cursor, survey.section(read + 1), error)) return false;
    ++read;
  }
  survey.FinishLoad(read);
  return true;
}

std::string WriteNativeSurvey(const Survey& survey) {
  std::string out;
  out.reserve(static_cast<size_t>(survey.section_count) * 8192);
  std::string header;
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    const SectionHeader& h = section.header;
    // "%8.3f,%8.3f,%8.3f,%8.3f,%8.3f,%8.3f,%4i,%8.3f,%8.3f,%8.3f,%8.3f,%2i,%8i\r\n"
    header.clear();
    for (float v : {h.kp, h.flow_distance, h.left_stake_height, h.right_stake_height,
                    h.left_water_edge_height, h.right_water_edge_height}) {
      AppendFixed3(header, v, 8);
      header += ',';
    }
    AppendInt(header, h.point_count, 4);
    for (float v : {h.left_levee_toe_height, h.left_inland_height, h.right_levee_toe_height,
                    h.right_inland_height}) {
      header += ',';
      AppendFixed3(header, v, 8);
    }
    header += ',';
    AppendInt(header, h.structure_flag, 2);
    header += ',';
    AppendInt(header, h.survey_date, 8);
    header += "\r\n";
    BlankZeroFields(header);
    out += header;

    const int n = std::min(h.point_count, kMaxPoints);
    for (int k = 1; k <= n; ++k) {
      // "%4i,%8.3f,%8.3f" and, for a division boundary, its ten parameters "%8.3f"
      const SurveyPoint& p = section.point(k);
      AppendInt(out, p.legend, 4);
      out += ',';
      AppendFixed3(out, section.TransformedL(k), 8);
      out += ',';
      AppendFixed3(out, p.h, 8);
      if (legend::IsDivision(p.legend)) {
        const auto& b = section.boundary[static_cast<size_t>(p.legend - legend::kDivision)];
        for (BoundaryParam param : kFileOrder) {
          out += ',';
          AppendFixed(out, b[param], 8, 3);
        }
      }
      out += "\r\n";
    }
    if (h.structure_flag != 0) {
      out += section.structure_text;
      out += "\r\n";
    }
  }
  return out;
}

bool LoadNativeFile(const std::string& path, Document& document, std::string& message) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, message)) return false;
  ReadError error;
  if (!ReadNativeSurvey(bytes, document.scratch(), error)) {
    message = DescribeReadError(path, error);
    return false;
  }
  document.CommitScratch();
  document.path = path;
  document.modified = false;
  return true;
}

bool SaveNativeFile(const std::string& path, const Survey& survey, std::string& message) {
  return SaveFileSafely(path, WriteNativeSurvey(survey), message);
}

}  // namespace kawax
