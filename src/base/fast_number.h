#pragma once
// Fast forms of the two conversions that dominate reading and writing survey files,
// giving exactly what printf("%W.Pf") / printf("%Wi") and sscanf("%f,%i,...") give.
// printf and sscanf cost too much on a full survey (half a million lines).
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
char* PutFixed3(char* at, float value, int width);
char* PutInt(char* at, long long v, int width);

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
int ScanRawCsv(std::string_view raw, std::initializer_list<CsvField> fields,
               int* unrepresentable = nullptr);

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

}  // namespace kawax
