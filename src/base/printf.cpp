#include "base/printf.h"

#include <cmath>
#include <cstdio>

#include "base/platform.h"

namespace kawax {

std::string FormatV(const char* format, va_list args) {
  char small[256];
  va_list copy;
  va_copy(copy, args);
  int n = platform::FormatInCLocale(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n) + 1, '\0');
  platform::FormatInCLocale(out.data(), out.size(), format, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = FormatV(format, args);
  va_end(args);
  return out;
}

void AppendFormat(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  out += FormatV(format, args);
  va_end(args);
}

int Scan(const std::string& text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = platform::ScanInCLocale(text.c_str(), format, args);
  va_end(args);
  return n;
}

// The conversion to an integer is defined only within the integer's range. Beyond it
// (and for NaN and the infinities) the number has no thousandths left to round: it
// is its own rounding.
constexpr double kIntegerRange = 9.0e18;

float Round3(float v) {
  float scaled = v * 1000.0f;
  scaled += (v < 0.0f) ? -0.5f : 0.5f;
  if (!(std::fabs(scaled) < static_cast<float>(kIntegerRange))) return v;
  return static_cast<float>(static_cast<long long>(scaled)) / 1000.0f;
}

double Round3(double v) {
  double scaled = v * 1000.0;
  scaled += (v < 0.0) ? -0.5 : 0.5;
  if (!(std::fabs(scaled) < kIntegerRange)) return v;
  return static_cast<double>(static_cast<long long>(scaled)) / 1000.0;
}

}  // namespace kawax
