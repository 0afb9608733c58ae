// The overlay reader on any bytes: one pass over every section (a KP no section
// has), then a search for the KP of the first section. A section it finds has that
// KP exactly and no division table or boundary parameters.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/file_bytes.h"
#include "fuzz_check.h"
#include "session/overlay.h"

using namespace kawax;

namespace {

void CheckSlot(const Section& slot) {
  FUZZ_CHECK(slot.header.point_count >= 0 && slot.header.point_count <= kMaxPoints);
  FUZZ_CHECK(slot.l_scale == 1.0f && slot.l_offset == 0.0f);
  for (int row = 0; row < kDivisionRows; ++row) {
    FUZZ_CHECK(slot.division[row] == 0);
    for (double v : slot.boundary[row]) FUZZ_CHECK(v == kUnset);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Survey& survey = *MakeSurvey().release();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Section& slot = survey.section(kOverlayBase + 1);

  LineCursor cursor{SplitLines(bytes)};
  ReadError error;
  const OverlayRead all = ReadOverlaySection(cursor, slot, std::nanf(""), error);
  FUZZ_CHECK(all != OverlayRead::kFound);
  if (all == OverlayRead::kBroken) {
    FUZZ_CHECK(error.line >= 1 && static_cast<size_t>(error.line) <= cursor.lines.size() + 1);
    return 0;
  }
  FUZZ_CHECK(cursor.AtEnd());

  // Read again for the first section's KP: found, with that KP.
  LineCursor first{SplitLines(bytes)};
  if (first.AtEnd()) return 0;
  if (ReadNativeSection(first, slot, error) != true) return 0;
  const float kp = slot.header.kp;
  LineCursor again{SplitLines(bytes)};
  FUZZ_CHECK(ReadOverlaySection(again, slot, kp, error) == OverlayRead::kFound);
  FUZZ_CHECK(slot.header.kp == kp);
  CheckSlot(slot);
  return 0;
}
