#pragma once
// printf and scanf with the C locale whatever the process locale is.
// The files, tables and fields of a survey always use a decimal point; Qt sets the
// process locale from the environment, and a German locale would otherwise turn
// "50.200" into "50,200" on writing and stop "%f" at the point on reading.
#include <cstdarg>
#include <string>

namespace kawax {

// Formats like snprintf and returns the text.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);

// Appends a formatted text to `out`.
void AppendFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Parses like sscanf; returns the number of conversions done (or EOF).
int Scan(const std::string& text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

// Rounds to 0.001 as the tables do: ×1000, ±0.5 away from zero, truncate, ÷1000.
float Round3(float v);
double Round3(double v);

}  // namespace kawax
