#include "base/fast_number.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/platform.h"
#include "base/printf.h"

namespace kawax {

std::string FixLine(std::string_view raw, std::string_view fill) {
  // One pass: blanks dropped, `fill` put into every empty field (before a leading
  // comma, between two commas, after a trailing comma).
  std::string line;
  line.reserve(raw.size() + 2 * fill.size());
  bool after_comma = true;  // the start of the line behaves like a comma before it
  bool any = false;
  for (char c : raw) {
    if (c == ' ') continue;
    if (c == ',' && after_comma) line.append(fill);
    line.push_back(c);
    after_comma = c == ',';
    any = true;
  }
  if (any && after_comma) line.append(fill);
  return line;
}

void AppendFixed(std::string& out, double v, int width, int precision) {
  char buffer[400];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, precision);
  const size_t n = static_cast<size_t>(result.ptr - buffer);
  if (result.ec != std::errc()) {
    out += Format("%*.*f", width, precision, v);
    return;
  }
  if (static_cast<int>(n) < width) out.append(static_cast<size_t>(width) - n, ' ');
  out.append(buffer, n);
}

namespace {

// Copies [begin, end) right-aligned in `width` columns to `at`; returns the end.
char* PutPadded(char* at, const char* begin, const char* end, int width) {
  for (auto length = static_cast<int>(end - begin); length < width; ++length) *at++ = ' ';
  while (begin != end) *at++ = *begin++;
  return at;
}

}  // namespace

char* PutFixed3(char* at, float value, int width) {
  char buffer[64];
  char* end = buffer + sizeof buffer;
  char* begin = end;
  // A float times 1000 is exact in a double (24 + 10 bits), so rounding it to an
  // integer, ties to even, gives the digits printf gives from the exact value.
  const double scaled = static_cast<double>(value) * 1000.0;
  if (std::isfinite(value) && std::fabs(scaled) < 1e15) {
    long long n = static_cast<long long>(std::nearbyint(std::fabs(scaled)));
    for (int i = 0; i < 3; ++i) {
      *--begin = static_cast<char>('0' + n % 10);
      n /= 10;
    }
    *--begin = '.';
    do {
      *--begin = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n > 0);
    if (std::signbit(value)) *--begin = '-';
  } else {
    const auto result =
        std::to_chars(buffer, end, static_cast<double>(value), std::chars_format::fixed, 3);
    begin = buffer;
    end = result.ptr;
  }
  return PutPadded(at, begin, end, width);
}

char* PutInt(char* at, long long v, int width) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return PutPadded(at, buffer, result.ptr, width);
}

void AppendFixed3(std::string& out, float value, int width) {
  char buffer[kPutRoom];
  out.append(buffer, PutFixed3(buffer, value, width));
}

void AppendInt(std::string& out, long long v, int width) {
  char buffer[kPutRoom];
  out.append(buffer, PutInt(buffer, v, width));
}

namespace {

// sscanf in the C locale on a terminated text.
int ScanText(const char* text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int stored = platform::ScanInCLocale(text, format, args);
  va_end(args);
  return stored;
}

// sscanf itself, with the int fields read as long so that a number beyond an int's
// range is seen; such a field then holds what sscanf's "%i" stores (the low bits).
// Fuzzed and hand-edited files send many lines this way: the format, the targets
// and a short line's terminated copy stay on the stack.
int ScanSlow(std::string_view line, std::initializer_list<CsvField> fields, int* unrepresentable) {
  constexpr size_t kMaxFields = 16;
  char format[kMaxFields * 4 + 1];
  char* end = format;
  long longs[kMaxFields] = {};
  double scratch[kMaxFields];
  void* targets[kMaxFields];
  size_t count = 0;
  for (const CsvField& f : fields) {
    if (count == kMaxFields) break;
    if (count > 0) *end++ = ',';
    for (const char* spec = f.type == 'f' ? "%f" : f.type == 'i' ? "%li" : "%lf"; *spec;) {
      *end++ = *spec++;
    }
    targets[count] = f.type == 'i' ? &longs[count] : f.target;
    ++count;
  }
  *end = '\0';
  // Up to sixteen targets: pass them in order, unused ones to a scratch area.
  for (size_t i = count; i < kMaxFields; ++i) targets[i] = &scratch[i];
  char short_copy[256];
  std::string long_copy;
  const char* text = short_copy;
  if (line.size() < sizeof short_copy) {
    std::memcpy(short_copy, line.data(), line.size());
    short_copy[line.size()] = '\0';
  } else {
    long_copy.assign(line);
    text = long_copy.c_str();
  }
  const int stored =
      ScanText(text, format, targets[0], targets[1], targets[2], targets[3], targets[4],
               targets[5], targets[6], targets[7], targets[8], targets[9], targets[10],
               targets[11], targets[12], targets[13], targets[14], targets[15]);
  int index = 0;
  for (const CsvField& f : fields) {
    if (index >= stored || index == static_cast<int>(kMaxFields)) break;
    if (f.type == 'i') {
      const long v = longs[index];
      *static_cast<int*>(f.target) = static_cast<int>(v);
      if ((v < INT_MIN || v > INT_MAX) && unrepresentable && *unrepresentable == 0) {
        *unrepresentable = index + 1;
      }
    }
    ++index;
  }
  return stored;
}

}  // namespace

