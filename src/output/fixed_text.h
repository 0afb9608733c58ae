#pragma once
// Fast "%*.3f" for the long listings: the form 2-2 report of a full survey prints
// about a million numbers, too many for printf with its locale switch per call.
#include <string>

namespace kawax {

// Appends `value` exactly as printf("%*.3f", width, value) in the C locale would.
void AppendFixed3(std::string& out, float value, int width);

}  // namespace kawax
