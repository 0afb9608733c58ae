#pragma once
// Numbers as the user types them into the desktop program's number fields (cp932
// texts). A Japanese input method types full-width digits, period, minus and plus,
// and full-width spaces; they read as their ASCII forms. Whatever still is not a
// number is refused with a message naming the field, never taken in part or
// passed over.
#include <string>
#include <string_view>

namespace kawax {

// `text` with the full-width digits ０..９, the full-width period, plus and minus
// (also the hyphen and the long vowel mark a kana input method gives for the minus
// key) and the full-width space as ASCII; every other character as it was.
std::string AsciiNumberText(std::string_view text);

enum class TypedNumber {
  kNumber,     // one number the program can hold (within ±1000000)
  kEmpty,      // nothing but blanks
  kNotNumber,  // anything else: letters, a number with more after it, out of range
};

// Reads a typed text (its ASCII form) as one number, blanks around it allowed.
TypedNumber ReadTypedNumber(std::string_view text, double& value);
TypedNumber ReadTypedNumber(std::string_view text, float& value);
// Any finite number, however large: for a value whose own check names its limits
// (a discharge).
TypedNumber ReadTypedFiniteNumber(std::string_view text, double& value);
// The same for a whole number (a legend code, a date, a point number), within the
// range of an int.
TypedNumber ReadTypedInt(std::string_view text, int& value);

// "「地盤高Ｈ」には数値を入力して下さい（入力：「abc」）", `field` and `typed` cp932.
std::string NotANumberMessage(std::string_view field, std::string_view typed);
// "「距離標ＫＰ」を入力して下さい".
std::string EmptyFieldMessage(std::string_view field);

}  // namespace kawax
