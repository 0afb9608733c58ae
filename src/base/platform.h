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

// Asks the system to back the whole pages of [data, data + size) with large pages
// (2 MB) when they are first touched: a buffer of megabytes then costs a few page
// faults instead of thousands. A hint only; nothing changes where it is declined.
void AdviseLargePages(void* data, size_t size);

// Called by a save between creating its temporary file and locking it; null but in
// tests, which run a second save of the same target in that gap.
extern void (*after_temporary_created)(const std::string& temp);

// The modules the programs load only when a command needs them (GDAL's map writer,
// the Qt drawing of the batch tool) live in lib/kawax under the programs' prefix:
// /usr/lib/kawax for /usr/bin, build/lib/kawax for build/src.
inline constexpr const char* kModuleFolder = "lib/kawax";

// Loads the module file `name` from that folder (once; it stays loaded) and returns
// its function `entry`. On failure returns null with `path` naming the module and
// `detail` the loader's reason (English). A module that could not be mapped for
// lack of address space (under a memory limit) throws std::bad_alloc instead: that
// is lack of memory, not a broken installation.
void* LoadModuleEntry(const char* name, const char* entry, std::string& path, std::string& detail);

// Whether `bytes` more of address space can be mapped now: false under a memory
// limit (ulimit -v) that leaves less. Code that cannot fail cleanly once it runs
// out of memory (a library that crashes when an allocation fails) asks first.
bool HasAddressSpace(size_t bytes);

// Makes LoadModuleEntry look in `folder` instead: the Python module is loaded by
// python3, whose folder says nothing of where Kawax is.
void SetModuleFolder(const std::string& folder);

}  // namespace kawax::platform
