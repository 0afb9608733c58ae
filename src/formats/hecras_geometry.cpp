/*
 * Writes a survey as a HEC-RAS geometry file and reads one back into a survey. The writer checks
 * every section first, then writes the river and reach names, the reach line and each cross
 * section, upstream first. For each section it thins the points to what HEC-RAS takes, splits the
 * roughness into blocks, and stores the KP, the date, the bank choice and the legend codes in the
 * description so that the reader can restore them. The reader walks the lines through
 * GeometryReader and gathers the chosen reach's plain cross sections as RawSection values. It
 * validates them, sorts them by station and fills the survey through FillSection.
 */
#include "formats/hecras_geometry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <type_traits>

#include "base/fast_number.h"
#include "base/printf.h"
#include "formats/point_reduction.h"
#include "model/division_table.h"
#include "model/legend.h"
#include "model/survey_extras.h"

namespace kawax {
namespace {

// The column layouts of the counted blocks: width of a number, numbers a line.
constexpr int kPointWidth = 8, kPointsPerLine = 10;            // #Sta/Elev, #Mann
// Each roughness block is three values (start station, n and a 0), so nine values make three
// blocks a line.
constexpr int kRoughnessPerLine = 9;                           // #Mann: three blocks a line
constexpr int kCoordinateWidth = 16, kCoordinatesPerLine = 4;  // Reach XY, cut lines
// Survey values are kept to the millimetre; roughness coefficients and coordinates
// to what their columns hold.
constexpr int kSurveyDecimals = 3, kRoughnessDecimals = 5, kCoordinateDecimals = 6;
// The roughness written where the survey names none: the non-uniform flow's default.
constexpr double kDefaultRoughness = 0.03;

// The writer puts this prefix on each section line. The reader finds section lines by it and cuts
// its length off before splitting the fields.
constexpr const char* kSectionKey = "Type RM Length L Ch R =";
// These four labels are written into each description, and FillSection searches for them; changing
// them on one side only means the reader no longer finds them.
constexpr const char* kKpLabel = "距離標 ";
constexpr const char* kDateLabel = "測量年月日 ";
constexpr const char* kBankLabel = "岸の位置: ";
constexpr const char* kLegendLabel = "凡例=";

// FillSection matches these names by prefix to restore the bank choice.
const char* BankSourceName(BankSource source) {
  switch (source) {
    case BankSource::kDivision: return "分割境界";
    case BankSource::kWaterEdge: return "水際杭";
    case BankSource::kLeveeShoulder: return "堤防肩";
    case BankSource::kEnds: return "両端";
  }
  return "";
}

// The prefix of the writer's errors and warnings: section 3 at KP 12.4 gives "断面 3（距離標 12.400）".
std::string SectionName(const Survey& survey, int s) {
  return Format("断面 %d（距離標 %.3f）", s, static_cast<double>(survey.section(s).header.kp));
}

// Removes trailing zeros of the decimals (and a point left alone), the zero before
// the point, and the sign of a zero.
void TrimNumber(std::string& text) {
  // Only numbers with a point lose their trailing zeros, so "100" keeps them. "12.500" becomes
  // "12.5" and "3.000" becomes "3".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // "-0.000" has become "-0" by this point and is written as "0".
  if (text == "-0" || text.empty()) text = "0";
  // "0.5" becomes ".5", and on the next line "-0.25" becomes "-.25".
  if (text.size() > 1 && text.compare(0, 2, "0.") == 0) text.erase(0, 1);
  if (text.size() > 2 && text.compare(0, 3, "-0.") == 0) text.erase(1, 1);
}

// Appends the trimmed text right-aligned in `width` columns; "1.5" in 8 columns is five blanks and
// "1.5". A text that is too wide appends nothing and returns false, so the caller can try fewer
// decimals.
bool FitNumber(std::string text, int width, std::string& out) {
  TrimNumber(text);
  if (static_cast<int>(text.size()) > width) return false;
  out.append(static_cast<size_t>(width) - text.size(), ' ');
  out += text;
  return true;
}

// A value as its column holds it, without the blanks before it ("Bank Sta=", the
// reach lengths).
std::string PlainNumber(double value, int decimals) {
  std::string text;
  // Formats into an empty string, so the text is exactly the 16-column field. A value too wide for
  // 16 columns even without decimals, or a value that is not finite, falls back to printf's
  // whole-number form.
  if (!FormatHecRasNumber(value, 16, decimals, text)) return Format("%.0f", value);
  return text.substr(text.find_first_not_of(' '));
}

// The decimals of each thousandth as HEC-RAS writes them: the point and the digits
// without trailing zeros (".5" for 500, ".125" for 125), nothing for 0.
struct TrimmedFraction {
  std::array<char, 4> text;
  int length;
};
// Built at compile time. Entry 0 keeps length 0, so a whole number gets no point. 500 gives ".500"
// with length 2 (".5"), 120 gives length 3 (".12"), and 7 gives length 4 (".007").
constexpr auto kTrimmedFractions = [] {
  std::array<TrimmedFraction, 1000> fractions{};
  for (int f = 1; f < 1000; ++f) {
    TrimmedFraction& t = fractions[static_cast<size_t>(f)];
    t.text = {'.', static_cast<char>('0' + f / 100), static_cast<char>('0' + f / 10 % 10),
              static_cast<char>('0' + f % 10)};
    t.length = f % 10 != 0 ? 4 : (f % 100 != 0 ? 3 : 2);
  }
  return fractions;
}();

// A survey value (a 32-bit float kept to the millimetre) into its column: the
// fast way for what fits with three decimals, rounded as printf("%.3f") rounds it
// and written trimmed ("12", ".5", "-.25", "0" for a negative zero) from the right;
// a full survey writes half a million of them.
bool AppendSurveyNumber(std::string& out, float value, int width) {
  // A float times 1000 is exact in a double, so |value| < 1e6 is this comparison;
  // adding and taking away 2^52 rounds it to an integer, ties to even, as printf.
  const double magnitude = std::fabs(static_cast<double>(value) * 1000.0);
  // The fast path needs |value| below 1e6 and a width of at most 16, so the 32-byte buffer always
  // has room for the column's leading blanks.
  if (magnitude < 1e9 && width <= 16) {
    constexpr double kTwo52 = 4503599627370496.0;
    // Ties go to even: 2500.5 thousandths round to 2500, and 2501.5 round to 2502.
    const auto thousandths = static_cast<unsigned>((magnitude + kTwo52) - kTwo52);
    unsigned whole = thousandths / 1000;
    const TrimmedFraction& fraction = kTrimmedFractions[thousandths % 1000];
    // Sixteen blanks for the alignment, then room for "-999999.999".
    char column[32];
    std::memset(column, ' ', sizeof column);
    char* const end = column + sizeof column;
    char* begin = end - fraction.length;
    std::memcpy(begin, fraction.text.data(), static_cast<size_t>(fraction.length));
    // A value that rounds to zero thousandths gets a single "0" and no sign, so -0.0004 is written
    // "0".
    if (whole == 0 && thousandths == 0) *--begin = '0';
    for (; whole > 0; whole /= 10) *--begin = static_cast<char>('0' + whole % 10);
    // Example: -0.25 gives 250 thousandths, no whole digits, the fraction ".25" and the sign, so
    // "-.25". 12.0 gives "12".
    if (thousandths != 0 && std::signbit(value)) *--begin = '-';
    // The digits are built backward from the buffer's end, so taking the last `width` bytes brings
    // the leading blanks with them.
    if (end - begin <= width) {
      out.append(end - width, static_cast<size_t>(width));
      return true;
    }
  }
  // Three decimals did not fit, or the value is outside the fast path, so the general formatter
  // starts at two decimals and drops more until the number fits.
  return FormatHecRasNumber(value, width, kSurveyDecimals - 1, out);
}

// The lines of a counted block: `values` in columns of `width`, `per_line` a line.
template <typename Put>
bool AppendColumns(std::string& out, int count, int per_line, Put put) {
  // A line break follows every `per_line`-th value and the last value, so a count of zero writes
  // nothing. A failing `put` stops at once and leaves its partial lines in `out`, which the writer
  // then clears.
  for (int i = 0; i < count; ++i) {
    if (!put(i)) return false;
    if ((i + 1) % per_line == 0 || i + 1 == count) out += "\r\n";
  }
  return true;
}

// A name within 16 bytes of cp932, never cut inside a character, without commas.
std::string FitName(std::string name, bool& cut) {
  // Commas become blanks because the River Reach line separates the river and the reach with a
  // comma, and the reader splits on it.
  std::replace(name.begin(), name.end(), ',', ' ');
  cut = false;
  size_t at = 0;
  while (at < name.size()) {
    const auto byte = static_cast<unsigned char>(name[at]);
    // Lead bytes 0x81–0x9F and 0xE0–0xFC start two-byte characters. Fifteen single bytes followed
    // by a two-byte character keep only the fifteen, because that character would end past
    // kHecRasNameWidth.
    const size_t length =
        ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) ? 2 : 1;
    if (at + length > static_cast<size_t>(kHecRasNameWidth)) {
      name.resize(at);
      cut = true;
      break;
    }
    at += length;
  }
  return name;
}

// The bank stations of a section: its outermost division boundaries, else the
// water edges nearest the deepest bed on either side (the outermost ones without a
// deepest bed), else its levee shoulders, else its two ends.
BankSource FindBanks(const Section& section, int n, int& left, int& right) {
  // Each tier is taken only when it gives two distinct points with right after left. A single
  // boundary, water edge or shoulder falls through to the next tier.
  auto code = [&section](int k) { return section.point(k).legend; };
  left = right = 0;
  for (int k = 1; k <= n; ++k) {
    if (legend::IsDivision(code(k))) {
      if (left == 0) left = k;
      right = k;
    }
  }
  if (left != 0 && right > left) return BankSource::kDivision;
  int deepest = 0;
  // Only the first deepest-bed point counts.
  for (int k = 1; k <= n && deepest == 0; ++k) {
    if (code(k) == legend::kDeepestBed) deepest = k;
  }
  left = right = 0;
  for (int k = 1; k <= n; ++k) {
    if (code(k) != legend::kWaterEdge) continue;
    // With a deepest bed, the left bank is the last water edge before it and the right bank is the
    // first one after it. Water edges at 3, 5, 9 and 12 around a deepest bed at 7 give 5 and 9.
    if (deepest == 0) {
      if (left == 0) left = k;
      right = k;
    } else if (k < deepest) {
      left = k;
    } else if (k > deepest && right == 0) {
      right = k;
    }
  }
  if (left != 0 && right > left) return BankSource::kWaterEdge;
  left = right = 0;
  for (int k = 1; k <= n; ++k) {
    if (code(k) == legend::kLeveeShoulder) {
      if (left == 0) left = k;
      right = k;
    }
  }
  if (left != 0 && right > left) return BankSource::kLeveeShoulder;
  // The last resort. The writer has already required at least two points, so 1 and n differ.
  left = 1;
  right = n;
  return BankSource::kEnds;
}

// A point's own roughness (the offices' fourth value): a positive number, or none.
std::optional<double> PointRoughness(const SectionExtras& extras, int k) {
  // A value is taken only when the whole text parses and 0 < n < 1. The comparisons also turn away
  // a parsed NaN or infinity, and from_chars accepts no leading plus sign.
  const std::string text = TrimmedText(extras.PointValue(k));
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !(value > 0.0) || value >= 1.0) {
    return std::nullopt;
  }
  return value;
}

