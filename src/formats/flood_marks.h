#pragma once
// The flood marks file (痕跡水位ファイル): the levels a flood left on both banks,
// surveyed after it. A title line, then one line per place:
//   KP, left-bank mark level, right-bank mark level[, note]
// Either level may be blank (a bank without a mark), not both; the note is the
// rest of the line, commas included, kept as read. KPs need not be those of the
// survey's sections.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/native_file.h"

namespace kawax {

struct FloodMark {
  double kp = 0;                // km
  std::optional<double> left;   // left-bank mark level (m)
  std::optional<double> right;  // right-bank mark level (m)
  std::string note;             // cp932, as read
  int line = 0;                 // the line of the file
};

struct FloodMarks {
  std::string title;  // the first line as read
  std::vector<FloodMark> marks;
};

// Reads the file's bytes. Every line after the title must be a mark: an empty
// line, a KP or a level that is not a number as a whole, a line of fewer than three
// fields or one without either level is refused with its line (`error`).
bool ReadFloodMarks(std::string_view bytes, FloodMarks& marks, ReadError& error);

// The file's bytes: the title line, then per mark "KP,left,right", with ",note"
// when it has a note; a bank without a mark is an empty field. Each number has at
// least three decimals and as many more as it takes to read back as the same
// number. Cp932, CR LF. The caller checks that the reader takes every mark (a
// number the program can hold, a level on at least one bank, no line break in
// the title or a note); `line` is not written.
std::string WriteFloodMarks(const FloodMarks& marks);

}  // namespace kawax
