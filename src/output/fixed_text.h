#pragma once
// Fast "%*.3f" of a float for the long listings: the form 2-2 report of a full
// survey prints about a million numbers. It takes less than half the time of the
// general AppendFixed (io/fast_number.h), which goes through std::to_chars, because
// a float scaled by 1000 is an exact double and needs only an integer rounding.
#include <string>

namespace kawax {

// Appends `value` exactly as printf("%*.3f", width, value) in the C locale would.
void AppendFixed3(std::string& out, float value, int width);

}  // namespace kawax