// `point` is the 1-based index, in the section's full point list, of the block's first point. `n`
// may be the unset marker until the writer puts in the default.
struct RoughnessBlock {
  int point;  // where it starts
  double n;
};

// The horizontal variation of a section's roughness: from its first point the
// section's supplementary roughness (or the first point value's), then a block
// wherever a point's own value changes it. Narrowest blocks merge into the block
// before them until HEC-RAS can take them.
std::vector<RoughnessBlock> RoughnessBlocks(const Survey& survey, int s, double section_n,
                                            int& merged) {
  const Section& section = survey.section(s);
  const SectionExtras& extras = survey.extra(s);
  const int n = section.header.point_count;
  std::vector<RoughnessBlock> blocks;
  // The first point with its own value opens a block at point 1. That block takes the point's
  // value when the point is point 1 or the section has no n; otherwise it takes the section's n,
  // and the point's value then starts its own block if it differs.
  for (int k = 1; k <= n && extras.HasPointValues(); ++k) {
    const std::optional<double> value = PointRoughness(extras, k);
    if (!value) continue;
    if (blocks.empty()) {
      blocks.push_back({1, k == 1 || IsUnset(section_n) ? *value : section_n});
      if (k == 1) continue;
    }
    // Example: section n 0.035 and point values 0.04 at 5, 0.04 at 9 and 0.03 at 12 give blocks at
    // 1 (0.035), 5 (0.04) and 12 (0.03).
    if (*value != blocks.back().n) blocks.push_back({k, *value});
  }
  // With no usable point value there is one block over the whole section, left unset when the
  // section has no n either.
  if (blocks.empty()) blocks.push_back({1, section_n});
  merged = 0;
  // Block 0 is never removed, so the roughness always starts at the first point. Removing any
  // other block lets the block before it run over that block's points.
  while (static_cast<int>(blocks.size()) > kHecRasMaxRoughnessBlocks) {
    size_t narrowest = 1;
    float narrowest_width = 0;
    for (size_t i = 1; i < blocks.size(); ++i) {
      // The last block runs to the last point. Widths are measured in transformed stations, and
      // the earliest of equally narrow blocks is removed first.
      const int end = i + 1 < blocks.size() ? blocks[i + 1].point : n;
      const float width = section.TransformedL(end) - section.TransformedL(blocks[i].point);
      if (i == 1 || width < narrowest_width) {
        narrowest = i;
        narrowest_width = width;
      }
    }
    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(narrowest));
    ++merged;
  }
  return blocks;
}

