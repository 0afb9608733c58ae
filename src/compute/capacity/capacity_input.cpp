/*
 * Turns the user's discharge text and the start-table and design-range files into checked values
 * for the capacity request. Fields splits on commas and trims blanks and tabs. ReadNumberLines
 * runs each non-blank line through it, reads a fixed count of numbers, and treats an unreadable
 * first line as a heading. The file readers then check each row's discharge and order, and every
 * message names the file line it came from. Both discharge parsers test each value with
 * IsValidDischarge and limit the number of runs to kMostCapacityRuns.
 */
#include "compute/capacity/capacity_input.h"

#include <algorithm>
#include <cmath>

#include "base/printf.h"
#include "base/typed_number.h"
#include "compute/hydraulics/flow_input.h"

namespace kawax {
namespace {

// The comma-separated fields of a line, blanks around each dropped.
std::vector<std::string> Fields(std::string_view line) {
  // Empty pieces are kept as empty fields, and a line with no comma gives a single field; for
  // example "1, 2,,3" gives "1", "2", "" and "3".
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    std::string_view f = line.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) f.remove_prefix(1);
    while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.remove_suffix(1);
    fields.emplace_back(f);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

// One whole field as a finite number (full-width digits read as ASCII).
bool ReadField(const std::string& text, double& value) { return ReadNumberText(text, value); }

// Reads `fields` numbers from each line; a first line that does not read is a
// heading. The values of line n are row n; each row's line number too.
bool ReadNumberLines(std::string_view bytes, size_t count, const std::string& name,
                     std::vector<std::vector<double>>& rows, std::vector<int>& lines,
                     std::string& message) {
  // Counts every physical line, blank ones too, so the line numbers in messages and in `lines`
  // match the file as it is shown.
  int number = 0;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    // When the last line has no newline, this steps one past size() and the loop ends.
    at = end + 1;
    ++number;
    // Drops the carriage return of CRLF line ends so the last field still reads as a number.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line holding only blanks, tabs and commas is skipped but still counted.
    if (line.find_first_not_of(" \t,") == std::string_view::npos) continue;
    const std::vector<std::string> fields = Fields(line);
    std::vector<double> values(count);
    // Fields beyond `count` are ignored; too few fails the line.
    bool ok = fields.size() >= count;
    for (size_t i = 0; ok && i < count; ++i) ok = ReadField(fields[i], values[i]);
    if (!ok) {
      if (number == 1) continue;  // a heading
      message = Format("%s の %d 行目：%zu 個の数値（カンマ区切り）が読めません", name.c_str(),
                       number, count);
      return false;
    }
    rows.push_back(std::move(values));
    lines.push_back(number);
  }
  return true;
}

std::string DischargeMessage(double q) {
  return Format("流量 %g は 0 より大きく 1,000,000 m3/s 以下の値にして下さい", q);
}

}  // namespace

