#pragma once
// Reading the numbers typed into the flow dialogs, and the starting conditions
// that the non-uniform and the quasi-two-dimensional flow share.
#include <string>

namespace kawax {

// Reads a dialog text as one number in the C locale ("%f" / "%lf"). Blanks around
// the number are allowed; anything else, an empty text, infinity and NaN are not.
bool ReadNumberText(const std::string& text, float& value);
bool ReadNumberText(const std::string& text, double& value);

// The starting conditions of a non-uniform flow run, in single precision.
struct FlowConditions {
  float kp = 0;         // starting KP (km)
  float level = 0;      // starting water level (m)
  float discharge = 0;  // Q (m3/s)
};

}  // namespace kawax
