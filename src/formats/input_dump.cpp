/*
 * Builds the input data dump as one text with CR LF line ends: a title row, one line per survey
 * slot and per overlay through AppendSlot, then, only when the survey has extra fields, the header
 * texts and point values of each section from AppendExtraFields.
 */
#include "formats/input_dump.h"

#include "base/fast_number.h"
#include "base/printf.h"
#include "formats/native_file.h"

namespace kawax {
namespace {

// "%5i : %8.3f,%8.3f,%8.3f,%8.3f,%8.3f,%8.3f,%8i,%8.3f,%8.3f,%8.3f,%8.3f,%8i,%8i\r\n",
// with the fast forms of the conversions: the dump prints 6,500 numbers.
void AppendSlot(std::string& out, const Section& section, int slot) {
  const SectionHeader& h = section.header;
  AppendInt(out, slot, 5);
  out += " : ";
  // Count and flag both take width 8 here, against 4 and 2 in the native file, and zero fields are
  // not blanked, so every value shows.
  AppendSectionHeaderFields(out, h, 8, 8);
  out += "\r\n";
}

// The extra fields of the offices' per-section files: the header texts of each
// section that has them, then every point value, one line each.
void AppendExtraFields(std::string& out, const Survey& survey) {
  out += "\r\n/*************** 断面ファイルの追加項目 ***************/\r\n";
  out += "　　　　　距離標,河川コード,水系名,河川名\r\n";
  for (int s = 1; s <= survey.section_count; ++s) {
    const SectionExtras& extras = survey.extra(s);
    if (!extras.HasHeaderTexts()) continue;
    AppendFormat(out, "%5i : %8.3f", s, survey.section(s).header.kp);
    for (const std::string& text : extras.header) {
      out += ',';
      out += TrimmedText(text);
    }
    out += "\r\n";
  }
  out += "\r\n　　　　　距離標,　測点No.,粗度係数\r\n";
  for (int s = 1; s <= survey.section_count; ++s) {
    const SectionExtras& extras = survey.extra(s);
    const int n = survey.section(s).header.point_count;
    // Stops at the point count or at the end of the stored values, whichever comes first, so a
    // short values vector is never read past.
    for (int k = 1; k <= n && k < static_cast<int>(extras.point_values.size()); ++k) {
      const std::string& value = extras.PointValue(k);
      if (value.empty()) continue;
      AppendFormat(out, "%5i : %8.3f,%8i,", s, survey.section(s).header.kp, k);
      out += TrimmedText(value);
      out += "\r\n";
    }
  }
}

}  // namespace

std::string InputDataDump(const Survey& survey, std::span<const Section> overlays) {
  std::string out =
      "　　　　　距離標,　流心間,　左杭高,　右杭高,　左水際,　右水際,　測点数,　左堤尻,"
      "　左堤内,　右堤尻,　右堤内,　構造物,　年月日\r\n";
  // About 128 bytes a line, so the text rarely grows while it is built.
  out.reserve((kMaxSections + kMaxOverlays + 2) * 128);
  // Every slot up to kMaxSections is listed, not only up to the section count.
  for (int i = 1; i <= kMaxSections; ++i) AppendSlot(out, survey.section(i), i);
  out += "\r\n/*************** ｶｻﾈｱﾜｾﾀﾞﾝﾒﾝﾃﾞｰﾀ ***************/\r\n";
  // Overlay numbers continue from kMaxSections: with 490 slots the first overlay is 491.
  int slot = kMaxSections;
  for (const Section& overlay : overlays) AppendSlot(out, overlay, ++slot);
  if (survey.HasExtraFields()) AppendExtraFields(out, survey);
  return out;
}

}  // namespace kawax
