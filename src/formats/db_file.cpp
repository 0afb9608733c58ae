#include "formats/db_file.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/fast_number.h"
#include "base/file_bytes.h"
#include "base/printf.h"
#include "formats/section_sides.h"
#include "model/legend.h"

namespace kawax {
namespace {

// Inland ground is legend 49 in the DB format and 28 in the program.
constexpr int kDbInland = 49;

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// A field cut out of a line by column and width; beyond the end of a short line it
// is empty, so short lines read as blank fields.
std::string_view Field(std::string_view line, size_t column, size_t width) {
  if (column >= line.size()) return {};
  return line.substr(column, width);
}

// Why a field could not be read; empty while every field read so far was sound.
// The reader checks it after each line, so the fault names the line.
struct FieldFault {
  std::string reason;
};

// True when `text` is an optional sign followed by digits with at most one decimal
// point: what fixed-column writers put in a number field. Exponents ("1e30"),
// "inf", "nan", hexadecimal and letters are not numbers of this format.
bool IsPlainNumber(std::string_view text, bool allow_point) {
  size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digits = true;
    } else if (text[i] == '.' && allow_point && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

void NoteFault(FieldFault& fault, size_t column, size_t width, std::string_view field) {
  if (!fault.reason.empty()) return;
  std::string shown;
  for (char c : field) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
  fault.reason =
      Format("%zu～%zu桁目「%s」は数値ではありません。", column + 1, column + width, shown.c_str());
}

// Legend codes, years and months: blank is 0; otherwise a decimal integer between
// blanks ("08" is 8, never octal).
int IntegerField(std::string_view line, size_t column, size_t width, FieldFault& fault) {
  const std::string_view field = Field(line, column, width);
  const size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  const std::string_view text = field.substr(first, field.find_last_not_of(' ') - first + 1);
  if (!IsPlainNumber(text, false)) {
    NoteFault(fault, column, width, field);
    return 0;
  }
  int value = 0;
  Scan(std::string(text), "%d", &value);  // at most five digits: always in range
  return value;
}

// The counts of the section line decide how many lines belong to the section, so
// they must be whole numbers (or blank); anything else means the line is not a
// section line and reading on would take every following line for something else.
bool CountField(std::string_view line, size_t column, size_t width, int& value) {
  FieldFault fault;
  value = IntegerField(line, column, width, fault);
  return fault.reason.empty();
}

// Lengths, heights and KP: leading blanks dropped, every other blank is the digit 0
// (fixed-column writers pad with blanks where they mean zeros), then divided by the
// field's scale. A blank field is 0.
float NumericField(std::string_view line, size_t column, size_t width, float scale,
                   FieldFault& fault) {
  const std::string_view field = Field(line, column, width);
  const size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0.0f;
  std::string text(field.substr(first));
  std::replace(text.begin(), text.end(), ' ', '0');
  if (!IsPlainNumber(text, true)) {
    NoteFault(fault, column, width, field);
    return 0.0f;
  }
  // Plain integers, all a DB file normally holds, are converted directly.
  long long whole = 0;
  size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  const bool negative = text[0] == '-';
  bool integer = true;
  for (; i < text.size() && integer; ++i) {
    if (text[i] == '.') integer = false;
    else whole = whole * 10 + (text[i] - '0');
  }
  if (integer) {
    // In double, so that the float is the one nearest to the decimal value even for
    // more digits than a float holds.
    return static_cast<float>(static_cast<double>(negative ? -whole : whole) / scale);
  }
  float value = 0.0f;
  Scan(text, "%f", &value);  // at most eight characters: always finite
  return value / scale;
}

// Survey date YYYYMM00 from the era letter, year of the era and month. A blank
// field is an undated section, which the export writes as five blanks.
int EraDateField(std::string_view line, FieldFault& fault) {
  if (IsBlank(Field(line, 0, 5))) return 0;
  const bool heisei = line[0] == 'H' || line[0] == 'h';
  const int year = IntegerField(line, 1, 2, fault) + 1925 + (heisei ? 63 : 0);
  const int month = IntegerField(line, 3, 2, fault);
  return year * 10000 + month * 100;
}

bool Fail(ReadError& error, size_t line_index, std::string reason) {
  error.line = static_cast<int>(line_index) + 1;
  error.reason = std::move(reason);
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
      return Fail(
          error, record1,
          "DB様式の断面の行ではありません（26～40桁目の測点数・項目数が数値ではありません）。");
    }
    if (n < 0 || list_a < 0 || list_b < 0) {
      return Fail(error, record1, "測点数または項目数が負の値です。");
    }

    Section& section = survey.section(read + 1);  // cleared with the survey
    SectionHeader& h = section.header;
    FieldFault fault;
    h.kp = NumericField(line1, 17, 6, 100.0f, fault);
    if (!fault.reason.empty()) return Fail(error, record1, fault.reason);

    // Records 2 and 3 may be blank lines (a writer that trims trailing blanks leaves
    // nothing of a line without values), but they must be there.
    if (next + 2 > lines.size()) {
      return Fail(error, lines.size(),
                  "ファイルが断面の途中で終わっています（断面の行が足りません）。");
    }
    const std::string_view line2 = lines[next++];
    h.left_stake_height = NumericField(line2, 20, 7, 1000.0f, fault);
    h.right_stake_height = NumericField(line2, 47, 7, 1000.0f, fault);
    h.flow_distance = NumericField(line2, 54, 7, 1000.0f, fault);
    if (!fault.reason.empty()) return Fail(error, next - 1, fault.reason);

    const std::string_view line3 = lines[next++];
    h.survey_date = EraDateField(line3, fault);
    h.left_inland_height = NumericField(line3, 20, 7, 1000.0f, fault);
    h.right_inland_height = NumericField(line3, 27, 7, 1000.0f, fault);
    if (!fault.reason.empty()) return Fail(error, next - 1, fault.reason);

    // Four points a line, 18 columns each: legend (2), L (8), H (8). Points beyond
    // the capacity are read over and dropped.
    const int point_lines = (n + 3) / 4;
    for (int i = 0; i < point_lines; ++i) {
      if (next >= lines.size()) {
        return Fail(error, lines.size(),
                    "ファイルが断面の途中で終わっています（測点の行が足りません）。");
      }
      const std::string_view line = lines[next++];
      for (int j = 0; j < 4; ++j) {
        const int k = 4 * i + j + 1;
        if (k > n) break;
        if (k > kMaxPoints) continue;
        const size_t column = 18 * static_cast<size_t>(j);
        SurveyPoint& p = section.point(k);
        p.legend = IntegerField(line, column, 2, fault);
        if (p.legend == kDbInland) p.legend = legend::kInland;
        p.l = NumericField(line, column + 2, 8, 1000.0f, fault);
        p.h = NumericField(line, column + 10, 8, 1000.0f, fault);
      }
      if (!fault.reason.empty()) return Fail(error, next - 1, fault.reason);
    }
    h.point_count = std::min(n, kMaxPoints);

    // The two item lists (two and four items a line) are not part of the survey.
    const size_t list_lines =
        static_cast<size_t>((list_a + 1) / 2) + static_cast<size_t>((list_b + 3) / 4);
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

std::optional<long long> ScaleForDb(double v, double factor) {
  // A survey value is a 32-bit float that stands for every number within half its
  // spacing: 21.3 is held as 21.2999992, 2048.005 as 2048.00488. A tenth of a unit
  // covers that up to 2048 m; beyond, the float's own half spacing does, so that a
  // value comes out as the millimetres it was read from.
  const float held = std::fabs(static_cast<float>(v));
  const double half_spacing =
      std::isfinite(held) ? (std::nextafter(held, HUGE_VALF) - held) / 2.0 * factor : 0.0;
  const double tolerance = std::max(0.1, half_spacing);
  const double scaled = v * factor + (v >= 0.0 ? tolerance : -tolerance);
  // Far beyond any field's width (and NaN and the infinities): no whole number, and
  // the conversion would be undefined.
  if (!(std::fabs(scaled) < 1e15)) return std::nullopt;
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

int DbLegend(int code) {
  switch (code) {
    case legend::kInland: return kDbInland;
    case legend::kLandsideShoulder: return legend::kLeveeShoulder;
    case legend::kRiversideLeftToe: return legend::kLeftLeveeToe;
    case legend::kRiversideRightToe: return legend::kRightLeveeToe;
    default: return code;
  }
}

// Writes the fields of one section's records, each right-aligned in its columns.
// A value wider than its columns would shift the rest of the line and come back
// from the import as another value: the first one is kept as the fault.
class DbSectionWriter {
 public:
  DbSectionWriter(std::string& out, int section, float kp, std::string& fault)
      : out_(out), section_(section), kp_(kp), fault_(fault) {}

  void Blanks(int width) { out_.append(static_cast<size_t>(width), ' '); }

  // `shown` is what a refusal quotes; `point`, when not 0, the point the value is of.
  void Text(std::string_view text, int width, const char* what, std::string_view shown) {
    if (!Fits(text, width)) Refuse(what, 0, std::string(shown), width);
  }

  void Integer(long long v, int width, const char* what, int point = 0) {
    const std::string text = std::to_string(v);
    if (!Fits(text, width)) Refuse(what, point, text, width);
  }

  // v × factor as a whole number (ScaleForDb), or blanks when `blank`. The message
  // of a refusal is made only then: a full survey writes 1.5 million values.
  void Scaled(double v, double factor, int width, bool blank, const char* what, int point = 0) {
    if (blank) return Blanks(width);
    const std::optional<long long> scaled = ScaleForDb(v, factor);
    if (!scaled || !Fits(std::to_string(*scaled), width)) {
      Refuse(what, point, Format("%.3f", v), width);
    }
  }

  // A header value whose blank field means 0: blanks when it is 0 in the file's
  // unit, so that 0.0004 m is written as the 0 that the import reads for blanks
  // and the same survey always gives the same line.
  void ScaledOrBlankForZero(double v, double factor, int width, const char* what) {
    const std::optional<long long> scaled = ScaleForDb(v, factor);
    Scaled(v, factor, width, scaled == 0LL, what);
  }

  // Notes the first value that does not fit and keeps the columns.
  void Refuse(const char* what, int point, const std::string& shown, int width) {
    if (fault_.empty()) {
      const std::string name = point > 0 ? Format("測点%dの%s", point, what) : std::string(what);
      fault_ = Format("断面%d（ＫＰ %.3f）の%s %s はＤＢ様式の%d桁に収まりません。", section_, kp_,
                      name.c_str(), shown.c_str(), width);
    }
    Blanks(width);
  }

 private:
  // Writes `text` right-aligned in `width` columns; false, writing nothing, when it
  // is wider.
  bool Fits(std::string_view text, int width) {
    if (static_cast<int>(text.size()) > width) return false;
    Blanks(width - static_cast<int>(text.size()));
    out_ += text;
    return true;
  }

  std::string& out_;
  int section_;
  float kp_;
  std::string& fault_;
};

// True when the import reads `era` back as the year and month of `survey_date`.
bool EraReadsBack(const std::string& era, int survey_date) {
  if (era.size() != 5) return false;
  int year = 0, month = 0, used = 0;
  if (Scan(era.substr(1, 2), "%d%n", &year, &used) != 1 || used != 2 ||
      Scan(era.substr(3, 2), "%d%n", &month, &used) != 1 || used != 2 || month < 0) {
    return false;
  }
  const int back = (year + 1925 + (era[0] == 'H' ? 63 : 0)) * 10000 + month * 100;
  return back == survey_date / 100 * 100;
}

}  // namespace

bool WriteDbSurvey(const Survey& survey, const SupplementaryData& supplementary, std::string& out,
                   std::string& message) {
  out.clear();
  out.reserve(static_cast<size_t>(survey.section_count) * 4096);
  message.clear();
  // The titles are not read back, but a longer one would shift the KP after them.
  if (supplementary.title_a.size() > 13 || supplementary.title_b.size() > 4) {
    message = Format("補完データのタイトル「%s,%s」はＤＢ様式の13桁と4桁に収まりません。",
                     supplementary.title_a.c_str(), supplementary.title_b.c_str());
    return false;
  }
  for (int s = 1; s <= survey.section_count && message.empty(); ++s) {
    const Section& section = survey.section(s);
    const SectionHeader& h = section.header;
    const size_t i = static_cast<size_t>(s);
    const int n = std::clamp(h.point_count, 0, kMaxPoints);
    const SectionSides sides = FindSectionSides(section, ShoulderCodes::kLeveeOrLandsideShoulder);
    const auto& p = section.points;
    DbSectionWriter w(out, s, h.kp, message);

    // "%13s%4s%6i%1s%1s%5i%5s%5s%32s\r\n"
    w.Text(supplementary.title_a, 13, "", "");
    w.Text(supplementary.title_b, 4, "", "");
    w.Scaled(h.kp, 100.0, 6, false, "ＫＰ");
    out += " B";
    w.Integer(n, 5, "測点数");
    w.Blanks(5 + 5 + 32);
    out += "\r\n";

    // "%20s%7s%20s%7s%7s%9s%6s\r\n"
    w.Blanks(20);
    w.ScaledOrBlankForZero(h.left_stake_height, 1000.0, 7, "左岸杭高");
    w.Blanks(20);
    w.ScaledOrBlankForZero(h.right_stake_height, 1000.0, 7, "右岸杭高");
    w.ScaledOrBlankForZero(h.flow_distance, 1000.0, 7, "流心間距離");
    w.Scaled(supplementary.value2[i], 1000.0, 9, IsUnset(supplementary.value2[i]),
             "補完データの2番目の値");
    w.Blanks(6);
    out += "\r\n";

    // "%5s %7s%7s%7s%7s%7s%19s%7s%7s%5s\r\n"
    const std::string era = DbEraDate(h.survey_date);
    if (h.survey_date != 0 && !EraReadsBack(era, h.survey_date)) {
      w.Refuse("年月日", 0, std::to_string(h.survey_date), 5);
    } else {
      w.Text(era, 5, "年月日", era);
    }
    out += ' ';
    w.Scaled(p[sides.left_shoulder].h, 1000.0, 7, sides.left_shoulder == 0, "左岸堤防肩高");
    w.Scaled(p[sides.right_shoulder].h, 1000.0, 7, sides.right_shoulder == 0, "右岸堤防肩高");
    w.ScaledOrBlankForZero(h.left_inland_height, 1000.0, 7, "左堤内高");
    w.ScaledOrBlankForZero(h.right_inland_height, 1000.0, 7, "右堤内高");
    w.Scaled(supplementary.low_water[i], 1000.0, 7, IsUnset(supplementary.low_water[i]),
             "基準低水位");
    const float roughness = supplementary.roughness[i];
    if (IsUnset(roughness)) {
      w.Blanks(19);
    } else {  // "           %4i    "
      w.Blanks(11);
      w.Scaled(roughness, 1000.0, 4, false, "粗度係数");
      w.Blanks(4);
    }
    w.Scaled(supplementary.high_water[i], 1000.0, 7, IsUnset(supplementary.high_water[i]),
             "計画高水位");
    w.Scaled(supplementary.value5[i], 1000.0, 7, IsUnset(supplementary.value5[i]),
             "補完データの5番目の値");
    const int value6 = supplementary.value6[i];
    if (IsUnset(value6)) {
      w.Blanks(5);
    } else {
      w.Integer(value6, 5, "補完データの6番目の値");
    }
    out += "\r\n";

    // "%2s%8s%8s" four to a line; empty places are blanks.
    for (int first = 1; first <= n; first += 4) {
      for (int k = first; k < first + 4; ++k) {
        if (k > n) {
          w.Blanks(18);
          continue;
        }
        w.Integer(DbLegend(p[k].legend), 2, "凡例", k);
        w.Scaled(section.TransformedL(k), 1000.0, 8, false, "Ｌ", k);
        w.Scaled(p[k].h, 1000.0, 8, false, "Ｈ", k);
      }
      out += "\r\n";
    }
  }
  if (!message.empty()) {
    out.clear();
    return false;
  }
  return true;
}

bool SaveDbFile(const std::string& path, const Survey& survey,
                const SupplementaryData& supplementary, std::string& message) {
  std::string bytes;
  if (!WriteDbSurvey(survey, supplementary, bytes, message)) return false;
  return SaveFileSafely(path, bytes, message);
}

}  // namespace kawax
