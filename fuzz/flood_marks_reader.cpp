// The flood marks reader on any bytes: it either reads or names a line; every
// mark it keeps has a level on at least one bank, and every KP and level is one
// the program can hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/fast_number.h"
#include "formats/flood_marks.h"
#include "fuzz_check.h"

using namespace kawax;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FloodMarks marks;
  ReadError error;
  if (!ReadFloodMarks(bytes, marks, error)) {
    FUZZ_CHECK(error.line >= 2);
    FUZZ_CHECK(static_cast<size_t>(error.line) <= fuzz::LineCount(bytes));
    FUZZ_CHECK(!error.reason.empty());
    return 0;
  }
  for (const FloodMark& m : marks.marks) {
    FUZZ_CHECK(m.left || m.right);
    FUZZ_CHECK(std::isfinite(m.kp) && IsRepresentable(m.kp));
    for (const auto& level : {m.left, m.right}) {
      if (level) FUZZ_CHECK(std::isfinite(*level) && IsRepresentable(*level));
    }
    FUZZ_CHECK(m.line >= 2 && static_cast<size_t>(m.line) <= fuzz::LineCount(bytes));
  }
  return 0;
}