double Distance(double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay); }

}  // namespace

// Tries `decimals` down to 0 and appends the first form that fits. 12345.678 with 3 decimals in 8
// columns fails as "12345.678" and fits as "12345.68". Nothing is appended when no form fits or
// the value is not finite.
bool FormatHecRasNumber(double value, int width, int decimals, std::string& out) {
  if (!std::isfinite(value)) return false;
  for (int d = decimals; d >= 0; --d) {
    if (FitNumber(Format("%.*f", d, value), width, out)) return true;
  }
  return false;
}

// One CR LF line per thinned section, with the point counts before and after and the largest
// height change.
std::string HecRasExport::ReductionText() const {
  std::string text;
  for (const ReducedSection& r : reduced) {
    AppendFormat(text, "断面 %d（距離標 %.3f）：測点 %d → %d、最大の高さの変化 %.3f m\r\n",
                 r.section, static_cast<double>(r.kp), r.before, r.after, r.largest_height_change);
  }
  return text;
}

HecRasExport WriteHecRasGeometry(const Survey& survey, const HecRasExportOptions& options) {
  HecRasExport result;
  const int count = survey.section_count;
  // The checks here run before any byte is written, so these failures return an empty file.
  if (count == 0) {
    result.error = "断面がありません。";
    return result;
  }
  for (int s = 1; s <= count; ++s) {
    const Section& section = survey.section(s);
    if (section.header.point_count < 2) {
      result.error = SectionName(survey, s) + "：測点が２点未満です。HEC-RAS の断面になりません。";
      return result;
    }
    // Equal KPs would print the same River Station; each pair of sections is compared once.
    for (int t = 1; t < s; ++t) {
      if (survey.section(t).header.kp == section.header.kp) {
        result.error = SectionName(survey, s) + Format("：断面 %d と同じ距離標です。", t) +
                       "HEC-RAS の測点名（River Station）が重なります。";
        return result;
      }
    }
  }

  // The names: the water system as the river and the river as its reach, from the
  // first section whose header gives them.
  std::string river, reach;
  // Each name comes from the first section whose header has it, so the river and the reach may
  // come from different sections. The options supply whichever name is still empty.
  for (int s = 1; s <= count && (river.empty() || reach.empty()); ++s) {
    const SectionExtras& extras = survey.extra(s);
    if (river.empty()) river = TrimmedText(extras.header[SectionExtras::kWaterSystem]);
    if (reach.empty()) reach = TrimmedText(extras.header[SectionExtras::kRiverName]);
  }
  if (river.empty()) river = options.river;
  if (reach.empty()) reach = options.reach;
  bool river_cut = false, reach_cut = false;
  river = FitName(river, river_cut);
  reach = FitName(reach, reach_cut);
  if (river_cut || reach_cut) {
    result.warnings.emplace_back("河川名・区間名は 16 バイトまでのため、後ろを切りました。");
  }

  // The sections on the map, where stakes are given.
  std::vector<const StakePair*> stakes(static_cast<size_t>(count) + 1, nullptr);
  int placed = 0;
  if (options.stakes) {
    for (int s = 1; s <= count; ++s) {
      const StakePair* p = FindStakes(*options.stakes, survey.section(s).header.kp);
      // A pair whose two stakes coincide stays unplaced, because its cut line would have no
      // length.
      if (p && (p->left_x != p->right_x || p->left_y != p->right_y)) {
        stakes[static_cast<size_t>(s)] = p;
        ++placed;
      }
    }
    // The number of unplaced sections is reported only when stakes were given.
    if (placed < count) {
      result.warnings.push_back(Format("距離標の座標がない断面が %d あります。", count - placed) +
                                "それらの断面には切断線（XS GIS Cut Line）を出力しません。");
    }
  }

  std::string& out = result.bytes;
  out.reserve(static_cast<size_t>(count) * 24000);
  out += "Geom Title=" + (options.title.empty() ? river + " " + reach : options.title) + "\r\n";
  out += "Program Version=6.00\r\n\r\n";
  // FitName has cut both names to 16 bytes, so the padding gives fixed columns.
  AppendFormat(out, "River Reach=%-16s,%-16s\r\n", river.c_str(), reach.c_str());

  // The reach line, upstream first: through the centres of the placed sections,
  // or a straight schematic line as long as the flow-centre distances.
  std::vector<std::pair<double, double>> line;
  // Sections are numbered downstream first, so walking down from the last one lists the line
  // upstream first. Each pair holds y before x, as the cut lines do, and FillSection swaps them
  // back when reading.
  if (placed >= 2) {
    for (int s = count; s >= 1; --s) {
      if (const StakePair* p = stakes[static_cast<size_t>(s)]) {
        line.emplace_back((p->left_y + p->right_y) / 2, (p->left_x + p->right_x) / 2);
      }
    }
  } else {
    // A flow distance runs to the next section downstream, so section 1's is left out. Distances
    // of 200 and 150 at sections 2 and 3 give a line from (0, 350) to (0, 0).
    double total = 0;
    for (int s = 2; s <= count; ++s) total += survey.section(s).header.flow_distance;
    line = {{0.0, total}, {0.0, 0.0}};
  }
  // The count is of coordinate pairs. put_coordinates writes two values a pair and four values a
  // line, so two pairs share each line.
  AppendFormat(out, "Reach XY= %d \r\n", static_cast<int>(line.size()));
  auto put_coordinates = [&](const std::vector<std::pair<double, double>>& xy) {
    return AppendColumns(out, static_cast<int>(xy.size()) * 2, kCoordinatesPerLine, [&](int i) {
      const auto& p = xy[static_cast<size_t>(i / 2)];
      return FormatHecRasNumber(i % 2 == 0 ? p.first : p.second, kCoordinateWidth,
                                kCoordinateDecimals, out);
    });
  };
  // Part of the file is already in `out`, so from here on every failure clears the bytes.
  if (!put_coordinates(line)) {
    result.error = "河道の線の座標が 16 桁に収まりません。";
    result.bytes.clear();
    return result;
  }
  out += "Reverse River Text= 0 \r\n\r\n";

  int tree_sections = 0, mixing_sections = 0, structure_sections = 0, unrough = 0;
  std::vector<std::string> bank_ends, backwards, merged_blocks;
  // Sections are written upstream first, from the highest section number down.
  for (int s = count; s >= 1; --s) {
    const Section& section = survey.section(s);
    const SectionHeader& h = section.header;
    const int n = std::min(h.point_count, kMaxPoints);

    // What the geometry cannot carry.
    if (h.structure_flag != 0 || !section.structure_text.empty()) ++structure_sections;
    bool trees = false, mixing = false;
    // Only the division rows in use are checked. A value counts only when it is set and not zero.
    for (int row = 1; row <= section.division[kDivisionCountRow] && row < kDivisionRows; ++row) {
      const auto& b = section.boundary[static_cast<size_t>(row)];
      for (int p : {kTreeHeightLeft, kTreeHeightRight, kTreeRoughnessLeft, kTreeRoughnessRight}) {
        if (!IsUnset(b[static_cast<size_t>(p)]) && b[static_cast<size_t>(p)] != 0) trees = true;
      }
      for (int p : {kMixingFLeft, kMixingFRight, kMixingFPrimeLeft, kMixingFPrimeRight}) {
        if (!IsUnset(b[static_cast<size_t>(p)]) && b[static_cast<size_t>(p)] != 0) mixing = true;
      }
    }
    tree_sections += trees ? 1 : 0;
    mixing_sections += mixing ? 1 : 0;

    // The roughness, and the points that must stay for it.
    double section_n = kUnset;
    // The supplementary roughness is indexed by section number and is taken only when it is set
    // and positive.
    if (options.supplementary) {
      const float v = options.supplementary->roughness[static_cast<size_t>(s)];
      if (!IsUnset(v) && v > 0) section_n = v;
    }
    int merged = 0;
    std::vector<RoughnessBlock> blocks = RoughnessBlocks(survey, s, section_n, merged);
    if (merged > 0) merged_blocks.push_back(SectionName(survey, s));
    for (RoughnessBlock& b : blocks) {
      // Only the single block of a section with neither its own n nor point values can be unset,
      // so `unrough` counts sections.
      if (IsUnset(b.n)) {
        b.n = kDefaultRoughness;
        ++unrough;
      }
    }

    // The points, thinned to what HEC-RAS takes.
    std::vector<bool> keep(static_cast<size_t>(n) + 1, false);
    for (const RoughnessBlock& b : blocks) keep[static_cast<size_t>(b.point)] = true;
    int left = 0, right = 0;
    // The banks are chosen on the full point list, before thinning, and their indices refer to
    // that list.
    const BankSource banks = FindBanks(section, n, left, right);
    if (banks == BankSource::kEnds) bank_ends.push_back(SectionName(survey, s));
    PointReduction reduction;
    // This fails only when the points that must stay already exceed the limit, and the failure
    // stops the whole export.
    if (!ReducePoints(section, kHecRasMaxPoints, keep, reduction)) {
      result.error =
          SectionName(survey, s) +
          Format("：残すべき測点（凡例のある点など）だけで %d 点を超えます。", kHecRasMaxPoints);
      result.bytes.clear();
      return result;
    }
    const std::vector<int>& kept = reduction.kept;
    // Only sections that lost points appear in the reduction report.
    if (static_cast<int>(kept.size()) < n) {
      result.reduced.push_back(
          {s, h.kp, n, static_cast<int>(kept.size()), reduction.largest_height_change});
    }
    // A station lower than the one before it is reported once per section, by its original point
    // number.
    for (size_t i = 1; i < kept.size(); ++i) {
      if (section.TransformedL(kept[i]) < section.TransformedL(kept[i - 1])) {
        backwards.push_back(SectionName(survey, s) + Format("の測点 %d", kept[i]));
        break;
      }
    }

    // The reach lengths to the next section downstream: the flow-centre distance,
    // and the overbanks' from the stakes where both sections have them.
    const double channel = h.flow_distance;
    // The overbank lengths equal the channel length unless this section and the one downstream
    // both have stakes. Then each is the straight distance between the two stakes of the same
    // bank. Section 1 has nothing downstream.
    double left_length = channel, right_length = channel;
    const StakePair* here = stakes[static_cast<size_t>(s)];
    const StakePair* below = s > 1 ? stakes[static_cast<size_t>(s - 1)] : nullptr;
    if (here && below) {
      left_length = Distance(here->left_x, here->left_y, below->left_x, below->left_y);
      right_length = Distance(here->right_x, here->right_y, below->right_x, below->right_y);
    }
    // The River Station is the KP to three decimals, padded on the right to eight columns: 1.2
    // gives "1.200   ". The reader parses it as a number, so the blanks do not matter.
    std::string rs = Format("%.3f", static_cast<double>(h.kp));
    if (rs.size() < 8) rs.resize(8, ' ');
    // Type 1 marks a cross section; the reader skips every other type.
    out += "Type RM Length L Ch R = 1 ,";
    out += rs;
    out += "," + PlainNumber(left_length, kSurveyDecimals) + "," +
           PlainNumber(channel, kSurveyDecimals) + "," +
           PlainNumber(right_length, kSurveyDecimals) + "\r\n";

    // The description: what the section is, and what Kawax reads back.
    out += "BEGIN DESCRIPTION:\r\n";
    // The date is split from YYYYMMDD: 20010415 is written 2001/04/15, and an undated 0 is written
    // 0000/00/00, which reads back as 0.
    AppendFormat(out, "%s%.3fk %s%04d/%02d/%02d %s%s\r\n", kKpLabel, static_cast<double>(h.kp),
                 kDateLabel, h.survey_date / 10000, h.survey_date / 100 % 100, h.survey_date % 100,
                 kBankLabel, BankSourceName(banks));
    std::string codes;
    int on_line = 0;
    // Legend pairs number the kept points from 1, as the reader will see them, not by their
    // original numbers. There are ten pairs a line, each line opening with the label, as in
    // "凡例=3:24 7:25".
    for (size_t i = 0; i < kept.size(); ++i) {
      const int code = section.point(kept[i]).legend;
      if (code == 0) continue;
      if (on_line == 0) codes += kLegendLabel;
      AppendFormat(codes, "%s%d:%d", on_line == 0 ? "" : " ", static_cast<int>(i) + 1, code);
      if (++on_line == 10) {
        codes += "\r\n";
        on_line = 0;
      }
    }
    // Closes the last, partly filled line of pairs.
    if (on_line != 0) codes += "\r\n";
    out += codes;
    out += "END DESCRIPTION:\r\n";

    // Only placed sections get a cut line: their two stakes, y before x, as on the reach line.
    if (here) {
      out += "XS GIS Cut Line=2\r\n";
      if (!put_coordinates({{here->left_y, here->left_x}, {here->right_y, here->right_x}})) {
        result.error = SectionName(survey, s) + "：距離標の座標が 16 桁に収まりません。";
        result.bytes.clear();
        return result;
      }
    }

    // Each kept point gives two values, station then height, so a line of ten values holds five
    // points. `bad_point` keeps the original number of the point that did not fit.
    AppendFormat(out, "#Sta/Elev= %d \r\n", static_cast<int>(kept.size()));
    int bad_point = 0;
    if (!AppendColumns(out, static_cast<int>(kept.size()) * 2, kPointsPerLine, [&](int i) {
          const int k = kept[static_cast<size_t>(i / 2)];
          const float v = i % 2 == 0 ? section.TransformedL(k) : section.point(k).h;
          if (AppendSurveyNumber(out, v, kPointWidth)) return true;
          bad_point = k;
          return false;
        })) {
      result.error =
          SectionName(survey, s) + Format("：測点 %d の値が 8 桁に収まりません。", bad_point);
      result.bytes.clear();
      return result;
    }

    // Each block gives its start station, its n to at most five decimals, and a 0.
    AppendFormat(out, "#Mann= %d , 0 , 0 \r\n", static_cast<int>(blocks.size()));
    if (!AppendColumns(out, static_cast<int>(blocks.size()) * 3, kRoughnessPerLine, [&](int i) {
          const RoughnessBlock& b = blocks[static_cast<size_t>(i / 3)];
          switch (i % 3) {
            case 0: return AppendSurveyNumber(out, section.TransformedL(b.point), kPointWidth);
            case 1: return FormatHecRasNumber(b.n, kPointWidth, kRoughnessDecimals, out);
            default: return FormatHecRasNumber(0, kPointWidth, 0, out);
          }
        })) {
      result.error = SectionName(survey, s) + "：粗度係数が 8 桁に収まりません。";
      result.bytes.clear();
      return result;
    }
    // The bank stations are the transformed stations of the bank points from the full list,
    // written without blanks.
    out += "Bank Sta=" + PlainNumber(section.TransformedL(left), kSurveyDecimals) + "," +
           PlainNumber(section.TransformedL(right), kSurveyDecimals) + "\r\n";
    // Fixed closing lines for each section: no rating curve, and expansion and contraction
    // coefficients of 0.3 and 0.1.
    out += "XS Rating Curve= 0 ,0\r\nExp/Cntr=0.3,0.1\r\n\r\n";
  }

  // Lists at most five section names and then the total; seven sections give five names followed
  // by " ほか（計 7 断面）".
  auto list = [&result](const std::vector<std::string>& sections, const std::string& what) {
    if (sections.empty()) return;
    std::string text = sections.front();
    for (size_t i = 1; i < sections.size() && i < 5; ++i) text += "、" + sections[i];
    if (sections.size() > 5)
      text += Format(" ほか（計 %d 断面）", static_cast<int>(sections.size()));
    result.warnings.push_back(text + what);
  };
  list(bank_ends, "：分割境界・水際杭・堤防肩がないため、両端を岸の位置（Bank Sta）としました。");
  list(backwards, "：距離が前の測点より小さく、HEC-RAS はこの断面を受け付けません。");
  list(merged_blocks, Format("：粗度の区間が %d を超えるため、狭い区間を隣に併せました。",
                             kHecRasMaxRoughnessBlocks));
  if (unrough > 0) {
    result.warnings.push_back(Format("粗度係数のない断面が %d あります。", unrough) +
                              "0.03 として出力しました。");
  }
  // Structures, trees and mixing coefficients are counted per section and reported, not written.
  if (structure_sections > 0) {
    result.warnings.push_back(Format("構造物の記述を持つ断面が %d あります。", structure_sections) +
                              "ジオメトリには出力しません。");
  }
  if (tree_sections > 0) {
    result.warnings.push_back(
        Format("樹木（高さ・粗度）を持つ断面が %d あります。", tree_sections) +
        "ジオメトリには出力しません。");
  }
  if (mixing_sections > 0) {
    result.warnings.push_back(Format("混合係数を持つ断面が %d あります。", mixing_sections) +
                              "ジオメトリには出力しません。");
  }
  return result;
}

