#include "compute/hydraulics/flow_input.h"

#include <cmath>

#include "base/printf.h"

namespace kawax {
namespace {

bool OnlyBlanksFrom(const std::string& text, int from) {
  for (size_t i = static_cast<size_t>(from); i < text.size(); ++i) {
    if (text[i] != ' ' && text[i] != '\t') return false;
  }
  return true;
}

}  // namespace

bool ReadNumberText(const std::string& text, float& value) {
  float v = 0;
  int used = 0;
  if (Scan(text, "%f%n", &v, &used) != 1 || !OnlyBlanksFrom(text, used)) return false;
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ReadNumberText(const std::string& text, double& value) {
  double v = 0;
  int used = 0;
  if (Scan(text, "%lf%n", &v, &used) != 1 || !OnlyBlanksFrom(text, used)) return false;
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace kawax
