/*
 * Builds the legend label table once and looks labels up by code. Codes with no label, and codes
 * outside the table, give an empty string.
 */
#include "model/legend.h"

#include <array>

namespace kawax::legend {
namespace {

// Seventy slots cover codes 0..69. Any code not in the list keeps its empty default.
std::array<std::string, 70> MakeLabels() {
  std::array<std::string, 70> labels;
  const std::pair<int, const char*> known[] = {
      {1, "LKK"},       {2, "ｸｲｼﾀ"},    {3, "ﾃｲﾎﾞｳｶﾀ"},    {4, "ﾄﾞｳﾛ"},        {5, "ｽｲﾛ"},
      {6, "ﾃｲﾅｲ"},      {7, "ｶﾝﾐﾝｶｲ"},  {8, "ｺﾝｸﾊﾞﾘ"},     {9, "ｲｼﾊﾞﾘ"},       {10, "ｺﾝﾌﾞﾊﾞﾘ"},
      {11, "ｼﾞｬﾊﾞﾘ"},   {12, "WKK"},    {13, "LK"},        {14, "ｱｽﾌｧﾙﾄ"},     {15, "ｽｲｾｲ"},
      {16, "WL"},       {17, "ﾈﾌﾞﾛｯｸ"}, {18, "RKK"},       {19, "ﾃﾂｻｸ"},       {20, "ｲｹｶﾞｹ"},
      {21, "ﾌﾞﾛｸﾍﾞｲ"},  {22, "ｶﾞｰﾄﾞ"},  {23, "ｶｵｸ"},       {24, "Lﾃｲｼﾞﾘ"},     {25, "Rﾃｲｼﾞﾘ"},
      {26, "ﾃｲｼﾞﾘ"},    {27, "ｶﾝﾊﾞﾝ"},  {28, "ﾃｲﾅｲｼﾞﾊﾞﾝ"}, {33, "ﾃｲﾎﾞｳｶﾀ"},    {42, "Lﾃｲｼﾞﾘ"},
      {48, "ｻｲｼﾝｶｼｮｳ"}, {50, "ｼｮﾘﾊﾝｲ"}, {52, "Rﾃｲｼﾞﾘ"},    {60, "ﾀﾞﾝﾒﾝｷｮｳｶｲ"},
  };
  for (const auto& [code, text] : known) labels[static_cast<size_t>(code)] = text;
  // The division codes 61..69 get the code-60 label with a "_" and the digit 1..9 appended, so
  // code 65 gets suffix "_5".
  for (int b = 1; b <= 9; ++b) {
    labels[static_cast<size_t>(60 + b)] = std::string("ﾀﾞﾝﾒﾝｷｮｳｶｲ_") + static_cast<char>('0' + b);
  }
  return labels;
}

}  // namespace

const std::string& Label(int code) {
  // Built on first call and kept. The empty string is static too, so both returns give a reference
  // that outlives the call.
  static const std::array<std::string, 70> labels = MakeLabels();
  static const std::string empty;
  if (code < 0 || code >= static_cast<int>(labels.size())) return empty;
  return labels[static_cast<size_t>(code)];
}

}  // namespace kawax::legend
