#pragma once
// Fast forms of the two conversions that dominate reading and writing survey files,
// giving exactly what printf("%W.Pf") / printf("%Wi") and sscanf("%f,%i,...") give.
// printf and sscanf cost too much on a full survey (half a million lines).
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kawax {

// Appends v as printf("%*.*f", width, precision, v) does in the C locale.
void AppendFixed(std::string& out, double v, int width, int precision);
// Appends a float as printf("%*.3f", width, value) does, about twice as fast as
// AppendFixed: a float scaled by 1000 is an exact double and needs only an integer
// rounding. The survey files and long listings print millions of these.
void AppendFixed3(std::string& out, float value, int width);
// Appends v as printf("%*i", width, v) does.
void AppendInt(std::string& out, long long v, int width);

// The same two conversions written to `at`, returning the end, for a writer that
// builds a line in a buffer of its own and appends it once. Each needs kPutRoom
// bytes of room for a width up to 16, and may write blanks past the end it returns.
inline constexpr int kPutRoom = 64;
inline char* PutFixed3(char* at, float value, int width);
inline char* PutInt(char* at, long long v, int width);

// The largest magnitude a number read from a file or typed by the user may have.
// Beyond it no survey value makes sense (a million metres), the integer conversions
// of rounding and of the DB format would overflow, and the 32-bit floats of the
// survey would no longer keep the decimals the files print.
inline constexpr double kLargestMagnitude = 1e6;

// True for a finite number within ±kLargestMagnitude: one the program can hold.
inline bool IsRepresentable(double v) { return v >= -kLargestMagnitude && v <= kLargestMagnitude; }

// One target of ScanCsv: a float ("%f"), int ("%i") or double ("%lf").
struct CsvField {
  CsvField(float* p) : type('f'), target(p) {}
  CsvField(int* p) : type('i'), target(p) {}
  CsvField(double* p) : type('d'), target(p) {}
  char type;
  void* target;
};

// Turns one raw line into a line in which no field is empty: blanks removed, every
// empty field filled with `fill` ("0" for survey and overlay files).
std::string FixLine(std::string_view raw, std::string_view fill = "0");

// Reads comma-separated fields as sscanf(line, "%f,%i,...") with the matching
// conversions would, and returns the number of fields stored. Plain decimal
// numbers take a fast path; anything else (hexadecimal, octal, exponents,
// blanks, odd characters) goes to sscanf itself, so the result is always scanf's.
// With `unrepresentable`, it receives the 1-based number of the first stored field
// whose number the program cannot hold: not finite, beyond kLargestMagnitude, or
// beyond the range of an int; 0 when every stored field is sound.
int ScanCsv(std::string_view line, std::initializer_list<CsvField> fields,
            int* unrepresentable = nullptr);

// The same for a line as read from a survey file: gives what ScanCsv gives on
// FixLine(raw) (blanks removed, empty fields read as 0) without copying the line.
// With `non_number`, it receives the first of the fields' texts (blanks removed)
// that is not empty and not a number as a whole for its conversion ("1x.5", "abc",
// "2.5" for an int); scanf read what it could of it and left the fields after it
// as they were. Empty when every field is a number or empty.
int ScanRawCsv(std::string_view raw, std::initializer_list<CsvField> fields,
               int* unrepresentable = nullptr, std::string* non_number = nullptr);

// Whether `text` is one number as a whole for a conversion 'f', 'i' or 'd' (as
// CsvField::type): scanf reads all of it.
bool IsWholeNumber(std::string_view text, char type);

// mantissa / 10^decimals rounded to the nearest float (ties to even), as strtof
// rounds the decimal number, for a mantissa up to 2^24 and up to ten decimals.
// Both operands are exact in a float, so one float division would give it; a
// double product with the double nearest 10^-decimals, rounded to float, gives
// the same for every such mantissa (a test checks all of them) at a fraction of
// the division's cost, which dominated the reading of a survey.
float DecimalToFloat(unsigned mantissa, int decimals);

// The commonest line of a survey file, read in place from a file's bytes: three
// fields "%i,%f,%f" with blanks around the numbers allowed and nothing after them.
// When the line at `p` has that form, every number is plain and representable, and
// it ends at LF, CR LF or `end`, stores what ScanRawCsv stores for it and returns
// the start of the next line. Otherwise returns nullptr and stores nothing: the
// caller reads the line the general way, which also gives its faults.
const char* ScanIntFloatFloatLine(const char* p, const char* end, int& first, float& second,
                                  float& third);

// The same for the line exactly as the program writes it, "%4i,%8.3f,%8.3f\r\n"
// (the columns at their places, nothing but blanks, a minus and digits in them):
// read in a few word-wide operations. Returns nullptr for any other line, which
// ScanIntFloatFloatLine (trying this first) then reads the general way.
const char* ScanWrittenPointLine(const char* p, const char* end, int& first, float& second,
                                 float& third);

// PutFixed3 and PutInt are inline for the writers' inner loops: a survey file has
// two fixed-point columns and one integer column on each of half a million lines,
// and the values of a survey (within a few million, a width of 16 at most) take
// the short way below. Every other value goes to the general functions.
namespace fast_number_detail {

char* PutFixed3General(char* at, float value, int width);
char* PutIntGeneral(char* at, long long v, int width);

// "00", "01", ..., "99": two digits at a time.
inline constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

inline void PutPair(char* at, unsigned value) { std::memcpy(at, &kDigitPairs[2 * value], 2); }

// Blanks that right-align `length` characters in `width` (at most 16) columns. The
// sixteen go as one fixed-size copy, blanks past the count included: a loop would
// become a call to memset for every number.
inline char* PutAlignment(char* at, int length, int width) {
  // Sixteen blanks, not a string: the copy is of columns, not of a C string.
  static constexpr std::array<char, 16> kBlanks = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                                   ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::memcpy(at, kBlanks.data(), kBlanks.size());
  return width > length ? at + (width - length) : at;
}

// The two halves of a "%8.3f" field: the whole metres as "%4i" prints them, from
// 0 to 9999 and then from -0 to -999 ("  -0" for a negative value below one), and
// the point with the three decimals. Two table look-ups write a survey's value
// (and one its legend code).
struct Fixed8Halves {
  static constexpr std::uint32_t kNegative = 10000;  // whole[kNegative + w] is -w
  std::array<std::array<char, 4>, kNegative + 1000> whole;
  std::array<std::array<char, 4>, 1000> point_decimals;
};
extern const Fixed8Halves kFixed8Halves;

// printf("%8.3f") of a value that fits the eight columns (from -999.999 to
// 9999.999 once rounded); false for any other value, written by the general way.
inline bool PutFixed3In8(char* at, float value) {
  const double magnitude = std::fabs(static_cast<double>(value) * 1000.0);
  if (!(magnitude < 1e7)) return false;
  constexpr double kTwo52 = 4503599627370496.0;  // as in PutFixed3
  const auto thousandths = static_cast<std::uint32_t>((magnitude + kTwo52) - kTwo52);
  const std::uint32_t whole = thousandths / 1000;
  // -0.0004 prints "-0.000", as printf does; below -999.9995 takes nine columns.
  const bool negative = std::signbit(value);
  if (whole >= (negative ? 1000u : 10000u)) return false;
  std::memcpy(at, kFixed8Halves.whole[whole + (negative ? Fixed8Halves::kNegative : 0)].data(), 4);
  std::memcpy(at + 4, kFixed8Halves.point_decimals[thousandths % 1000].data(), 4);
  return true;
}

}  // namespace fast_number_detail

inline char* PutFixed3(char* at, float value, int width) {
  using namespace fast_number_detail;
  if (width == 8 && PutFixed3In8(at, value)) return at + 8;
  // A float times 1000 is exact in a double (24 + 10 bits), so rounding it to an
  // integer, ties to even, gives the digits printf gives from the exact value.
  // Below 2^52, adding 2^52 leaves no bits for a fraction: the sum is that integer,
  // rounded to nearest even, without a call to the maths library.
  const double magnitude = std::fabs(static_cast<double>(value) * 1000.0);
  if (!(magnitude < 4e9) || width > 16) return PutFixed3General(at, value, width);
  constexpr double kTwo52 = 4503599627370496.0;
  const auto thousandths = static_cast<unsigned>((magnitude + kTwo52) - kTwo52);
  const unsigned whole = thousandths / 1000;
  const unsigned fraction = thousandths % 1000;
  const int digits = 1 + (whole >= 10) + (whole >= 100) + (whole >= 1000) + (whole >= 10000) +
                     (whole >= 100000) + (whole >= 1000000);  // whole < 4294968
  const bool negative = std::signbit(value);  // -0.0004 prints "-0.000", as printf does
  at = PutAlignment(at, digits + 4 + (negative ? 1 : 0), width);
  if (negative) *at++ = '-';
  char* end = at + digits;
  unsigned rest = whole;
  while (rest >= 100) {
    end -= 2;
    PutPair(end, rest % 100);
    rest /= 100;
  }
  if (rest >= 10) {
    PutPair(end - 2, rest);
  } else {
    end[-1] = static_cast<char>('0' + rest);
  }
  at += digits;
  at[0] = '.';
  at[1] = static_cast<char>('0' + fraction / 100);
  PutPair(at + 2, fraction % 100);
  return at + 4;
}

inline char* PutInt(char* at, long long v, int width) {
  using namespace fast_number_detail;
  if (width == 4 && static_cast<unsigned long long>(v) < Fixed8Halves::kNegative) {
    std::memcpy(at, kFixed8Halves.whole[static_cast<size_t>(v)].data(), 4);  // the legend column
    return at + 4;
  }
  if (v < 0 || v >= 10000 || width > 16) return PutIntGeneral(at, v, width);
  const auto n = static_cast<unsigned>(v);
  const int digits = 1 + (n >= 10) + (n >= 100) + (n >= 1000);
  at = PutAlignment(at, digits, width);
  if (n >= 100) {
    PutPair(at + digits - 2, n % 100);
    if (n >= 1000) {
      PutPair(at, n / 100);
    } else {
      at[0] = static_cast<char>('0' + n / 100);
    }
  } else if (n >= 10) {
    PutPair(at, n);
  } else {
    at[0] = static_cast<char>('0' + n);
  }
  return at + digits;
}

}  // namespace kawax
