#pragma once
// What the core needs of the operating system besides the file functions of
// file_bytes.h. Both headers are implemented in one file per system
// (platform_posix.cpp for Linux and the other POSIX systems).
#include <cstdarg>
#include <cstddef>
#include <string>

namespace kawax::platform {

// vsnprintf and vsscanf in the C locale for this one call, whatever the process
// locale is.
int FormatInCLocale(char* buffer, size_t size, const char* format, va_list args);
int ScanInCLocale(const char* text, const char* format, va_list args);

// The system's description of an error number, in English.
std::string ErrorText(int error_number);

}  // namespace kawax::platform