namespace {

constexpr float kPow10f[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Parses a plain decimal field at `p` (an optional sign, digits with at most one
// point) up to the next comma or the end. Returns false for anything else, and for
// numbers where the exact quick conversion does not apply; the caller then leaves
// the line to scanf. The quick conversion divides an exactly held integer mantissa
// by an exactly held power of ten, one correctly rounded operation, so the result
// equals the correctly rounded value that strtof/strtod give.
//
// With `raw` the field may have blanks before and after the number, and an empty
// field reads as 0: the reading of a line that FixLine would have fixed first.
// (Blanks inside a number are rare; they take the slow way.)
bool ParsePlain(const char*& p, const char* end, const CsvField& field, bool raw) {
  if (raw) {
    while (p < end && *p == ' ') ++p;
  }
  bool negative = false;
  bool sign = false;
  if (p < end && (*p == '-' || *p == '+')) {
    negative = *p == '-';
    sign = true;
    ++p;
  }
  constexpr unsigned long long kLimit = 100000000000000000ull;  // keeps 10 * m + 9 exact
  unsigned long long mantissa = 0;
  const char* int_begin = p;
  while (p < end && static_cast<unsigned char>(*p - '0') <= 9) {
    if (mantissa >= kLimit) return false;
    mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
  }
  const int int_digits = static_cast<int>(p - int_begin);
  int decimals = 0;
  bool point = false;
  if (p < end && *p == '.') {
    point = true;
    ++p;
    const char* dec_begin = p;
    while (p < end && static_cast<unsigned char>(*p - '0') <= 9) {
      if (mantissa >= kLimit) return false;
      mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
    }
    decimals = static_cast<int>(p - dec_begin);
  }
  if (raw) {
    while (p < end && *p == ' ') ++p;
  }
  if (p < end && *p != ',') return false;
  if (int_digits + decimals == 0) {
    // An empty field reads as 0 once fixed; a lone sign or point is left to scanf.
    if (!raw || sign || point) return false;
  }
  switch (field.type) {
    case 'i': {
      // %i reads a leading zero as octal: leave such numbers to scanf.
      if (point || (int_digits > 1 && *int_begin == '0')) return false;
      if (mantissa > 2147483647ull + (negative ? 1 : 0)) return false;
      const long long v =
          negative ? -static_cast<long long>(mantissa) : static_cast<long long>(mantissa);
      *static_cast<int*>(field.target) = static_cast<int>(v);
      return true;
    }
    case 'f': {
      if (mantissa > (1ull << 24) || decimals > 10) return false;
      const float v = static_cast<float>(mantissa) / kPow10f[decimals];
      *static_cast<float*>(field.target) = negative ? -v : v;
      return true;
    }
    default: {
      if (mantissa > (1ull << 53) || decimals > 22) return false;
      const double v = static_cast<double>(mantissa) / kPow10[decimals];
      *static_cast<double*>(field.target) = negative ? -v : v;
      return true;
    }
  }
}

// The first of the `stored` fields whose float or double the program cannot hold
// (ints were checked as they were read).
int FirstUnrepresentable(std::initializer_list<CsvField> fields, int stored) {
  int index = 0;
  for (const CsvField& f : fields) {
    if (index >= stored) break;
    ++index;
    if (f.type == 'f' && !IsRepresentable(*static_cast<const float*>(f.target))) return index;
    if (f.type == 'd' && !IsRepresentable(*static_cast<const double*>(f.target))) return index;
  }
  return 0;
}

int ScanCsvImpl(std::string_view line, std::initializer_list<CsvField> fields, bool raw,
                int* unrepresentable) {
  const char* p = line.data();
  const char* end = p + line.size();
  int stored = 0;
  int bad_int = 0;
  for (const CsvField& f : fields) {
    // Anything unusual: scanf decides the whole line. The fields stored so far are
    // stored by scanf in the same way.
    if (!ParsePlain(p, end, f, raw)) {
      stored =
          raw ? ScanSlow(FixLine(line, "0"), fields, &bad_int) : ScanSlow(line, fields, &bad_int);
      break;
    }
    ++stored;
    if (p == end) break;  // scanf stops where the line ends
    ++p;                  // the comma
  }
  // scanf ignores what follows the last field as well.
  if (unrepresentable) {
    const int bad_real = FirstUnrepresentable(fields, stored);
    *unrepresentable = (bad_int != 0 && (bad_real == 0 || bad_int < bad_real)) ? bad_int : bad_real;
  }
  return stored;
}

}  // namespace

int ScanCsv(std::string_view line, std::initializer_list<CsvField> fields, int* unrepresentable) {
  return ScanCsvImpl(line, fields, false, unrepresentable);
}

int ScanRawCsv(std::string_view raw, std::initializer_list<CsvField> fields, int* unrepresentable) {
  return ScanCsvImpl(raw, fields, true, unrepresentable);
}

}  // namespace kawax
