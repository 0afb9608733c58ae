#include "base/cp932.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace kawax {
namespace {

std::string Convert(std::string_view in, const char* to, const char* from,
                    std::string_view replacement) {
  // Code page 932 and UTF-8 write ASCII alike, and most file names are ASCII:
  // opening a converter costs more than many conversions.
  bool ascii = true;
  for (char c : in) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return std::string(in);
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.reserve(in.size() * 3 / 2 + 8);
  char buffer[4096];
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  while (src_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // An invalid or truncated sequence: replace one byte and go on.
      out.append(replacement);
      ++src;
      --src_left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  return Convert(cp932, "UTF-8", "CP932", "\xEF\xBF\xBD");
}

std::string Utf8ToCp932(std::string_view utf8) { return Convert(utf8, "CP932", "UTF-8", "?"); }

size_t FirstCharWithoutCp932(std::string_view utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string_view::npos;
  char buffer[4096];
  char* src = const_cast<char*>(utf8.data());
  size_t src_left = utf8.size();
  size_t result = std::string_view::npos;
  while (src_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1) && errno != E2BIG) {
      result = static_cast<size_t>(src - utf8.data());
      break;
    }
  }
  iconv_close(cd);
  return result;
}

bool IsNonAsciiUtf8(std::string_view bytes) {
  bool non_ascii = false;
  for (size_t i = 0; i < bytes.size();) {
    // A survey file is almost all ASCII: eight bytes at a time while none has its
    // top bit set.
    std::uint64_t word = 0;
    if (i + sizeof word <= bytes.size()) {
      std::memcpy(&word, bytes.data() + i, sizeof word);
      if ((word & 0x8080808080808080ULL) == 0) {
        i += sizeof word;
        continue;
      }
    }
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    non_ascii = true;
    // The length of the sequence and the smallest code point it may hold (no
    // overlong forms), then its continuation bytes.
    int length = 0;
    unsigned code = 0;
    unsigned least = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2, code = c & 0x1F, least = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3, code = c & 0x0F, least = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4, code = c & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (i + static_cast<size_t>(length) > bytes.size()) return false;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<size_t>(length);
  }
  return non_ascii;
}

std::string CrLfToLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace kawax