// ---- Reading

namespace {

// One cross section as read. `line` is the line of its Type RM entry and is used in errors and for
// the stake pair. `station` stays as text for messages. The points and the roughness are (station,
// value) pairs, and the cut line keeps each pair in file order.
struct RawSection {
  int line = 0;  // of its "Type RM" line
  std::string station;
  double kp = 0;
  double channel = 0;
  std::vector<std::pair<float, float>> points;
  std::vector<std::pair<float, double>> roughness;  // block start, n
  std::optional<std::pair<float, float>> banks;
  std::vector<std::pair<double, double>> cut_line;
  std::vector<std::string> description;
};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// substr clamps at the line's end, so a line shorter than the key simply does not match.
bool StartsWith(std::string_view line, std::string_view key) {
  return line.substr(0, key.size()) == key;
}

// Accepts a leading plus sign, which from_chars does not, and requires the whole trimmed text to
// be the number, so "1.5" is not an int. Floating values such as "inf" are refused.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
  return true;
}

// A line of nothing but numbers and blanks: the data of a counted block.
bool IsDataLine(std::string_view line) {
  if (Trim(line).empty()) return false;
  for (char c : line) {
    if (!(c == ' ' || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e' ||
          (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

// Wraps the line cursor and the caller's error. Fail records a line and a reason and returns
// false, so every check can end with return Fail(...).
class GeometryReader {
 public:
  GeometryReader(std::string_view bytes, ReadError& error) : cursor_(bytes), error_(error) {}

  bool AtEnd() const { return cursor_.AtEnd(); }
  int LineNumber() const { return cursor_.LineNumber(); }
  std::string_view Next() { return cursor_.Next(); }

  bool Fail(int line, std::string reason) {
    error_.line = line;
    error_.reason = std::move(reason);
    return false;
  }

  // The count after a counted keyword ("#Sta/Elev= 150 ", "#Mann= 3 , 0 , 0 ").
  bool Count(std::string_view line, std::string_view key, int line_number, int& count) {
    // The count is the text between the key and the first comma: "#Mann= 3 , 0 , 0 " gives " 3 ",
    // which parses as 3.
    std::string_view rest = line.substr(key.size());
    rest = rest.substr(0, rest.find(','));
    if (!ParseNumber(rest, count) || count < 0) {
      return Fail(line_number, std::string(key) + " の個数「" + std::string(Trim(rest)) +
                                   "」が数値ではありません。");
    }
    // No block of a geometry holds a million numbers; a count beyond would only
    // overflow the number of values it asks for.
    if (count > 1000000) {
      return Fail(line_number, std::string(key) + Format(" の個数 %d が大きすぎます。", count));
    }
    return true;
  }

  // The `count` numbers of a counted block, `per_line` a line in columns of `width`.
  template <typename T>
  bool Values(std::string_view key, int key_line, int count, int per_line, int width,
              std::vector<T>& values) {
    // Reads `count` values over as many lines as they take, without consuming the line that
    // follows the block.
    values.clear();
    values.reserve(static_cast<size_t>(count));
    while (static_cast<int>(values.size()) < count) {
      if (cursor_.AtEnd()) return Ended(key, key_line, count, values.size());
      const int number = cursor_.LineNumber();
      // The line is only peeked at, so a keyword that ends the block stays for the caller's loop.
      LineCursor peek = cursor_;
      const std::string_view line = peek.Next();
      // A non-data line with an equals sign, or a blank line, ends the block short. A line with
      // other letters is consumed, and its fields then fail as unreadable values.
      if (!IsDataLine(line)) {
        // A letter in the line: a number that does not read, or the next keyword.
        if (line.find('=') != std::string_view::npos || Trim(line).empty()) {
          return CutShort(key, number, count, values.size());
        }
      }
      cursor_ = peek;
      const int expected = std::min(per_line, count - static_cast<int>(values.size()));
      int on_line = 0;
      // Fields are cut at fixed columns, not at blanks. In 8 columns, "     1.5    2.25" gives 1.5
      // and 2.25, and blank fields, such as the tail of a short line, are skipped.
      for (size_t at = 0; at < line.size(); at += static_cast<size_t>(width)) {
        const std::string_view field = line.substr(at, static_cast<size_t>(width));
        if (Trim(field).empty()) continue;
        T value{};
        if (!ParseNumber(field, value)) {
          return Fail(number,
                      "数値として読めない値「" + std::string(Trim(field)) + "」があります。");
        }
        // Survey values and roughness within what the survey holds; coordinates as
        // large as their columns.
        if (width == kPointWidth && !IsRepresentable(static_cast<double>(value))) {
          return Fail(number, "扱える数値ではない値「" + std::string(Trim(field)) +
                                  "」があります（±1000000 以内の数に限ります）。");
        }
        // A line that holds more values than expected (at most `per_line`, or the rest of the
        // count) means the count is wrong.
        if (on_line == expected) {
          return Fail(number, Format("%s の値の数が個数（%d）と合いません。",
                                     std::string(key).c_str(), count));
        }
        values.push_back(value);
        ++on_line;
      }
      // A short line counts as a cut block only when the file ends or a non-data line follows it.
      if (on_line < expected) {
        // A short line at the end of the file or before a keyword: the block was
        // cut short there; before more numbers: the count is wrong.
        if (cursor_.AtEnd()) return Ended(key, key_line, count, values.size());
        LineCursor after = cursor_;
        if (!IsDataLine(after.Next()))
          return CutShort(key, cursor_.LineNumber(), count, values.size());
        return Fail(number, Format("%s の値の数が個数（%d）と合いません。",
                                   std::string(key).c_str(), count));
      }
    }
    // Another data line after the last expected value means the count was too small.
    if (!cursor_.AtEnd()) {
      LineCursor peek = cursor_;
      if (IsDataLine(peek.Next())) {
        return Fail(cursor_.LineNumber(), Format("%s の値の数が個数（%d）より多くあります。",
                                                 std::string(key).c_str(), count));
      }
    }
    return true;
  }

 private:
  // Ended reports at the key's line, because no line follows the end of the file. CutShort reports
  // at the line where the block stopped.
  bool Ended(std::string_view key, int key_line, int count, size_t read) {
    return Fail(key_line, Format("%s の値が %d 個のはずが、%d 個でファイルが終わっています。",
                                 std::string(key).c_str(), count, static_cast<int>(read)));
  }
  bool CutShort(std::string_view key, int line, int count, size_t read) {
    return Fail(line, Format("%s の値が %d 個のはずが、%d 個で途切れています。",
                             std::string(key).c_str(), count, static_cast<int>(read)));
  }

  LineCursor cursor_;
  ReadError& error_;
};

// Names for the warning about skipped sections. Type 1, a cross section, is read and not skipped.
const char* StructureName(int type) {
  switch (type) {
    case 2: return "暗渠";
    case 3: return "橋梁";
    case 4: return "複数開口";
    case 5: return "堰（インライン構造物）";
    case 6: return "横越流堰";
    default: return "構造物";
  }
}

// "13.2" and "13.200" as the same station; "9.92307*" as interpolated.
bool ReadSectionLine(std::string_view line, int type_line, GeometryReader& reader, int& type,
                     RawSection& raw) {
  // The fields after the key, split at every comma: "= 1 ,13.2    ,150,148,152" gives type 1,
  // station "13.2" and channel length 148. The overbank lengths are not read.
  std::string_view rest = line.substr(std::strlen(kSectionKey));
  std::vector<std::string_view> fields;
  for (size_t at = 0;;) {
    const size_t comma = rest.find(',', at);
    fields.push_back(Trim(
        rest.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at)));
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  if (fields.size() < 2 || !ParseNumber(fields[0], type)) {
    return reader.Fail(type_line, "断面の行（Type RM Length L Ch R）が読めません。");
  }
  raw.line = type_line;
  raw.station = std::string(fields[1]);
  // Structures and interpolated stations return without a KP, and the caller lists them as
  // skipped.
  if (type != 1 || (!raw.station.empty() && raw.station.back() == '*')) return true;
  if (!ParseNumber(fields[1], raw.kp)) {
    return reader.Fail(type_line,
                       "測点名（River Station）「" + raw.station + "」が数値ではありません。");
  }
  if (!IsRepresentable(raw.kp)) {
    return reader.Fail(type_line, "測点名（River Station）「" + raw.station + "」が大きすぎます。");
  }
  // The channel length is optional; a missing or empty fourth field leaves it at 0.
  if (fields.size() >= 4 && !fields[3].empty() &&
      (!ParseNumber(fields[3], raw.channel) || !IsRepresentable(raw.channel))) {
    return reader.Fail(type_line,
                       "低水路の距離「" + std::string(fields[3]) + "」が数値ではありません。");
  }
  return true;
}

// The point nearest station `l` (exact for the stations the export wrote).
int NearestPoint(const Section& section, float l) {
  int best = 1;
  for (int k = 1; k <= section.header.point_count; ++k) {
    if (std::fabs(section.point(k).l - l) < std::fabs(section.point(best).l - l)) best = k;
  }
  return best;
}

// n to five decimals without trailing zeros but with its leading zero: 0.035 stays "0.035" and
// 0.040 becomes "0.04". On export, PointRoughness reads these point values back.
std::string RoughnessText(double n) {
  std::string text = Format("%.5f", n);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

void FillSection(const RawSection& raw, const HecRasImportOptions& options, Survey& survey, int s,
                 HecRasImport& result) {
  Section& section = survey.section(s);
  SectionHeader& h = section.header;
  // The station becomes a KP through the options: station 13.2 with a factor of 1 and an offset of
  // 0.5 gives 13.7.
  h.kp = static_cast<float>(raw.kp * options.km_per_station + options.kp_offset);
  h.flow_distance = static_cast<float>(raw.channel);
  h.point_count = static_cast<int>(raw.points.size());
  for (int k = 1; k <= h.point_count; ++k) {
    section.point(k).l = raw.points[static_cast<size_t>(k - 1)].first;
    section.point(k).h = raw.points[static_cast<size_t>(k - 1)].second;
  }

  // What the export wrote into the description: the survey date, which points the
  // bank stations are, the legend codes.
  BankSource banks = BankSource::kWaterEdge;
  for (const std::string& text : raw.description) {
    const std::string_view line = text;
    // "測量年月日 2001/04/15" gives 20010415. A date that does not scan as three numbers leaves the
    // header's date as it is.
    if (const size_t at = line.find(kDateLabel); at != std::string_view::npos) {
      int y = 0, m = 0, d = 0;
      if (Scan(std::string(line.substr(at + std::strlen(kDateLabel))), "%d/%d/%d", &y, &m, &d) ==
          3) {
        h.survey_date = y * 10000 + m * 100 + d;
      }
    }
    if (const size_t at = line.find(kBankLabel); at != std::string_view::npos) {
      const std::string_view name = line.substr(at + std::strlen(kBankLabel));
      for (BankSource b : {BankSource::kDivision, BankSource::kWaterEdge,
                           BankSource::kLeveeShoulder, BankSource::kEnds}) {
        if (StartsWith(name, BankSourceName(b))) banks = b;
      }
    }
    // Pairs of the form "k:code" separated by blanks. A malformed pair, or a k outside the
    // section's points, is passed over.
    if (StartsWith(line, kLegendLabel)) {
      std::string_view rest = line.substr(std::strlen(kLegendLabel));
      while (!rest.empty()) {
        rest = Trim(rest);
        const size_t end = std::min(rest.find(' '), rest.size());
        const std::string_view pair = rest.substr(0, end);
        const size_t colon = pair.find(':');
        int k = 0, code = 0;
        if (colon != std::string_view::npos && ParseNumber(pair.substr(0, colon), k) &&
            ParseNumber(pair.substr(colon + 1), code) && k >= 1 && k <= h.point_count) {
          section.point(k).legend = code;
        }
        rest = rest.substr(end);
      }
    }
  }
  // Bank stations become legend codes only when the description gave none, and only when the left
  // station maps to an earlier point than the right one.
  bool coded = false;
  for (int k = 1; k <= h.point_count && !coded; ++k) coded = section.point(k).legend != 0;
  if (raw.banks && !coded && h.point_count >= 2) {
    // A file of another program: the bank stations become what they stand for.
    const int left = NearestPoint(section, raw.banks->first);
    const int right = NearestPoint(section, raw.banks->second);
    if (left < right) {
      int left_code = 0, right_code = 0;
      switch (banks) {
        case BankSource::kDivision:
          left_code = legend::kFirstDivision, right_code = legend::kFirstDivision + 1;
          break;
        case BankSource::kWaterEdge: left_code = right_code = legend::kWaterEdge; break;
        case BankSource::kLeveeShoulder: left_code = right_code = legend::kLeveeShoulder; break;
        // Ends give code 0 to both points, so they have no legend.
        case BankSource::kEnds: break;
      }
      section.point(left).legend = left_code;
      section.point(right).legend = right_code;
    }
  }
  // While the left water-edge height is still 0, a water-edge point's height goes there. After
  // that each one overwrites the right height, so the last water edge sets it.
  for (int k = 1; k <= h.point_count; ++k) {
    if (section.point(k).legend != legend::kWaterEdge) continue;
    if (h.left_water_edge_height == 0) {
      h.left_water_edge_height = section.point(k).h;
    } else {
      h.right_water_edge_height = section.point(k).h;
    }
  }
  // Runs after every legend code of the section is set, including those made from the bank
  // stations.
  RebuildDivisionTable(section);

  // The roughness: one n for the section, or each block's n on its first point.
  if (!raw.roughness.empty()) {
    bool varies = false;
    for (const auto& b : raw.roughness) varies = varies || b.second != raw.roughness.front().second;
    double channel_n = raw.roughness.front().second;
    if (varies && h.point_count >= 1) {
      const float middle = raw.banks ? (raw.banks->first + raw.banks->second) / 2
                                     : (section.point(1).l + section.point(h.point_count).l) / 2;
      SectionExtras& extras = survey.extra(s);
      for (const auto& [station, n] : raw.roughness) {
        if (station <= middle) channel_n = n;
        int k = 1;
        while (k < h.point_count && section.point(k).l < station) ++k;
        extras.SetPointValue(k, RoughnessText(n));
      }
    }
    result.roughness[static_cast<size_t>(s)] = static_cast<float>(channel_n);
  }
  // The first and last coordinate pairs become the left and right stakes, with the second value as
  // x, because the writer wrote y first.
  if (raw.cut_line.size() >= 2) {
    StakePair p;
    p.kp = h.kp;
    p.left_x = raw.cut_line.front().second;
    p.left_y = raw.cut_line.front().first;
    p.right_x = raw.cut_line.back().second;
    p.right_y = raw.cut_line.back().first;
    p.line = raw.line;
    result.stakes.stakes.push_back(p);
  }
}

}  // namespace

bool ReadHecRasGeometry(std::string_view bytes, const HecRasImportOptions& options, Survey& survey,
                        HecRasImport& result, ReadError& error) {
  // The result and the survey are cleared first, so a failure can leave both partly filled.
  result = HecRasImport();
  survey.Clear();
  GeometryReader reader(bytes, error);
  std::vector<RawSection> sections;
  std::vector<std::string> skipped;
  // Only the first matching reach is read; a later reach with the same name is not read.
  bool in_reach = false;  // the reach being read
  bool chosen = false;    // a reach was chosen
  RawSection* current = nullptr;
  std::vector<float> numbers;
  std::vector<double> coordinates;

  while (!reader.AtEnd()) {
    const int number = reader.LineNumber();
    const std::string_view line = reader.Next();
    if (StartsWith(line, "Geom Title=")) {
      // 11 and 12 are the lengths of "Geom Title=" and "River Reach=".
      result.title = std::string(Trim(line.substr(11)));
    } else if (StartsWith(line, "River Reach=")) {
      const std::string_view names = line.substr(12);
      const size_t comma = names.find(',');
      const std::string_view river = Trim(names.substr(0, comma));
      const std::string_view reach =
          comma == std::string_view::npos ? std::string_view() : Trim(names.substr(comma + 1));
      const std::string name = std::string(river) + "," + std::string(reach);
      result.reaches.push_back(name);
      current = nullptr;
      const std::string_view wanted = Trim(options.reach);
      // The wanted reach matches either "river,reach", as listed, or the reach alone. An empty
      // option takes the first reach.
      in_reach = !chosen && (wanted.empty() || wanted == name || wanted == reach);
      if (in_reach) {
        chosen = true;
        result.reach = name;
      }
    } else if (StartsWith(line, kSectionKey)) {
      // Every section line resets `current`, so the blocks of a skipped structure or of another
      // reach never go to the section before it.
      current = nullptr;
      if (!in_reach) continue;
      RawSection raw;
      int type = 0;
      if (!ReadSectionLine(line, number, reader, type, raw)) return false;
      if (type != 1) {
        skipped.push_back(raw.station + "（" + StructureName(type) + "）");
      } else if (!raw.station.empty() && raw.station.back() == '*') {
        skipped.push_back(raw.station + "（補間断面）");
      } else {
        sections.push_back(std::move(raw));
        current = &sections.back();
      }
    } else if (current == nullptr) {
      continue;
    } else if (StartsWith(line, "BEGIN DESCRIPTION:")) {
      // The description runs to its END line. A file that ends inside it fails at the BEGIN line.
      for (;;) {
        if (reader.AtEnd())
          return reader.Fail(number, "説明（BEGIN DESCRIPTION:）が終わっていません。");
        const std::string_view text = reader.Next();
        if (StartsWith(text, "END DESCRIPTION:")) break;
        current->description.emplace_back(text);
      }
    } else if (StartsWith(line, "#Sta/Elev=")) {
      int count = 0;
      if (!reader.Count(line, "#Sta/Elev=", number, count)) return false;
      if (count > kMaxPoints) {
        return reader.Fail(number,
                           Format("測点が %d 点あり、%d 点を超えています。", count, kMaxPoints));
      }
      // Points are read as floats, two values each, and their count was capped before reading.
      if (!reader.Values("#Sta/Elev=", number, count * 2, kPointsPerLine, kPointWidth, numbers)) {
        return false;
      }
      current->points.clear();
      for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
        current->points.emplace_back(numbers[i], numbers[i + 1]);
      }
    } else if (StartsWith(line, "#Mann=")) {
      int count = 0;
      if (!reader.Count(line, "#Mann=", number, count)) return false;
      std::vector<double> values;
      // Roughness is read as double to keep all of n's decimals; the third value of each block is
      // dropped.
      if (!reader.Values("#Mann=", number, count * 3, kRoughnessPerLine, kPointWidth, values)) {
        return false;
      }
      current->roughness.clear();
      for (size_t i = 0; i + 2 < values.size(); i += 3) {
        current->roughness.emplace_back(static_cast<float>(values[i]), values[i + 1]);
      }
    } else if (StartsWith(line, "XS GIS Cut Line=")) {
      int count = 0;
      if (!reader.Count(line, "XS GIS Cut Line=", number, count)) return false;
      if (!reader.Values("XS GIS Cut Line=", number, count * 2, kCoordinatesPerLine,
                         kCoordinateWidth, coordinates)) {
        return false;
      }
      current->cut_line.clear();
      for (size_t i = 0; i + 1 < coordinates.size(); i += 2) {
        current->cut_line.emplace_back(coordinates[i], coordinates[i + 1]);
      }
    } else if (StartsWith(line, "Bank Sta=")) {
      // 9 is the length of "Bank Sta="; both stations must parse and be representable.
      const std::string_view rest = line.substr(9);
      const size_t comma = rest.find(',');
      float left = 0, right = 0;
      if (comma == std::string_view::npos || !ParseNumber(rest.substr(0, comma), left) ||
          !ParseNumber(rest.substr(comma + 1), right) || !IsRepresentable(left) ||
          !IsRepresentable(right)) {
        return reader.Fail(number, "岸の位置（Bank Sta）が読めません。");
      }
      current->banks = std::make_pair(left, right);
    }
  }

  if (!chosen) {
    error.line = 0;
    if (result.reaches.empty()) {
      error.reason =
          "河川・区間（River Reach）がありません。HEC-RAS のジオメトリファイルではありません。";
    } else {
      error.reason = "区間「" + options.reach + "」がありません。ファイルの区間：";
      for (size_t i = 0; i < result.reaches.size(); ++i) {
        error.reason += (i ? "、" : "") + result.reaches[i];
      }
    }
    return false;
  }
  if (sections.empty()) {
    error.line = 0;
    error.reason = "区間「" + result.reach + "」に断面がありません。";
    return false;
  }
  if (static_cast<int>(sections.size()) > kMaxSections) {
    // The error points at the first section beyond the limit.
    error.line = sections[static_cast<size_t>(kMaxSections)].line;
    error.reason = Format("断面が %d あり、%d を超えています。", static_cast<int>(sections.size()),
                          kMaxSections);
    return false;
  }
  for (const RawSection& raw : sections) {
    if (raw.points.empty()) {
      error.line = raw.line;
      error.reason = "測点名 " + raw.station + " の断面に測点（#Sta/Elev）がありません。";
      return false;
    }
  }

  // Every KP is checked before any section is filled.
  for (const RawSection& raw : sections) {
    const double kp = raw.kp * options.km_per_station + options.kp_offset;
    if (!IsRepresentable(kp)) {
      error.line = raw.line;
      error.reason = "測点名 " + raw.station + " から求めた距離標が大きすぎます。";
      return false;
    }
  }
  // KP order: downstream first, as the survey runs.
  std::stable_sort(sections.begin(), sections.end(),
                   [](const RawSection& a, const RawSection& b) { return a.kp < b.kp; });
  for (size_t i = 0; i < sections.size(); ++i) {
    FillSection(sections[i], options, survey, static_cast<int>(i) + 1, result);
  }
  // FinishLoad comes after every section is filled and is given the section count.
  survey.FinishLoad(static_cast<int>(sections.size()));

  for (const std::string& name : result.reaches) {
    // Each other reach is listed. The chosen name is not, even when it appears again.
    if (name != result.reach) result.warnings.push_back("読まなかった区間：" + name);
  }
  if (!skipped.empty()) {
    std::string text = "読まなかった断面・構造物：";
    for (size_t i = 0; i < skipped.size(); ++i) text += (i ? "、" : "") + skipped[i];
    result.warnings.push_back(text);
  }
  return true;
}

}  // namespace kawax
