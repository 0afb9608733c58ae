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
int ScanCsv(std::string_view line, std::initializer_list<CsvField> fields);

// The same for a line as read from a survey file: gives what ScanCsv gives on
// FixLine(raw) (blanks removed, empty fields read as 0) without copying the line.
int ScanRawCsv(std::string_view raw, std::initializer_list<CsvField> fields);

}  // namespace kawax
