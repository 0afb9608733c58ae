#include "base/fast_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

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

using fast_number_detail::PutPair;

int DigitCount(unsigned long long value) {
  int digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

// Writes the decimal digits of `value` so that they end at `end`.
void PutDigitsBefore(char* end, unsigned long long value) {
  while (value >= 100) {
    end -= 2;
    PutPair(end, static_cast<unsigned>(value % 100));
    value /= 100;
  }
  if (value >= 10) {
    PutPair(end - 2, static_cast<unsigned>(value));
  } else {
    end[-1] = static_cast<char>('0' + value);
  }
}

// Writes `count` blanks (none for a count below 1). Up to 16 go as one fixed-size
// copy that may write blanks past them: the callers' kPutRoom allows it, and a
// loop here would become a call to memset for every number.
char* PutBlanks(char* at, int count) {
  if (count <= 16) {
    std::memcpy(at, "                ", 16);
    return at + std::max(count, 0);
  }
  for (int i = 0; i < count; ++i) *at++ = ' ';
  return at;
}

}  // namespace

char* fast_number_detail::PutFixed3General(char* at, float value, int width) {
  // A float times 1000 is exact in a double (24 + 10 bits), so rounding it to an
  // integer, ties to even, gives the digits printf gives from the exact value.
  // Below 2^52, adding 2^52 leaves no bits for a fraction: the sum is that integer,
  // rounded to nearest even, without a call to the maths library.
  const double magnitude = std::fabs(static_cast<double>(value) * 1000.0);
  if (!(magnitude < 1e15)) {  // huge, infinite or not a number: the library's digits
    char buffer[kPutRoom];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, 3);
    return PutPadded(at, buffer, result.ptr, width);
  }
  constexpr double kTwo52 = 4503599627370496.0;
  const auto thousandths = static_cast<unsigned long long>((magnitude + kTwo52) - kTwo52);
  const unsigned long long whole = thousandths / 1000;
  const auto fraction = static_cast<unsigned>(thousandths % 1000);
  const int digits = DigitCount(whole);
  const bool negative = std::signbit(value);  // -0.0004 prints "-0.000", as printf does
  at = PutBlanks(at, width - (digits + 4 + (negative ? 1 : 0)));
  if (negative) *at++ = '-';
  PutDigitsBefore(at + digits, whole);
  at += digits;
  at[0] = '.';
  at[1] = static_cast<char>('0' + fraction / 100);
  PutPair(at + 2, fraction % 100);
  return at + 4;
}

