/*
 * Formats and parses text under the C locale whatever the process locale is, and rounds to 0.001.
 * A CLocaleScope switches the calling thread to one shared C locale for each call and restores the
 * previous locale afterwards. FormatV tries a 256-byte stack buffer first; Format and AppendFormat
 * build on it.
 */
#include "base/printf.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace kawax {
namespace {

// Switches this thread to the C locale for one call and back again.
class CLocaleScope {
 public:
  // uselocale returns the thread's previous locale, which the destructor restores, so other
  // threads keep their own locale.
  CLocaleScope() : previous_(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  static locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
  }
  locale_t previous_;
};

}  // namespace

std::string FormatV(const char* format, va_list args) {
  CLocaleScope c_locale;
  char small[256];
  va_list copy;
  // vsnprintf consumes the va_list it is given; formatting a copy keeps `args` usable for the
  // second pass.
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  // For n = 300, the string holds 301 bytes for the terminator and is then cut back to 300.
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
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
  CLocaleScope c_locale;
  va_list args;
  va_start(args, format);
  int n = std::vsscanf(text.c_str(), format, args);
  va_end(args);
  return n;
}

float Round3(float v) {
  float scaled = v * 1000.0f;
  // For 2.0004: 2000.4 + 0.5 = 2000.9, truncated to 2000, giving 2.000.
  scaled += (v < 0.0f) ? -0.5f : 0.5f;
  return static_cast<float>(static_cast<long long>(scaled)) / 1000.0f;
}

double Round3(double v) {
  double scaled = v * 1000.0;
  scaled += (v < 0.0) ? -0.5 : 0.5;
  return static_cast<double>(static_cast<long long>(scaled)) / 1000.0;
}

}  // namespace kawax
