#include "formats/supplementary.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "base/fast_number.h"
#include "base/printf.h"
#include "formats/native_file.h"

namespace kawax {

namespace {

template <typename T>
constexpr std::array<T, kSectionSlots> Unset() {
  std::array<T, kSectionSlots> values{};
  values.fill(static_cast<T>(kUnset));
  return values;
}
constexpr auto kUnsetFloats = Unset<float>();
constexpr auto kUnsetInts = Unset<int>();

// The text of field `field` (1-based) of a fixed line.
std::string FieldText(std::string_view line, int field) {
  size_t at = 0;
  for (int i = 1; i < field; ++i) at = line.find(',', at) + 1;
  return std::string(line.substr(at, line.find(',', at) - at));
}

// The first of the seven fields of a fixed line (blanks removed, no empty field)
// that is not a number as a whole; 0 when they all are. Fields after them are not
// read.
int FirstFieldNotNumber(std::string_view line) {
  constexpr char kTypes[] = {'f', 'f', 'f', 'f', 'f', 'i', 'f'};
  size_t at = 0;
  for (int field = 1; field <= 7; ++field) {
    const size_t comma = line.find(',', at);
    const std::string_view text =
        line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
    if (!IsWholeNumber(text, kTypes[field - 1])) return field;
    if (comma == std::string_view::npos) return 0;
    at = comma + 1;
  }
  return 0;
}

}  // namespace

// Whole tables copied from constants (a few kB each), not filled element by
// element: every read starts here.
void SupplementaryData::Reset() {
  title_a.clear();
  title_b.clear();
  value2 = kUnsetFloats;
  roughness = kUnsetFloats;
  high_water = kUnsetFloats;
  value5 = kUnsetFloats;
  value6 = kUnsetInts;
  low_water = kUnsetFloats;
}

bool ReadSupplementaryData(std::string_view bytes, const Survey& survey, SupplementaryData& data,
                           ReadError& error) {
  data.Reset();
  LineCursor cursor(bytes);
  if (cursor.AtEnd()) return true;

  std::string title;
  for (char c : cursor.Next()) {
    if (c != ' ') title.push_back(c);
  }
  const size_t comma = title.find(',');
  data.title_a = title.substr(0, comma);
  if (comma != std::string::npos) data.title_b = title.substr(comma + 1);

  while (!cursor.AtEnd()) {
    const int number = cursor.LineNumber();
    const std::string line = FixLine(cursor.Next(), "999");
    if (line.empty()) {
      error.line = number;
      error.reason = "空の行があります。";
      return false;
    }
    // Fields the record does not reach stay unset, never the previous record's.
    constexpr float kNone = static_cast<float>(kUnset);
    float kp = 0, v2 = kNone, n = kNone, high = kNone, v5 = kNone, low = kNone;
    int v6 = static_cast<int>(kUnset);
    int bad = 0;
    // "%f,%f,%f,%f,%f,%i,%f"
    if (ScanCsv(line, {&kp, &v2, &n, &high, &v5, &v6, &low}, &bad) < 1) continue;
    // A value that is not a number would be read in part, or leave the fields after
    // it unset: the line is named instead.
    if (const int field = FirstFieldNotNumber(line); field != 0) {
      error.line = number;
      error.reason =
          Format("%d番目の値「", field) + FieldText(line, field) + "」が数値ではありません。";
      return false;
    }
    if (bad != 0) {
      error.line = number;
      error.reason = UnrepresentableReason(bad);
      return false;
    }
    for (int s = 1; s <= survey.section_count; ++s) {
      if (survey.section(s).header.kp != kp) continue;  // exact, as 32-bit floats
      data.value2[static_cast<size_t>(s)] = v2;
      data.roughness[static_cast<size_t>(s)] = n;
      data.high_water[static_cast<size_t>(s)] = high;
      data.value5[static_cast<size_t>(s)] = v5;
      data.value6[static_cast<size_t>(s)] = v6;
      data.low_water[static_cast<size_t>(s)] = low;
    }
  }
  return true;
}

namespace {

// `value` with three decimals, or as many more (up to nine) as it takes to read
// back as the same float (read as the reader reads, whatever the process locale).
std::string Digits(float value) {
  for (int d = 3; d <= 9; ++d) {
    std::string text = Format("%.*f", d, static_cast<double>(value));
    float back = 0;
    if (Scan(text, "%f", &back) == 1 && back == value) return text;
  }
  return Format("%.9g", static_cast<double>(value));
}

// A field's value as Digits writes it; unset as "999".
std::string ValueText(float value) { return IsUnset(value) ? std::string("999") : Digits(value); }

}  // namespace

std::string WriteSupplementaryData(std::string_view title,
                                   const std::vector<SupplementaryRecord>& records) {
  std::string out(title);
  out += "\r\n";
  for (const SupplementaryRecord& r : records) {
    // The KP is the key, never unset: always a number.
    out += Digits(r.kp) + ',' + ValueText(r.value2) + ',' + ValueText(r.roughness) + ',' +
           ValueText(r.high_water) + ',' + ValueText(r.value5) + ',' + Format("%d", r.value6) +
           ',' + ValueText(r.low_water) + "\r\n";
  }
  return out;
}

std::string WriteSupplementaryRoughness(const Survey& survey,
                                        const std::array<float, kSectionSlots>& roughness,
                                        std::string_view title) {
  std::vector<SupplementaryRecord> records;
  for (int s = 1; s <= survey.section_count && s < kSectionSlots; ++s) {
    SupplementaryRecord record;
    record.kp = survey.section(s).header.kp;
    record.roughness = roughness[static_cast<size_t>(s)];
    records.push_back(record);
  }
  return WriteSupplementaryData(title, records);
}

namespace {

// The KP the way the records name it: three decimals when they read back as the
// same float, else as many digits as it takes.
std::string KpText(float kp) {
  std::string text = Format("%.3f", static_cast<double>(kp));
  if (std::strtof(text.c_str(), nullptr) != kp) text = Format("%.9g", static_cast<double>(kp));
  return text;
}

// `line` with its field 3 (1-based) replaced by `value`.
std::string WithThirdField(std::string_view line, const std::string& value) {
  size_t start = 0;
  for (int commas = 0; commas < 2; ++commas) {
    const size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      // Fewer than three fields: empty ones up to the third.
      std::string out(line);
      for (; commas < 2; ++commas) out += ',';
      return out + value;
    }
    start = comma + 1;
  }
  const size_t end = line.find(',', start);
  std::string out(line.substr(0, start));
  out += value;
  if (end != std::string_view::npos) out += line.substr(end);
  return out;
}

}  // namespace

