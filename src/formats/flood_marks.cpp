#include "formats/flood_marks.h"

#include <cmath>

#include "base/fast_number.h"
#include "base/printf.h"

namespace kawax {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A field as a number the program can hold; nullopt and the reason when it is not.
std::optional<double> ReadField(std::string_view text, const char* name, std::string& reason) {
  double value = 0;
  int used = -1;
  const std::string field(text);
  // scanf reads "nan" and "inf" as numbers; a level never is one.
  if (!IsWholeNumber(text, 'd') || Scan(field, "%lf%n", &value, &used) != 1 ||
      used != static_cast<int>(field.size()) || !std::isfinite(value)) {
    reason = std::string(name) + "「" + field + "」が数値ではありません。";
    return std::nullopt;
  }
  if (!IsRepresentable(value)) {
    reason = std::string(name) + "「" + field + "」は扱える範囲を超えています。";
    return std::nullopt;
  }
  return value;
}

// `value` with at least three decimals and as many more as it takes to read back
// as the same double (as the reader reads it, whatever the process locale).
std::string NumberText(double value) {
  for (int d = 3; d <= 17; ++d) {
    std::string text = Format("%.*f", d, value);
    double back = 0;
    if (Scan(text, "%lf", &back) == 1 && back == value) return text;
  }
  return Format("%.17g", value);
}

}  // namespace

bool ReadFloodMarks(std::string_view bytes, FloodMarks& marks, ReadError& error) {
  marks = FloodMarks();
  LineCursor cursor(bytes);
  if (cursor.AtEnd()) return true;
  marks.title = std::string(cursor.Next());

  while (!cursor.AtEnd()) {
    const int number = cursor.LineNumber();
    const std::string_view line = cursor.Next();
    auto refuse = [&](std::string reason) {
      error.line = number;
      error.reason = std::move(reason);
      return false;
    };
    if (Trimmed(line).empty()) return refuse("空の行があります。");

    // KP, left, right, and the rest of the line as the note.
    std::string_view fields[3];
    size_t at = 0;
    for (int f = 0; f < 3; ++f) {
      const size_t comma = line.find(',', at);
      if (comma == std::string_view::npos && f < 2) {
        return refuse("距離標、左岸痕跡水位、右岸痕跡水位の３つの値が必要です。");
      }
      fields[f] = Trimmed(
          line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
      at = comma == std::string_view::npos ? line.size() : comma + 1;
    }
    FloodMark mark;
    mark.line = number;
    if (at < line.size()) mark.note = std::string(line.substr(at));
    std::string reason;
    if (fields[0].empty()) return refuse("距離標がありません。");
    const auto kp = ReadField(fields[0], "距離標", reason);
    if (!kp) return refuse(reason);
    mark.kp = *kp;
    const char* names[2] = {"左岸痕跡水位", "右岸痕跡水位"};
    std::optional<double>* levels[2] = {&mark.left, &mark.right};
    for (int b = 0; b < 2; ++b) {
      if (fields[b + 1].empty()) continue;  // no mark on this bank
      *levels[b] = ReadField(fields[b + 1], names[b], reason);
      if (!*levels[b]) return refuse(reason);
    }
    if (!mark.left && !mark.right) return refuse("左岸・右岸とも痕跡水位がありません。");
    marks.marks.push_back(std::move(mark));
  }
  return true;
}

std::string WriteFloodMarks(const FloodMarks& marks) {
  std::string out = marks.title + "\r\n";
  for (const FloodMark& m : marks.marks) {
    out += NumberText(m.kp) + ',';
    if (m.left) out += NumberText(*m.left);
    out += ',';
    if (m.right) out += NumberText(*m.right);
    if (!m.note.empty()) out += ',' + m.note;
    out += "\r\n";
  }
  return out;
}

}  // namespace kawax
