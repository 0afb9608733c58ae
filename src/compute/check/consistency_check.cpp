// 整合チェック＆修正: checks that the legend codes the survey guidelines expect are
// present once on each side of the deepest bed, and corrects the stake, water-edge,
// levee-toe and inland heights of the header to what the points say. Points are
// never changed.
#include "compute/check/check_support.h"
#include "compute/check/survey_checks.h"
#include "base/fast_number.h"
#include "model/legend.h"
#include "model/section_analysis.h"
#include "model/survey.h"
#include "model/section_queries.h"

namespace kawax {
namespace {

// Legend counts of one side, with the last index of the codes whose height the
// header repeats and the first and last inland point.
struct SideCounts {
  int c28 = 0, c24 = 0, c25 = 0, c33 = 0, c3 = 0, c1 = 0, c18 = 0, c42 = 0, c52 = 0, c12 = 0;
  int last24 = 0, last25 = 0, last1 = 0, last18 = 0, last12 = 0;
  int first28 = 0, last28 = 0;

  SideCounts(const Section& section, int from, int to) {
    for (int k = from; k <= to; ++k) {
      switch (section.point(k).legend) {
        case legend::kInland:
          if (c28++ == 0) first28 = k;
          last28 = k;
          break;
        case legend::kLeftLeveeToe:
          ++c24;
          last24 = k;
          break;
        case legend::kRightLeveeToe:
          ++c25;
          last25 = k;
          break;
        case legend::kLandsideShoulder: ++c33; break;
        case legend::kLeveeShoulder: ++c3; break;
        case legend::kLeftStake:
          ++c1;
          last1 = k;
          break;
        case legend::kRightStake:
          ++c18;
          last18 = k;
          break;
        case legend::kRiversideLeftToe: ++c42; break;
        case legend::kRiversideRightToe: ++c52; break;
        case legend::kWaterEdge:
          ++c12;
          last12 = k;
          break;
        default: break;
      }
    }
  }
};

// The message list of one run: every finding is a numbered line.
class Findings {
 public:
  Findings(std::string& out, float kp) : out_(out), kp_(kp) {}

  void Line(const char* text) {
    AppendNumberedKp(out_, ++number_, kp_);
    out_ += text;
  }

  // A header height and the point that should give it: with exactly one such point
  // the header follows its H; otherwise the legend is reported and the header,
  // which has no point to follow, is cleared to 0.
  void Height(float& header, int count, float h, const char* name, const char* legend_missing) {
    if (count == 1) {
      if (header != h) Correction(header, h, name);
      return;
    }
    Line(legend_missing);
    Clear(header, name);
  }

  // "<name>（%8.3f　を　%8.3f）に修正します。"
  void Correction(float& header, float value, const char* name) {
    AppendNumberedKp(out_, ++number_, kp_);
    out_ += name;
    out_ += "（";
    AppendFixed3(out_, header, 8);
    out_ += "　を　";
    AppendFixed3(out_, value, 8);
    out_ += "）に修正します。\r\n";
    header = value;
  }

  // "<name>（%8.3f　を　0.0）に修正します。"
  void Clear(float& header, const char* name) {
    if (header == 0.0f) return;
    AppendNumberedKp(out_, ++number_, kp_);
    out_ += name;
    out_ += "（";
    AppendFixed3(out_, header, 8);
    out_ += "　を　0.0）に修正します。\r\n";
    header = 0.0f;
  }

  void SetKp(float kp) { kp_ = kp; }
  int count() const { return number_; }

 private:
  std::string& out_;
  float kp_;
  int number_ = 0;
};

void CheckSection(Section& section, Findings& f) {
  const auto& p = section.points;
  SectionHeader& h = section.header;
  const int n = h.point_count;
  f.SetKp(h.kp);

  const DeepestBedSearch search = FindDeepestBed(section);
  const int deepest = search.last;
  if (n < 1 || !search.single()) {
    f.Line("最深河床 凡例４８が設定されていません。\r\n");
    return;
  }
  auto height = [&](int k) { return p[static_cast<size_t>(k)].h; };

  const SideCounts left(section, 1, deepest - 1);
  if (left.c28 != 1 && left.c28 != 2) {
    f.Line("左岸堤内地盤高 凡例２８が正しく設定されていません。\r\n");
  }
  f.Height(h.left_levee_toe_height, left.c24, height(left.last24), "左岸堤防法尻高",
           "左岸堤防法尻 凡例２４が正しく設定されていません。\r\n");
  if (left.c33 != 1) f.Line("左岸堤防肩 凡例３３が正しく設定されていません。\r\n");
  if (left.c3 != 1) f.Line("左岸堤防肩 凡例３が正しく設定されていません。\r\n");
  f.Height(h.left_stake_height, left.c1, height(left.last1), "左岸杭高",
           "左岸距離標 凡例１が正しく設定されていません。\r\n");
  if (left.c42 != 1) f.Line("左岸堤防法尻 凡例４２が正しく設定されていません。\r\n");
  f.Height(h.left_water_edge_height, left.c12, height(left.last12), "左岸水際杭高",
           "左岸水際杭 凡例１２が正しく設定されていません。\r\n");

  const SideCounts right(section, deepest, n);
  if (right.c28 != 1 && right.c28 != 2) {
    f.Line("右岸堤内地盤高 凡例２８が正しく設定されていません。\r\n");
  }
  f.Height(h.right_levee_toe_height, right.c25, height(right.last25), "右岸堤防法尻高",
           "右岸堤防法尻 凡例２５が正しく設定されていません。\r\n");
  if (right.c33 != 1) f.Line("右岸堤防肩 凡例３３が正しく設定されていません。\r\n");
  if (right.c3 != 1) f.Line("右岸堤防肩 凡例３が正しく設定されていません。\r\n");
  f.Height(h.right_stake_height, right.c18, height(right.last18), "右岸杭高",
           "右岸距離標 凡例１８が正しく設定されていません。\r\n");
  if (right.c52 != 1) f.Line("右岸堤防法尻 凡例５２が正しく設定されていません。\r\n");
  f.Height(h.right_water_edge_height, right.c12, height(right.last12), "右岸水際杭高",
           "右岸水際杭 凡例１２が正しく設定されていません。\r\n");

  // Inland heights: one or two legend-28 points give the value the section
  // analysis derives; with none or more than two there is no value.
  auto inland = [&](float& header, const SideCounts& side, const char* name) {
    if (side.c28 == 1 || side.c28 == 2) {
      const float value = InlandValue(section, side.c28, side.first28, side.last28);
      if (header != value) f.Correction(header, value, name);
    } else {
      f.Clear(header, name);
    }
  };
  inland(h.left_inland_height, left, "左岸堤内地盤高");
  inland(h.right_inland_height, right, "右岸堤内地盤高");
}

}  // namespace

std::string CorrectHeaderHeights(Survey& survey) {
  std::string out = "距離標杭高、水際杭高、堤防法尻高、堤内地盤高を以下のとおり修正します。\r\n";
  Findings findings(out, 0.0f);
  for (int s = 1; s <= survey.section_count; ++s) CheckSection(survey.section(s), findings);
  if (findings.count() == 0) return "修正する項目はありません。\r\n";
  return out;
}

}  // namespace kawax
