// The overlay reader on any bytes, as a file on disk: indexing it and a look-up of
// a KP no section has end without a section found; a file whose first section
// reads finds that section's KP, with no division table or boundary parameters.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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

// With the system's calls: a stdio stream would allocate its buffer every time.
void WriteFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  FUZZ_CHECK(fd >= 0);
  FUZZ_CHECK(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  FUZZ_CHECK(::close(fd) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Section& slot = *new Section;
  static const std::string path = fuzz::ScratchPath("overlay.csv");
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

  // A fresh index for each input: the file is rewritten within the clock's
  // resolution, so an input of the last one's size would pass for the file indexed.
  // The first look-up indexes the file, as opening an overlay does; the second one
  // goes through that index, as moving to another section does.
  OverlayFileIndex index;
  std::string message;
  const OverlayRead none = ReadOverlayFile(path, index, slot, std::nanf(""), message);
  FUZZ_CHECK(none != OverlayRead::kFound);
  FUZZ_CHECK((none == OverlayRead::kBroken) == !index.fault.empty());
  FUZZ_CHECK(none != OverlayRead::kBroken || !message.empty());
  for (const OverlayFileIndex::Place& place : index.sections) {
    FUZZ_CHECK(place.begin <= place.end && place.end <= size);
    FUZZ_CHECK(place.first_line >= 1);
  }
  if (index.sections.empty()) return 0;

  // The first section read precedes any faulty line: it is found with its KP.
  const float kp = index.sections.front().kp;
  FUZZ_CHECK(ReadOverlayFile(path, index, slot, kp, message) == OverlayRead::kFound);
  FUZZ_CHECK(slot.header.kp == kp);
  CheckSlot(slot);
  return 0;
}
