#include "formats/db_file.h"

#include <algorithm>
#include <cmath>

#include "base/fast_number.h"
#include "base/file_bytes.h"
#include "base/printf.h"
#include "formats/section_sides.h"
#include "model/legend.h"

namespace kawax {
namespace {

// Inland ground is legend 49 in the DB format and 28 in the program.
constexpr int kDbInland = 49;

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// A field cut out of a line by column and width; beyond the end of a short line it
// is empty, so short lines read as blank fields.
std::string_view Field(std::string_view line, size_t column, size_t width) {
  if (column >= line.size()) return {};
  return line.substr(column, width);
}

// Legend codes, years and months: blank is 0; otherwise a decimal integer after any
// leading blanks ("08" is 8, never octal).
int IntegerField(std::string_view line, size_t column, size_t width) {
  const std::string_view field = Field(line, column, width);
  if (IsBlank(field)) return 0;
  int value = 0;
  if (Scan(std::string(field), "%d", &value) != 1) return 0;
  return value;
}

// The counts of the section line decide how many lines belong to the section, so
// they must be whole numbers (or blank); anything else means the line is not a
// section line and reading on would take every following line for something else.
bool CountField(std::string_view line, size_t column, size_t width, int& value) {
  std::string_view field = Field(line, column, width);
  const size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    value = 0;
    return true;
  }
  field = field.substr(first, field.find_last_not_of(' ') - first + 1);
  size_t digits = (field[0] == '+' || field[0] == '-') ? 1 : 0;
  if (digits == field.size()) return false;
  for (size_t i = digits; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return false;
  }
  value = IntegerField(line, column, width);
  return true;
}

// Lengths, heights and KP: leading blanks dropped, every other blank is the digit 0
// (fixed-column writers pad with blanks where they mean zeros), then divided by the
// field's scale. A blank field is 0.
float NumericField(std::string_view line, size_t column, size_t width, float scale) {
  const std::string_view field = Field(line, column, width);
  const size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0.0f;
  std::string text(field.substr(first));
  std::replace(text.begin(), text.end(), ' ', '0');
  // Plain integers, all a DB file normally holds, are converted directly: a whole
  // number of at most eight digits gives the same float as "%f" would.
  long long whole = 0;
  size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  const bool negative = text[0] == '-';
  bool plain = i < text.size();
  for (; i < text.size() && plain; ++i) {
    if (text[i] < '0' || text[i] > '9') plain = false;
    else whole = whole * 10 + (text[i] - '0');
  }
  float value = 0.0f;
  if (plain) {
    value = static_cast<float>(negative ? -whole : whole);
  } else if (Scan(text, "%f", &value) != 1 || !std::isfinite(value)) {
    return 0.0f;
  }
  return value / scale;
}

// Survey date YYYYMM00 from the era letter, year of the era and month. A blank
// field is an undated section, which the export writes as five blanks.
int EraDateField(std::string_view line) {
  if (IsBlank(Field(line, 0, 5))) return 0;
  const bool heisei = line[0] == 'H' || line[0] == 'h';
  const int year = IntegerField(line, 1, 2) + 1925 + (heisei ? 63 : 0);
  const int month = IntegerField(line, 3, 2);
  return year * 10000 + month * 100;
}

bool Fail(ReadError& error, size_t line_index, const char* reason) {
  error.line = static_cast<int>(line_index) + 1;
  error.reason = reason;
  return false;
}

}  // namespace

