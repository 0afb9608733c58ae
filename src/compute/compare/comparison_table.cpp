/*
 * Writes a Comparison as two comma-separated tables, separated by a blank line. The first gives
 * the fill, cut and net areas, the bed-height changes, the reach volumes and the cumulative
 * change. The second gives the flow-area, width, stake and levee changes. Each row starts with the
 * KP and the comparison's name padded to a shared width, then fixed-width columns written by a
 * lambda, then an optional note.
 */
#include "compute/compare/comparison_table.h"

#include <algorithm>

#include "base/printf.h"

namespace kawax {
namespace {

// Every number column is as wide as its heading (in cp932 bytes), as in the other
// longitudinal tables, so that a fixed-width view lines them up.
constexpr int kKpWidth = 8;
constexpr int kNameMinWidth = 8;  // 比較測量

const char* NoteText(RowNote note) {
  switch (note) {
    case RowNote::kNone: return "";
    case RowNote::kOnlyInBase: return "比較測量にこの距離標の断面なし";
    case RowNote::kOnlyInOther: return "基準測量にこの距離標の断面なし";
    case RowNote::kNoSharedRange: return "共通するＬの範囲なし";
  }
  return "";
}

// ",value" rounded to 0.001 as the tables round, or "," and blanks.
void AppendColumn(std::string& out, const std::optional<double>& value, int width) {
  // A missing value still writes its comma and `width` blanks, so the following columns stay
  // aligned.
  out += ',';
  if (value) {
    AppendFormat(out, "%*.3f", width, Round3(*value));
  } else {
    out.append(static_cast<size_t>(width), ' ');
  }
}

void AppendRowStart(std::string& out, const ComparisonRow& row, const std::string& name,
                    int name_width) {
  AppendFormat(out, "%*.3f,", kKpWidth, row.kp);
  out += name;
  // The width counts bytes, as cp932 text is measured; std::max keeps the padding count from going
  // negative.
  out.append(static_cast<size_t>(std::max(0, name_width - static_cast<int>(name.size()))), ' ');
}

void AppendRowEnd(std::string& out, const ComparisonRow& row) {
  // Rows without a note end right after the last column, with no trailing comma.
  if (row.note != RowNote::kNone) {
    out += ',';
    out += NoteText(row.note);
  }
  out += "\r\n";
}

template <typename Columns>
void AppendTable(std::string& out, const Comparison& comparison, const char* heading,
                 Columns columns) {
  // The name width is the longest name across all comparisons, with a minimum of 8, so every row
  // in a table pads its name to the same column.
  int name_width = kNameMinWidth;
  size_t rows = 0;
  for (const SurveyComparison& c : comparison.comparisons) {
    name_width = std::max(name_width, static_cast<int>(c.name.size()));
    rows += c.rows.size();
  }
  out += heading;
  // About 160 bytes per row are reserved ahead, so appending the rows seldom reallocates.
  out.reserve(out.size() + rows * 160);
  for (const SurveyComparison& c : comparison.comparisons) {
    for (const ComparisonRow& row : c.rows) {
      AppendRowStart(out, row, c.name, name_width);
      columns(out, row);
      AppendRowEnd(out, row);
    }
  }
}

}  // namespace

std::string ComparisonText(const Comparison& comparison) {
  std::string out;
  AppendTable(out, comparison, kComparisonHeading, [](std::string& text, const ComparisonRow& row) {
    std::optional<double> fill, cut, net;
    // Without areas, the fill, cut and net columns stay blank.
    if (row.areas) {
      fill = row.areas->fill;
      cut = row.areas->cut;
      net = row.areas->Net();
    }
    AppendColumn(text, fill, 12);
    AppendColumn(text, cut, 12);
    AppendColumn(text, net, 14);
    AppendColumn(text, row.deepest_bed_change, 17);
    AppendColumn(text, row.average_bed_change, 17);
    AppendColumn(text, row.reach_fill, 14);
    AppendColumn(text, row.reach_cut, 14);
    AppendColumn(text, row.cumulative, 14);
  });
  // The blank line separates the first table from the second.
  out += "\r\n";
  // The second table repeats the KP and name prefix and the notes, but with the change columns
  // only.
  AppendTable(out, comparison, kComparisonChangeHeading,
              [](std::string& text, const ComparisonRow& row) {
                AppendColumn(text, row.flow_area_change, 12);
                AppendColumn(text, row.width_change, 11);
                AppendColumn(text, row.left_stake_change, 15);
                AppendColumn(text, row.right_stake_change, 15);
                AppendColumn(text, row.left_levee_change, 17);
                AppendColumn(text, row.right_levee_change, 17);
              });
  return out;
}

}  // namespace kawax