char* fast_number_detail::PutIntGeneral(char* at, long long v, int width) {
  const bool negative = v < 0;
  const unsigned long long magnitude =
      negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  const int digits = DigitCount(magnitude);
  at = PutBlanks(at, width - (digits + (negative ? 1 : 0)));
  if (negative) *at++ = '-';
  PutDigitsBefore(at + digits, magnitude);
  return at + digits;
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
    for (const char* conversion = f.type == 'f' ? "%f" : f.type == 'i' ? "%li" : "%lf"; *conversion;) {
      *end++ = *conversion++;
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

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

float DecimalToFloat(unsigned mantissa, int decimals) {
  // The doubles nearest 10^-decimals.
  static constexpr double kInversePow10[] = {1e0,  1e-1, 1e-2, 1e-3, 1e-4, 1e-5,
                                             1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
  return static_cast<float>(static_cast<double>(mantissa) * kInversePow10[decimals]);
}

namespace {

// Parses a plain decimal number at `p` (an optional sign, digits with at most one
// point) and leaves `p` after it. Returns false for anything else, and for numbers
// where the exact quick conversion does not apply; the caller then leaves the line
// to scanf. The quick conversion divides an exactly held integer mantissa by an
// exactly held power of ten, one correctly rounded operation, so the result equals
// the correctly rounded value that strtof/strtod give.
//
// With `raw` the number may have blanks before and after it, and an empty field
// reads as 0: the reading of a line that FixLine would have fixed first. (Blanks
// inside a number are rare; they take the slow way.) What follows is the caller's
// to check.
template <typename Number>
[[gnu::always_inline]] inline bool ParseNumber(const char*& p, const char* end, bool raw, Number& value) {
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
  if (int_digits + decimals == 0) {
    // An empty field reads as 0 once fixed; a lone sign or point is left to scanf.
    if (!raw || sign || point) return false;
  }
  if constexpr (std::is_same_v<Number, int>) {
    // %i reads a leading zero as octal: leave such numbers to scanf.
    if (point || (int_digits > 1 && *int_begin == '0')) return false;
    if (mantissa > 2147483647ull + (negative ? 1 : 0)) return false;
    const long long v =
        negative ? -static_cast<long long>(mantissa) : static_cast<long long>(mantissa);
    value = static_cast<int>(v);
  } else if constexpr (std::is_same_v<Number, float>) {
    if (mantissa > (1ull << 24) || decimals > 10) return false;
    const float v = DecimalToFloat(static_cast<unsigned>(mantissa), decimals);
    value = negative ? -v : v;
  } else {
    static_assert(std::is_same_v<Number, double>);
    if (mantissa > (1ull << 53) || decimals > 22) return false;
    const double v = static_cast<double>(mantissa) / kPow10[decimals];
    value = negative ? -v : v;
  }
  return true;
}

// Parses a plain decimal field at `p` up to the next comma or the end into the
// field's target; false (nothing stored) as ParseNumber gives it, or when anything
// else follows the number.
template <typename Number>
bool ParseField(const char*& p, const char* end, void* target, bool raw) {
  Number value;
  if (!ParseNumber(p, end, raw, value)) return false;
  if (p < end && *p != ',') return false;
  *static_cast<Number*>(target) = value;
  return true;
}

bool ParsePlain(const char*& p, const char* end, const CsvField& field, bool raw) {
  switch (field.type) {
    case 'i': return ParseField<int>(p, end, field.target, raw);
    case 'f': return ParseField<float>(p, end, field.target, raw);
    default: return ParseField<double>(p, end, field.target, raw);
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

namespace {

// The fields of the line the program itself writes, "%4i,%8.3f,%8.3f\r\n", read
// eight bytes at a time. A field is accepted only when it is blanks, an optional
// minus and digits (with the point and three decimals for a height or distance),
// which is exactly what the digit-by-digit reading would read it as; anything
// else makes the caller read the line that way.

inline std::uint64_t Load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

inline std::uint32_t Load4(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Whether every byte of `v` is an ASCII digit: all have the high nibble 3, and
// adding 6 to each leaves it so (no carry crosses a byte: each is at most 0x3F).
constexpr bool AllDigits8(std::uint64_t v) {
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull;
  constexpr std::uint64_t kThrees = 0x3030303030303030ull;
  return (v & kHigh) == kThrees && ((v + 0x0606060606060606ull) & kHigh) == kThrees;
}

// The leading blanks of a field and its minus, if any: how many bytes they take
// and whether there is a minus. The bytes are in memory order (little-endian), so
// the first non-blank byte is the lowest non-zero byte of `bytes ^ blanks`.
struct FieldLead {
  int length;
  bool negative;
};
inline FieldLead LeadOf(std::uint64_t bytes) {
  const std::uint64_t marks = bytes ^ 0x2020202020202020ull;  // blanks become 0
  const int blanks = marks == 0 ? 8 : __builtin_ctzll(marks) >> 3;
  const bool negative = blanks < 8 && ((bytes >> (8 * blanks)) & 0xFF) == '-';
  return {blanks + (negative ? 1 : 0), negative};
}

// Sets the first `length` (at most 7) bytes to '0'.
constexpr std::uint64_t ZeroFill(std::uint64_t bytes, int length) {
  const std::uint64_t mask = (std::uint64_t{1} << (8 * length)) - 1;
  return (bytes & ~mask) | (0x3030303030303030ull & mask);
}

// Eight ASCII digits, the first the most significant, as their number.
inline std::uint32_t EightDigits(std::uint64_t digits) {
  std::uint64_t v = digits - 0x3030303030303030ull;
  v = (v * 10) + (v >> 8);  // pairs of digits in the even bytes
  v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
      32;
  return static_cast<std::uint32_t>(v);
}

// "%4i": blanks, an optional minus, digits; no leading zero (scanf's %i would read
// octal), at least one digit.
inline bool FixedInt4(const char* p, int& value) {
  const std::uint32_t bytes = Load4(p);
  const FieldLead lead = LeadOf(0x2020202000000000ull | bytes);
  if (lead.length > 3) return false;
  if (lead.length < 3 && ((bytes >> (8 * lead.length)) & 0xFF) == '0') return false;
  // The four bytes as the low digits of eight, the first four '0'.
  const std::uint64_t digits = ZeroFill(bytes, lead.length) << 32 | 0x30303030ull;
  if (!AllDigits8(digits)) return false;
  const auto magnitude = static_cast<int>(EightDigits(digits));
  value = lead.negative ? -magnitude : magnitude;
  return true;
}

// "%8.3f": blanks, an optional minus, one to four digits, the point, three digits.
inline bool FixedReal8(const char* p, float& value) {
  const std::uint64_t bytes = Load8(p);
  if (((bytes >> 32) & 0xFF) != '.') return false;
  const FieldLead lead = LeadOf(bytes);
  if (lead.length > 3) return false;
  const std::uint64_t filled = ZeroFill(bytes, lead.length);
  // The point taken out: '0', the four whole digits, the three decimals.
  const std::uint64_t digits =
      (filled & 0xFFFFFF0000000000ull) | ((filled & 0xFFFFFFFFull) << 8) | 0x30;
  if (!AllDigits8(digits)) return false;
  // At most 9999999 thousandths: exact in a float, as in ParseNumber.
  const float v = DecimalToFloat(EightDigits(digits), 3);
  value = lead.negative ? -v : v;
  return true;
}

// The whole line as the program writes it; false for any other line.
inline bool ScanWrittenPointLine(const char* p, const char* end, int& first, float& second,
                                 float& third) {
  constexpr std::ptrdiff_t kLength = 24;
  if (end - p < kLength || p[4] != ',' || p[13] != ',' || p[22] != '\r' || p[23] != '\n') {
    return false;
  }
  int a;
  float b;
  float c;
  if (!FixedInt4(p, a) || !FixedReal8(p + 5, b) || !FixedReal8(p + 14, c)) return false;
  first = a;
  second = b;
  third = c;
  return true;
}

}  // namespace

const char* ScanIntFloatFloatLine(const char* p, const char* end, int& first, float& second,
                                  float& third) {
  if (ScanWrittenPointLine(p, end, first, second, third)) return p + 24;
  int a;
  float b;
  float c;
  if (!ParseNumber(p, end, true, a) || p == end || *p != ',') return nullptr;
  ++p;
  if (!ParseNumber(p, end, true, b) || p == end || *p != ',') return nullptr;
  ++p;
  if (!ParseNumber(p, end, true, c)) return nullptr;
  // The line ends here: at LF, CR LF, or the end of the bytes (with or without a CR).
  if (p != end) {
    if (*p == '\r') ++p;
    if (p != end) {
      if (*p != '\n') return nullptr;
      ++p;
    }
  }
  if (!IsRepresentable(b) || !IsRepresentable(c)) return nullptr;
  first = a;
  second = b;
  third = c;
  return p;
}

}  // namespace kawax
