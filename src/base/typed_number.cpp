#include "base/typed_number.h"

#include <climits>
#include <cmath>

#include "base/fast_number.h"
#include "base/printf.h"

namespace kawax {
namespace {

// A cp932 lead byte: the character takes this byte and the next.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The ASCII form of the two-byte cp932 character lead, trail; 0 when it has none.
char AsciiOf(unsigned char lead, unsigned char trail) {
  if (lead == 0x82 && trail >= 0x4F && trail <= 0x58)
    return static_cast<char>('0' + (trail - 0x4F));
  if (lead != 0x81) return 0;
  switch (trail) {
    case 0x40: return ' ';  // full-width space
    case 0x44: return '.';  // ．
    case 0x7B: return '+';  // ＋
    case 0x7C:              // －
    case 0x5B:              // ー, the minus key in kana input
    case 0x5D: return '-';  // ‐
    default: return 0;
  }
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string AsciiNumberText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(c) && i + 1 < text.size()) {
      const char ascii = AsciiOf(c, static_cast<unsigned char>(text[i + 1]));
      if (ascii != 0) {
        out.push_back(ascii);
      } else {
        out.append(text.substr(i, 2));
      }
      ++i;
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

namespace {

// The text as one finite number, whatever its size.
TypedNumber ReadFinite(std::string_view text, double& value) {
  const std::string ascii = Trimmed(AsciiNumberText(text));
  if (ascii.empty()) return TypedNumber::kEmpty;
  double v = 0;
  int consumed = -1;
  if (Scan(ascii, "%lf%n", &v, &consumed) != 1 || consumed != static_cast<int>(ascii.size()) ||
      !std::isfinite(v)) {
    return TypedNumber::kNotNumber;
  }
  value = v;
  return TypedNumber::kNumber;
}

}  // namespace

TypedNumber ReadTypedFiniteNumber(std::string_view text, double& value) {
  return ReadFinite(text, value);
}

TypedNumber ReadTypedNumber(std::string_view text, double& value) {
  double v = 0;
  const TypedNumber read = ReadFinite(text, v);
  if (read != TypedNumber::kNumber) return read;
  if (!IsRepresentable(v)) return TypedNumber::kNotNumber;
  value = v;
  return TypedNumber::kNumber;
}

TypedNumber ReadTypedNumber(std::string_view text, float& value) {
  double v = 0;
  const TypedNumber read = ReadTypedNumber(text, v);
  if (read != TypedNumber::kNumber) return read;
  // Read as "%f" reads it, so that a typed KP equals the KP read from a file.
  const std::string ascii = Trimmed(AsciiNumberText(text));
  float f = 0;
  Scan(ascii, "%f", &f);
  value = f;
  return TypedNumber::kNumber;
}

TypedNumber ReadTypedInt(std::string_view text, int& value) {
  // Whole numbers go beyond the magnitude of a height: a date is 20240401.
  double v = 0;
  const TypedNumber read = ReadFinite(text, v);
  if (read != TypedNumber::kNumber) return read;
  if (v != std::floor(v) || v < INT_MIN || v > INT_MAX) return TypedNumber::kNotNumber;
  value = static_cast<int>(v);
  return TypedNumber::kNumber;
}

std::string NotANumberMessage(std::string_view field, std::string_view typed) {
  return "「" + std::string(field) + "」には数値を入力して下さい（入力：「" +
         Trimmed(std::string(typed)) + "」）";
}

std::string EmptyFieldMessage(std::string_view field) {
  return "「" + std::string(field) + "」を入力して下さい";
}

}  // namespace kawax