// Splits on every colon, so "1:2" and "1:2:3:4" both fail the three-part check below.
std::optional<std::vector<double>> ParseDischargeRange(std::string_view text,
                                                       std::string& message) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t colon = text.find(':', start);
    parts.emplace_back(text.substr(
        start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  double v[3] = {};
  if (parts.size() != 3 || !ReadField(parts[0], v[0]) || !ReadField(parts[1], v[1]) ||
      !ReadField(parts[2], v[2])) {
    message = "流量の範囲は「最小:最大:間隔」の３つの数値で指定して下さい（入力：「" +
              std::string(text) + "」）";
    return std::nullopt;
  }
  const double from = v[0], to = v[1], step = v[2];
  // Both tests are written negated so that any failed comparison refuses the range; `to` equal to
  // `from` gives one discharge.
  if (!(step > 0) || !(to >= from)) {
    message = Format(
        "流量の範囲 %g:%g:%g には計算する流量がありません（最大を最小以上、間隔を 0 "
        "より大きく）",
        from, to, step);
    return std::nullopt;
  }
  // The 1e-3 tolerance keeps a last step that rounding puts just short: for 0.1:0.3:0.1 the
  // quotient is about 1.9999999999999996, which floors to 2 only with the tolerance, giving three
  // discharges.
  const double steps = std::floor((to - from) / step + 1e-3);
  // The run count is steps + 1, so 1:1000:1 (999 steps) is allowed and 1:1001:1 is refused.
  if (steps + 1 > static_cast<double>(kMostCapacityRuns)) {
    message = Format("流量の範囲 %g:%g:%g では計算が %zu 回を超えます", from, to, step,
                     kMostCapacityRuns);
    return std::nullopt;
  }
  std::vector<double> qs;
  for (int i = 0; i <= static_cast<int>(steps); ++i) {
    // Each discharge from the start, so that the steps do not add up rounding.
    const double q = i == static_cast<int>(steps) && std::abs(from + i * step - to) < 1e-3 * step
                         ? to
                         : from + i * step;
    // A range that starts at 0 fails here, on its first value.
    if (!IsValidDischarge(q)) {
      message = DischargeMessage(q);
      return std::nullopt;
    }
    qs.push_back(q);
  }
  return qs;
}

// Each field must read as a number, so an empty field between commas fails the list.
std::optional<std::vector<double>> ParseDischargeList(std::string_view text, std::string& message) {
  std::vector<double> qs;
  for (const std::string& f : Fields(text)) {
    double q = 0;
    if (!ReadField(f, q)) {
      message = NotANumberMessage("流量", f);
      return std::nullopt;
    }
    if (!IsValidDischarge(q)) {
      message = DischargeMessage(q);
      return std::nullopt;
    }
    qs.push_back(q);
  }
  // Sorting, then dropping adjacent duplicates, turns "300,100,100" into 100, 300.
  std::sort(qs.begin(), qs.end());
  qs.erase(std::unique(qs.begin(), qs.end()), qs.end());
  // The limit applies after repeats are dropped.
  if (qs.size() > kMostCapacityRuns) {
    message = Format("計算する流量が %zu 個を超えます", kMostCapacityRuns);
    return std::nullopt;
  }
  return qs;
}

// Only discharges are checked; the levels in the table are taken as they are read.
std::optional<std::vector<StartLevelPoint>> ReadStartTable(std::string_view bytes,
                                                           const std::string& name,
                                                           std::string& message) {
  std::vector<std::vector<double>> rows;
  std::vector<int> lines;
  if (!ReadNumberLines(bytes, 2, name, rows, lines, message)) return std::nullopt;
  if (rows.size() < 2) {
    message = name + " には流量と水位の組が２つ以上必要です";
    return std::nullopt;
  }
  std::vector<StartLevelPoint> table;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!IsValidDischarge(rows[i][0])) {
      message = Format("%s の %d 行目：", name.c_str(), lines[i]) + DischargeMessage(rows[i][0]);
      return std::nullopt;
    }
    // Strictly greater, so a repeated discharge is refused as well as a falling one.
    if (i > 0 && !(rows[i][0] > rows[i - 1][0])) {
      message = Format("%s の %d 行目：流量は上の行より大きくして下さい", name.c_str(), lines[i]);
      return std::nullopt;
    }
    table.push_back({rows[i][0], rows[i][1]});
  }
  return table;
}

// Each range is checked against every range kept before it, so the first line of any overlapping
// pair is kept and the later line is named in the message.
std::optional<std::vector<DesignRange>> ReadDesignRanges(std::string_view bytes,
                                                         const std::string& name,
                                                         std::string& message) {
  std::vector<std::vector<double>> rows;
  std::vector<int> lines;
  if (!ReadNumberLines(bytes, 3, name, rows, lines, message)) return std::nullopt;
  if (rows.empty()) {
    message = name + " に計画高水流量の行がありません";
    return std::nullopt;
  }
  std::vector<DesignRange> ranges;
  for (size_t i = 0; i < rows.size(); ++i) {
    const DesignRange r{rows[i][0], rows[i][1], rows[i][2]};
    if (!(r.from_kp <= r.to_kp)) {
      message = Format("%s の %d 行目：始点の距離標 %.3f が終点 %.3f より大きくなっています",
                       name.c_str(), lines[i], r.from_kp, r.to_kp);
      return std::nullopt;
    }
    if (!IsValidDischarge(r.discharge)) {
      message = Format("%s の %d 行目：", name.c_str(), lines[i]) + DischargeMessage(r.discharge);
      return std::nullopt;
    }
    for (size_t k = 0; k < ranges.size(); ++k) {
      // Strict comparisons let ranges share only an end: [0,5] and [5,10] pass, [0,5] and [4,10]
      // fail, and a zero-length [3,3] inside [0,5] fails.
      if (r.from_kp < ranges[k].to_kp && ranges[k].from_kp < r.to_kp) {
        message = Format(
            "%s の %d 行目：距離標 %.3f～%.3f が %d 行目の範囲 %.3f～%.3f と重なって"
            "います",
            name.c_str(), lines[i], r.from_kp, r.to_kp, lines[k], ranges[k].from_kp,
            ranges[k].to_kp);
        return std::nullopt;
      }
    }
    ranges.push_back(r);
  }
  return ranges;
}

}  // namespace kawax