bool ReadDbSurvey(std::string_view bytes, Survey& survey, ReadError& error) {
  survey.Clear();
  const std::vector<std::string_view> lines = SplitLines(bytes);

  // Blank lines after the last section (editors and spreadsheets leave them) end the
  // file rather than start an empty section of KP 0.
  size_t end = lines.size();
  while (end > 0 && IsBlank(lines[end - 1])) --end;
  if (end == 0) {
    error.line = 0;
    error.reason = "DB様式のデータがありません（空のファイルです）。";
    return false;
  }

  size_t next = 0;
  int read = 0;
  while (next < end && read < kMaxSections) {
    const size_t record1 = next;
    const std::string_view line1 = lines[next++];
    int n = 0, list_a = 0, list_b = 0;
    if (!CountField(line1, 25, 5, n) || !CountField(line1, 30, 5, list_a) ||
        !CountField(line1, 35, 5, list_b)) {
      return Fail(error, record1,
                  "DB様式の断面の行ではありません（26～40桁目の測点数・項目数が数値ではありません）。");
    }
    if (n < 0 || list_a < 0 || list_b < 0) {
      return Fail(error, record1, "測点数または項目数が負の値です。");
    }

    Section& section = survey.section(read + 1);  // cleared with the survey
    SectionHeader& h = section.header;
    h.kp = NumericField(line1, 17, 6, 100.0f);

    // Records 2 and 3 may be blank lines (a writer that trims trailing blanks leaves
    // nothing of a line without values), but they must be there.
    if (next + 2 > lines.size()) {
      return Fail(error, lines.size(), "ファイルが断面の途中で終わっています（断面の行が足りません）。");
    }
    const std::string_view line2 = lines[next++];
    h.left_stake_height = NumericField(line2, 20, 7, 1000.0f);
    h.right_stake_height = NumericField(line2, 47, 7, 1000.0f);
    h.flow_distance = NumericField(line2, 54, 7, 1000.0f);

    const std::string_view line3 = lines[next++];
    h.survey_date = EraDateField(line3);
    h.left_inland_height = NumericField(line3, 20, 7, 1000.0f);
    h.right_inland_height = NumericField(line3, 27, 7, 1000.0f);

    // Four points a line, 18 columns each: legend (2), L (8), H (8). Points beyond
    // the capacity are read over and dropped.
    const int point_lines = (n + 3) / 4;
    for (int i = 0; i < point_lines; ++i) {
      if (next >= lines.size()) {
        return Fail(error, lines.size(), "ファイルが断面の途中で終わっています（測点の行が足りません）。");
      }
      const std::string_view line = lines[next++];
      for (int j = 0; j < 4; ++j) {
        const int k = 4 * i + j + 1;
        if (k > n) break;
        if (k > kMaxPoints) continue;
        const size_t column = 18 * static_cast<size_t>(j);
        SurveyPoint& p = section.point(k);
        p.legend = IntegerField(line, column, 2);
        if (p.legend == kDbInland) p.legend = legend::kInland;
        p.l = NumericField(line, column + 2, 8, 1000.0f);
        p.h = NumericField(line, column + 10, 8, 1000.0f);
      }
    }
    h.point_count = std::min(n, kMaxPoints);

    // The two item lists (two and four items a line) are not part of the survey.
    const size_t list_lines = static_cast<size_t>((list_a + 1) / 2) + static_cast<size_t>((list_b + 3) / 4);
    next = std::min(next + list_lines, lines.size());

    // Water-edge and levee-toe heights, the structure, the L transform, the division
    // table and the boundary parameters keep their cleared values: the format does
    // not carry them, and the check commands fill the heights in.
    ++read;
  }
  survey.FinishLoad(read);
  return true;
}

bool LoadDbFile(const std::string& path, Document& document, std::string& message) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, message)) return false;
  ReadError error;
  if (!ReadDbSurvey(bytes, document.scratch(), error)) {
    message = DescribeReadError(path, error);
    return false;
  }
  document.CommitScratch();
  return true;
}

long long ScaleForDb(double v, double factor) {
  double scaled = v * factor + (v >= 0.0 ? 0.1 : -0.1);
  // Values far beyond any field's width only come from broken data; keep the
  // conversion defined.
  scaled = std::clamp(scaled, -1e15, 1e15);
  return static_cast<long long>(scaled);
}

