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

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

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

namespace fast_number_detail {

constinit const Fixed8Halves kFixed8Halves = [] {
  Fixed8Halves halves{};
  // Right-aligned in four columns, as "%4i".
  auto aligned = [](std::uint32_t magnitude, bool negative) {
    std::array<char, 4> text = {' ', ' ', ' ', ' '};
    int at = 3;
    do {
      text[static_cast<size_t>(at--)] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (negative) text[static_cast<size_t>(at)] = '-';
    return text;
  };
  for (std::uint32_t w = 0; w < Fixed8Halves::kNegative; ++w) halves.whole[w] = aligned(w, false);
  for (std::uint32_t w = 0; w < 1000; ++w) {
    halves.whole[Fixed8Halves::kNegative + w] = aligned(w, true);
    halves.point_decimals[w] = {'.', static_cast<char>('0' + w / 100),
                                static_cast<char>('0' + w / 10 % 10),
                                static_cast<char>('0' + w % 10)};
  }
  return halves;
}();

}  // namespace fast_number_detail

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
    // Sixteen blanks and no terminator: the number goes on after them.
    std::memcpy(at, "                ", 16);  // NOLINT(bugprone-not-null-terminated-result)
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
    for (const char* conversion = f.type == 'f'   ? "%f"
                                  : f.type == 'i' ? "%li"
                                                  : "%lf";
         *conversion;) {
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
      ScanText(text, format, targets[0], targets[1], targets[2], targets[3], targets[4], targets[5],
               targets[6], targets[7], targets[8], targets[9], targets[10], targets[11],
               targets[12], targets[13], targets[14], targets[15]);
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
[[gnu::always_inline]] inline bool ParseNumber(const char*& p, const char* end, bool raw,
                                               Number& value) {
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

// The first field of a fixed line (blanks removed, no empty field) that scanf
// does not read as a whole; empty when there is none.
std::string FirstNonNumber(std::string_view fixed, std::initializer_list<CsvField> fields) {
  size_t at = 0;
  for (const CsvField& f : fields) {
    if (at > fixed.size()) break;
    const size_t comma = fixed.find(',', at);
    const std::string_view text =
        fixed.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
    if (!text.empty() && text != "0" && !IsWholeNumber(text, f.type)) return std::string(text);
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return {};
}

int ScanCsvImpl(std::string_view line, std::initializer_list<CsvField> fields, bool raw,
                int* unrepresentable, std::string* non_number) {
  const char* p = line.data();
  const char* end = p + line.size();
  int stored = 0;
  int bad_int = 0;
  for (const CsvField& f : fields) {
    // Anything unusual: scanf decides the whole line. The fields stored so far are
    // stored by scanf in the same way.
    if (!ParsePlain(p, end, f, raw)) {
      if (raw) {
        const std::string fixed = FixLine(line, "0");
        stored = ScanSlow(fixed, fields, &bad_int);
        // Only here can a field fail to be a number: the plain path read them all.
        if (non_number) *non_number = FirstNonNumber(fixed, fields);
      } else {
        stored = ScanSlow(line, fields, &bad_int);
      }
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
  return ScanCsvImpl(line, fields, false, unrepresentable, nullptr);
}

int ScanRawCsv(std::string_view raw, std::initializer_list<CsvField> fields, int* unrepresentable,
               std::string* non_number) {
  if (non_number) non_number->clear();
  return ScanCsvImpl(raw, fields, true, unrepresentable, non_number);
}

bool IsWholeNumber(std::string_view text, char type) {
  if (text.empty() || text.size() > 200) return false;
  char copy[256];
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  int consumed = -1;
  long l = 0;
  float f = 0;
  double d = 0;
  switch (type) {
    case 'i': ScanText(copy, "%li%n", &l, &consumed); break;
    case 'f': ScanText(copy, "%f%n", &f, &consumed); break;
    default: ScanText(copy, "%lf%n", &d, &consumed); break;
  }
  return consumed == static_cast<int>(text.size());
}

namespace {

// The line the program itself writes, "%4i,%8.3f,%8.3f\r\n", has its columns at
// fixed places. Its 24 bytes are classified at once with SSE2 (digits, blanks,
// minus signs, the commas, points and line end in their places) and accepted only
// when every column is blanks, an optional minus and digits, with a digit before
// each point and three after it: what the digit-by-digit reading reads the same
// way. Anything else makes the caller read the line that way.
//
// The columns as bits 0..23 of a mask, one per byte of the line:
constexpr std::uint32_t kSeparatorBits =
    1u << 4 | 1u << 9 | 1u << 13 | 1u << 18 | 1u << 22 | 1u << 23;
constexpr std::uint32_t kColumnBits = 0x3FFFFFu & ~kSeparatorBits;  // bytes 0..21 but those
constexpr std::uint32_t kColumnStarts = 1u << 0 | 1u << 5 | 1u << 14;
constexpr std::uint32_t kDigitBits =  // units and decimals
    1u << 3 | 1u << 8 | 0x7u << 10 | 1u << 17 | 0x7u << 19;
constexpr std::uint32_t kLegendBits = 0xFu;
constexpr std::uint32_t kLBits = 0xFu << 5;
constexpr std::uint32_t kHBits = 0xFu << 14;

// Eight digit values (0..9), the first the most significant, as their number.
inline std::uint32_t EightDigitValues(std::uint64_t v) {
  v = (v * 10) + (v >> 8);  // pairs of digits in the even bytes
  v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
      32;
  return static_cast<std::uint32_t>(v);
}

// The digit values of "dddd.ddd" (the point's byte 0) as thousandths.
inline std::uint32_t Thousandths(std::uint64_t v) {
  return EightDigitValues(((v & 0xFFFFFFFFull) << 8) | (v & 0xFFFFFF0000000000ull));
}

}  // namespace

#if defined(__SSE2__) && defined(__x86_64__)
const char* ScanWrittenPointLine(const char* p, const char* end, int& first, float& second,
                                 float& third) {
  if (end - p < 24) return nullptr;
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));       // bytes 0..15
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));  // bytes 8..23
  // The separators in their places (the other bytes of the patterns do not count).
  const __m128i pattern_low = _mm_setr_epi8(0, 0, 0, 0, ',', 0, 0, 0, 0, '.', 0, 0, 0, ',', 0, 0);
  const __m128i pattern_high =
      _mm_setr_epi8(0, 0, 0, 0, 0, ',', 0, 0, 0, 0, '.', 0, 0, 0, '\r', '\n');
  const __m128i zero_char = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i minus = _mm_set1_epi8('-');
  const __m128i values_low = _mm_sub_epi8(low, zero_char);
  const __m128i values_high = _mm_sub_epi8(high, zero_char);
  const __m128i digit_low = _mm_cmpeq_epi8(_mm_min_epu8(values_low, nine), values_low);
  const __m128i digit_high = _mm_cmpeq_epi8(_mm_min_epu8(values_high, nine), values_high);
  // One bit per byte of the line: bytes 0..15 from the first load, 16..23 from the
  // second (where the loads overlap, only the first counts).
  auto bits = [](__m128i low_bytes, __m128i high_bytes) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(low_bytes)) |
           (static_cast<std::uint32_t>(_mm_movemask_epi8(high_bytes)) & 0xFF00u) << 8;
  };
  const std::uint32_t separators =
      bits(_mm_cmpeq_epi8(low, pattern_low), _mm_cmpeq_epi8(high, pattern_high));
  const std::uint32_t digits = bits(digit_low, digit_high);
  const std::uint32_t blanks =
      bits(_mm_cmpeq_epi8(low, blank), _mm_cmpeq_epi8(high, blank)) & kColumnBits;
  const std::uint32_t minuses =
      bits(_mm_cmpeq_epi8(low, minus), _mm_cmpeq_epi8(high, minus)) & kColumnBits;
  // Blanks only in front: adding each column's first bit carries through them to
  // the first byte that is not a blank, and leaves no blank bit set.
  const std::uint32_t firsts = blanks + kColumnStarts;
  const bool accepted = (separators & kSeparatorBits) == kSeparatorBits &&
                        ((digits | blanks | minuses) & kColumnBits) == kColumnBits &&
                        (digits & kDigitBits) == kDigitBits && (firsts & blanks) == 0 &&
                        (minuses & ~firsts) == 0;
  if (!accepted) return nullptr;
  // A legend with a zero in front of other digits is octal to scanf's %i.
  const std::uint32_t first_digit = (firsts & ~minuses) | (minuses << 1);
  const std::uint32_t zeros =
      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, zero_char)));
  if ((first_digit & zeros & 0x7u) != 0) return nullptr;
  // Digit values, 0 for blanks, minus signs and separators.
  const __m128i clean_low = _mm_and_si128(values_low, digit_low);
  const __m128i clean_high = _mm_and_si128(values_high, digit_high);
  const auto bytes0 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(clean_low));  // 0..7
  const auto bytes8 =
      static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(clean_low, clean_low)));
  const auto bytes16 =
      static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(clean_high, clean_high)));
  const auto legend = static_cast<int>(EightDigitValues(bytes0 << 32));
  first = (minuses & kLegendBits) != 0 ? -legend : legend;
  // At most 9999999 thousandths: exact in a float, as in ParseNumber.
  const float l = DecimalToFloat(Thousandths(bytes0 >> 40 | bytes8 << 24), 3);
  second = (minuses & kLBits) != 0 ? -l : l;
  const float h = DecimalToFloat(Thousandths(bytes8 >> 48 | bytes16 << 16), 3);
  third = (minuses & kHBits) != 0 ? -h : h;
  return p + 24;
}
#else
const char* ScanWrittenPointLine(const char*, const char*, int&, float&, float&) { return nullptr; }
#endif

const char* ScanIntFloatFloatLine(const char* p, const char* end, int& first, float& second,
                                  float& third) {
  if (const char* next = ScanWrittenPointLine(p, end, first, second, third)) return next;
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