std::string SupplementaryWithRoughness(std::string_view bytes, const Survey& survey,
                                       const std::array<float, kSectionSlots>& roughness) {
  std::string out;
  out.reserve(bytes.size() + 64);
  std::vector<bool> written(kSectionSlots, false);
  size_t at = 0;
  bool title = true;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    std::string_view whole = bytes.substr(at, end - at);
    at = end;
    // The line without its line end, which is kept as it was.
    size_t body = whole.size();
    if (body > 0 && whole[body - 1] == '\n') --body;
    if (body > 0 && whole[body - 1] == '\r') --body;
    const std::string_view line = whole.substr(0, body);
    const std::string_view ending = whole.substr(body);
    float kp = 0;
    if (title || ScanCsv(FixLine(line, "999"), {&kp}) < 1) {
      title = false;
      out += whole;
      continue;
    }
    std::optional<float> n;
    for (int s = 1; s <= survey.section_count; ++s) {
      if (survey.section(s).header.kp != kp) continue;  // exact, as the reader matches
      if (IsUnset(roughness[static_cast<size_t>(s)])) continue;
      n = roughness[static_cast<size_t>(s)];
      written[static_cast<size_t>(s)] = true;
    }
    if (!n) {
      out += whole;
      continue;
    }
    out += WithThirdField(line, Format("%.4f", static_cast<double>(*n)));
    out += ending;
  }
  if (title) out += "補完データ\r\n";  // an empty file gets a title line
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  for (int s = 1; s <= survey.section_count; ++s) {
    const float n = roughness[static_cast<size_t>(s)];
    if (written[static_cast<size_t>(s)] || IsUnset(n)) continue;
    // Every section at this KP reads the one record.
    for (int t = s; t <= survey.section_count; ++t) {
      if (survey.section(t).header.kp == survey.section(s).header.kp) {
        written[static_cast<size_t>(t)] = true;
      }
    }
    out += KpText(survey.section(s).header.kp) + ",," + Format("%.4f", static_cast<double>(n)) +
           "\r\n";
  }
  return out;
}

}  // namespace kawax
