#pragma once
// Conversion between code page 932 (the bytes every file and result text holds)
// and UTF-8 (the terminal, Qt and file names). Only the edges convert.
#include <string>
#include <string_view>

namespace kawax {

// Bytes that are not valid cp932 become U+FFFD; the conversion never fails.
std::string Cp932ToUtf8(std::string_view cp932);

// Characters without a cp932 form become '?'.
std::string Utf8ToCp932(std::string_view utf8);

// The byte offset of the first character of `utf8` that has no cp932 form (or is
// not valid UTF-8), or npos when the whole text converts. What the user types is
// checked with it before it is stored, so that nothing turns into '?' unseen.
size_t FirstCharWithoutCp932(std::string_view utf8);

// Whether `bytes` are valid UTF-8 and hold at least one non-ASCII character: a
// file written as UTF-8 (text in cp932 with Japanese in it almost never is).
bool IsNonAsciiUtf8(std::string_view bytes);

// CR LF line ends to LF, for showing a result text on a terminal.
std::string CrLfToLf(std::string_view text);

}  // namespace kawax