std::string DbEraDate(int survey_date) {
  if (survey_date == 0) return {};
  const int year = survey_date / 10000;
  const std::string digits = Format("%8i", survey_date);
  const std::string month = digits.substr(4, 2);
  if (year < 1989) return Format("S%2i%2s", year - 1925, month.c_str());
  return Format("H%2i%2s", year - 1988, month.c_str());
}

namespace {

// A field of whole millimetres, or nothing (blanks of the field's width) when
// `blank` holds.
std::string Millimetres(double v, bool blank) {
  if (blank) return {};
  return Format("%lld", ScaleForDb(v, 1000.0));
}

int DbLegend(int code) {
  switch (code) {
    case legend::kInland: return kDbInland;
    case legend::kLandsideShoulder: return legend::kLeveeShoulder;
    case legend::kRiversideLeftToe: return legend::kLeftLeveeToe;
    case legend::kRiversideRightToe: return legend::kRightLeveeToe;
    default: return code;
  }
}

}  // namespace

std::string WriteDbSurvey(const Survey& survey, const SupplementaryData& supplementary) {
  std::string out;
  out.reserve(static_cast<size_t>(survey.section_count) * 4096);
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    const SectionHeader& h = section.header;
    const size_t i = static_cast<size_t>(s);
    const int n = std::min(h.point_count, kMaxPoints);
    const SectionSides sides = FindSectionSides(section);
    const auto& p = section.points;

    AppendFormat(out, "%13s%4s%6lld%1s%1s%5i%5s%5s%32s\r\n", supplementary.title_a.c_str(),
                 supplementary.title_b.c_str(), ScaleForDb(h.kp, 100.0), " ", "B", n, "", "", "");

    AppendFormat(out, "%20s%7s%20s%7s%7s%9s%6s\r\n", "",
                 Millimetres(h.left_stake_height, h.left_stake_height == 0.0f).c_str(), "",
                 Millimetres(h.right_stake_height, h.right_stake_height == 0.0f).c_str(),
                 Millimetres(h.flow_distance, h.flow_distance == 0.0f).c_str(),
                 Millimetres(supplementary.value2[i], IsUnset(supplementary.value2[i])).c_str(), "");

    const float roughness = supplementary.roughness[i];
    const std::string roughness_field =
        IsUnset(roughness) ? std::string() : Format("           %4lld    ", ScaleForDb(roughness, 1000.0));
    const int value6 = supplementary.value6[i];
    AppendFormat(
        out, "%5s %7s%7s%7s%7s%7s%19s%7s%7s%5s\r\n", DbEraDate(h.survey_date).c_str(),
        Millimetres(p[sides.left_shoulder].h, sides.left_shoulder == 0).c_str(),
        Millimetres(p[sides.right_shoulder].h, sides.right_shoulder == 0).c_str(),
        Millimetres(h.left_inland_height, h.left_inland_height == 0.0f).c_str(),
        Millimetres(h.right_inland_height, h.right_inland_height == 0.0f).c_str(),
        Millimetres(supplementary.low_water[i], IsUnset(supplementary.low_water[i])).c_str(),
        roughness_field.c_str(),
        Millimetres(supplementary.high_water[i], IsUnset(supplementary.high_water[i])).c_str(),
        Millimetres(supplementary.value5[i], IsUnset(supplementary.value5[i])).c_str(),
        (IsUnset(value6) ? std::string() : Format("%i", value6)).c_str());

    for (int first = 1; first <= n; first += 4) {
      for (int k = first; k < first + 4; ++k) {
        if (k > n) {
          out.append(18, ' ');
          continue;
        }
        AppendInt(out, DbLegend(p[k].legend), 2);
        AppendInt(out, ScaleForDb(section.TransformedL(k), 1000.0), 8);
        AppendInt(out, ScaleForDb(p[k].h, 1000.0), 8);
      }
      out += "\r\n";
    }
  }
  return out;
}

bool SaveDbFile(const std::string& path, const Survey& survey,
                const SupplementaryData& supplementary, std::string& message) {
  return SaveFileSafely(path, WriteDbSurvey(survey, supplementary), message);
}

}  // namespace kawax
