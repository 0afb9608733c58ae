/*
 * Prints every section's points in the layout of form 2-2. Each section takes as many pages as its
 * output points need, 160 to a page, and each page has a KP line, a header and 40 lines of four
 * column groups. A point's line and group follow from its index, so the groups fill downward first
 * and then across. Labels come from the legend only for codes 1 to 52, distances are the
 * transformed L, and the remark column stays blank.
 */
#include "compute/output/form22_report.h"

#include "base/printf.h"
#include "model/document.h"
#include "model/legend.h"
#include "base/fast_number.h"
#include "compute/output/section_sides.h"

namespace kawax {
namespace {

constexpr int kRowsPerPage = 40;
constexpr int kGroups = 4;
constexpr int kPointsPerPage = kRowsPerPage * kGroups;

// The form knows the labels of the codes up to 52; division boundaries and the
// codes above get an empty label.
const std::string& PointLabel(int code) {
  static const std::string empty;
  return (code >= 1 && code <= 52) ? legend::Label(code) : empty;
}

// A label right-aligned in ten bytes, as "%10s".
void AppendLabel(std::string& out, const std::string& label) {
  // A label of ten bytes or more is appended whole and widens its column, as "%10s" would.
  if (label.size() < 10) out.append(10 - label.size(), ' ');
  out += label;
}

}  // namespace

std::string Form22ReportText(const Survey& survey) {
  std::string out = "様式２－２";
  size_t pages = 0;
  for (int s = 1; s <= survey.section_count; ++s) {
    // Ceiling division: 161 points make two pages, and a section with no points makes none and
    // writes nothing.
    pages += static_cast<size_t>((OutputPointCount(survey.section(s)) + kPointsPerPage - 1) /
                                 kPointsPerPage);
  }
  // A capacity guess of 42 lines of 160 bytes per page; the text may still grow past it.
  out.reserve(pages * (42 * 160));
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    const int n = OutputPointCount(section);
    for (int first = 1; first <= n; first += kPointsPerPage) {
      AppendFormat(out, "\r\n%8.3fKP\r\n", section.header.kp);
      out +=
          "    地点名,累加距離,  地盤高,    摘要,    地点名,累加距離,  地盤高,    摘要,"
          "    地点名,累加距離,  地盤高,    摘要,    地点名,累加距離,  地盤高,    摘要\r\n";
      for (int row = 0; row < kRowsPerPage; ++row) {
        for (int group = 0; group < kGroups; ++group) {
          const int k = first + group * kRowsPerPage + row;
          const bool last_group = group == kGroups - 1;
          // Past the last point the line gets blanks of the same widths, so every page has 40 full
          // lines.
          if (k <= n) {
            const SurveyPoint& p = section.point(k);
            AppendLabel(out, PointLabel(p.legend));
            out += ',';
            AppendFixed3(out, section.TransformedL(k), 8);
            out += ',';
            AppendFixed3(out, p.h, 8);
            out += last_group ? ",        \r\n" : ",        ,";
          } else {
            out += last_group ? "          ,        ,        ,        \r\n"
                              : "          ,        ,        ,        ,";
          }
        }
      }
    }
  }
  return out;
}

}  // namespace kawax
