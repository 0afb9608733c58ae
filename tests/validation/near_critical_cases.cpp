// The standard step where its level search is hardest: flow near critical depth,
// water over the banks, a steep compound channel, a slope break, a drop in the bed
// and a width that doubles and halves. Each profile is compared row by row with
// the same standard step worked independently in double precision on closed-form
// geometry (validation/open_channel.h), and, where a closed form exists, with it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "validation/case_support.h"
#include "validation/open_channel.h"

namespace kawax::validation {
namespace {

// The reference's sections for the channel: each section's shape as a closed form,
// its bed as the file holds it.
std::vector<ReferenceSection> ReferenceSections(const PrismaticChannel& channel,
                                                const std::function<ChannelShape(int)>& shape,
                                                const std::function<double(int)>& bank_depth) {
  std::vector<ReferenceSection> sections;
  for (int s = 1; s <= channel.sections; ++s) {
    sections.push_back({shape(s), FileBed(channel, s), bank_depth(s), s == 1 ? 0 : channel.reach});
  }
  return sections;
}

// How a row of the program reads: ○ balance, 限界水深 or × at the bank.
ReferenceKind KindOf(const StandardStepRow& row) {
  if (row.kind == StepRowKind::kStart) return ReferenceKind::kStart;
  if (row.kind == StepRowKind::kCriticalLevel) return ReferenceKind::kCritical;
  if (!row.WithinBanks()) return ReferenceKind::kOvertopping;
  return ReferenceKind::kBalanced;
}

const char* KindName(ReferenceKind kind) {
  switch (kind) {
    case ReferenceKind::kStart: return "start";
    case ReferenceKind::kBalanced: return "balance";
    case ReferenceKind::kCritical: return "critical";
    case ReferenceKind::kOvertopping: return "bank";
  }
  return "";
}

// The program's profile against the reference's, row by row.
struct Comparison {
  StepProfile run;
  std::vector<ReferenceRow> reference;
  int same_kind = 0;         // rows after the start of the reference's kind
  int kinds[4] = {};         // the reference's rows of each kind
  double worst_balance = 0;  // largest |level difference| of balance rows
  int worst_balance_section = 0;
  double worst_critical = 0;  // of critical rows
  double worst_bank = 0;      // of rows at the bank
  std::string first_mismatch;
};

Comparison Compare(const PrismaticChannel& channel, const std::string& name, double start_depth,
                   double q, double n, const std::function<ChannelShape(int)>& shape,
                   const std::function<double(int)>& bank_depth) {
  Comparison c;
  c.run = RunStandardStep(channel, name, start_depth, q, n);
  c.reference = ReferenceStandardStep(ReferenceSections(channel, shape, bank_depth), q, n,
                                      FileBed(channel, 1) + c.run.start_depth);
  const auto& rows = c.run.result.rows;
  for (size_t i = 1; i < c.reference.size(); ++i) {
    const ReferenceRow& ref = c.reference[i];
    ++c.kinds[static_cast<int>(ref.kind)];
    if (i >= rows.size()) continue;
    const StandardStepRow& row = rows[i];
    if (KindOf(row) == ref.kind) {
      ++c.same_kind;
    } else if (c.first_mismatch.empty()) {
      c.first_mismatch =
          Printf("section %d: Kawax %s at %.3f m, reference %s at %.3f m", static_cast<int>(i + 1),
                 KindName(KindOf(row)), row.level, KindName(ref.kind), ref.level);
    }
    const double d = std::fabs(row.level - ref.level);
    double& worst = ref.kind == ReferenceKind::kBalanced   ? c.worst_balance
                    : ref.kind == ReferenceKind::kCritical ? c.worst_critical
                                                           : c.worst_bank;
    if (d > worst) {
      worst = d;
      if (ref.kind == ReferenceKind::kBalanced) c.worst_balance_section = static_cast<int>(i + 1);
    }
  }
  return c;
}

// The reference's level at x, linear between sections, for the chart.
std::function<double(double)> ReferenceLine(const PrismaticChannel& channel,
                                            const std::vector<ReferenceRow>& rows) {
  return [&channel, rows](double x) {
    const double at = x / channel.reach;
    const size_t k = std::min(static_cast<size_t>(at), rows.size() - 2);
    const double t = at - static_cast<double>(k);
    return rows[k].level + t * (rows[k + 1].level - rows[k].level);
  };
}

// Why the level tolerances are what they are.
std::string ToleranceText(double balance_tolerance) {
  return "Kinds must agree row by row. Balance levels: the program's bracket stops up to 0.1 "
         "mm above each balance and carries on from there, its areas are rounded to 0.001 m2 "
         "and its energies are single precision; near critical depth an energy error dE moves "
         "the balance by dE / (1 - Fr2), so the tolerance is " +
         Printf("%.1f", balance_tolerance * 1000) +
         " mm for this channel. Critical levels: 3 mm, the specific energy being flat at its "
         "least value (3 mm off it adds only micrometres, below single precision's resolution "
         "of energies of a few metres). Bank rows: the bank height as the file holds it, 0.5 mm";
}

void AddChecks(CaseResult& r, const Comparison& c, int sections, double balance_tolerance) {
  r.checks.push_back(
      {Printf("rows of the reference's kind (balance %d, critical %d, bank %d)%s", c.kinds[1],
              c.kinds[2], c.kinds[3],
              c.first_mismatch.empty() ? "" : (", first other: " + c.first_mismatch).c_str()),
       Unit::kCount, static_cast<double>(sections - 1), static_cast<double>(c.same_kind), 0});
  if (c.kinds[1] > 0) {
    r.checks.push_back({Printf("largest |level difference| of balance rows, at section %d",
                               c.worst_balance_section),
                        Unit::kMetre, 0, c.worst_balance, balance_tolerance});
  }
  if (c.kinds[2] > 0) {
    r.checks.push_back({"largest |level difference| of critical rows (「限界水深」)", Unit::kMetre,
                        0, c.worst_critical, 0.003});
  }
  if (c.kinds[3] > 0) {
    r.checks.push_back({"largest |level difference| of rows at the bank (×)", Unit::kMetre, 0,
                        c.worst_bank, 0.0005});
  }
}

constexpr const char* kReferenceText =
    "The same standard step in double precision on closed-form geometry (open_channel.cpp): "
    "the bank when E(bank) < Phi1, the critical level (least specific energy, golden section) "
    "when E(zc) >= Phi1, else the root of E = Phi1 above critical by bisection to 1e-12 m";

// A V-shaped thalweg, sides 2:1, banks 5 m.
const std::vector<ShapePoint> kVShape = {{0, 5, kShoulder}, {10, 0, kDeepest}, {20, 5, kShoulder}};

// A natural-looking section: a deep channel off centre, a gentle left bank and a
// steep right one, the right levee lower.
const std::vector<ShapePoint> kNaturalShape = {
    {0, 6.0, kShoulder}, {8, 4.2},  {15, 3.1}, {22, 2.0}, {30, 0.9},
    {36, 0, kDeepest},   {41, 0.3}, {47, 1.6}, {52, 3.4}, {56, 5.5, kShoulder}};

// A compound channel: a main channel 20 m wide and 1.5 m deep (sides 1:1),
// floodplains 100 m wide on either side, levees 5 m above the bed with sides 2:1.
const std::vector<ShapePoint> kCompoundShape = {
    {0, 5, kShoulder}, {7, 1.5},   {107, 1.5}, {108.5, 0},         {118.5, 0, kDeepest},
    {128.5, 0},        {130, 1.5}, {230, 1.5}, {237, 5, kShoulder}};

ChannelShape GroundLineOf(const std::vector<ShapePoint>& shape) {
  std::vector<GroundPoint> points;
  for (const ShapePoint& p : shape) points.push_back({p.l, p.h});
  return GroundLineShape(points);
}

// The least of the two end heights: the bank height of a shape.
double BankDepth(const std::vector<ShapePoint>& shape) {
  return std::min(shape.front().h, shape.back().h);
}

double FroudeAt(const ChannelShape& shape, double y, double q) {
  return std::sqrt(FroudeSquared(shape, y, q));
}

CaseResult PrismaticCase(const std::string& id, const std::string& title,
                         const std::string& chart_title, const std::vector<ShapePoint>& shape,
                         const std::string& shape_text, double slope, double reach, int sections,
                         double q, double n, double start_depth, double balance_tolerance) {
  const PrismaticChannel channel = Uniform(shape, sections, reach, slope);
  const ChannelShape exact = GroundLineOf(shape);
  const double bank = BankDepth(shape);
  const Comparison c = Compare(
      channel, id, start_depth, q, n, [&](int) { return exact; }, [&](int) { return bank; });
  CaseResult r;
  r.title = title;
  r.setup = Printf(
      "%s, S0 = 1/%.0f, n = %.3f, Q = %.1f m3/s (critical depth %.3f m of %.1f m to the bank); "
      "start %.2f m deep (Fr %.2f); %.0f m reaches, %d sections",
      shape_text.c_str(), 1 / slope, n, q, LeastSpecificEnergyDepth(exact, q, bank), bank,
      start_depth, FroudeAt(exact, start_depth, q), reach, sections);
  r.reference = kReferenceText;
  r.tolerance = ToleranceText(balance_tolerance);
  AddChecks(r, c, sections, balance_tolerance);
  r.chart = ProfileChart(chart_title, channel, c.run.result, ReferenceLine(channel, c.reference));
  return r;
}

}  // namespace

CaseResult NearCriticalVCase() {
  // Critical depth 3.52 m; the start at Fr 0.88 and, 41 sections up, the drawdown
  // towards a normal depth above the banks.
  return PrismaticCase("near-critical-v", "Standard step near critical depth, V-shaped thalweg",
                       "V 字谷の限界水深付近（25 m 区間）", kVShape,
                       "V channel, sides 2:1, banks 5 m", 1.0 / 2000, 25, 41, 103, 0.03, 3.7,
                       0.002);
}

CaseResult NearCriticalNaturalCase() {
  return PrismaticCase("near-critical-natural",
                       "Standard step near critical depth, asymmetric natural section",
                       "非対称な自然断面の限界水深付近（50 m 区間）", kNaturalShape,
                       "Asymmetric natural section (thalweg off centre, banks 6.0 and 5.5 m)",
                       1.0 / 1500, 50, 31, 330, 0.035, 3.55, 0.002);
}

CaseResult CompoundSteepCase() {
  return PrismaticCase("compound-steep", "Standard step, compound channel on a steep slope",
                       "急勾配の複断面（400 m 区間）", kCompoundShape,
                       "Compound channel (main 20 m x 1.5 m, floodplains 2 x 100 m, levees 5 m)",
                       1.0 / 100, 400, 11, 100, 0.03, 3.5, 0.002);
}

CaseResult OvertoppingCase() {
  // Q far above what the trapezoid carries within its banks: every section upstream
  // has less energy at its bank than the known energy, whatever the reach length.
  const std::vector<ShapePoint> shape = {
      {0, 4, kShoulder}, {6, 0}, {12, 0, kDeepest}, {18, 0}, {24, 4, kShoulder}};
  const ChannelShape exact = Trapezoid(12, 1.5);
  const double q = 300, n = 0.03, slope = 1.0 / 1000;
  CaseResult r;
  r.title = "Standard step, water over the banks at several reach lengths";
  r.setup = Printf(
      "Trapezoid b = 12 m, side slope 1.5, banks 4 m, S0 = 1/1000, n = 0.03, Q = 300 m3/s "
      "(bankfull capacity %.0f m3/s by Manning); start 3.8 m deep; 1 km of 25, 50, 100 and "
      "200 m reaches",
      ManningDischarge(exact, 4, n, slope));
  r.reference = kReferenceText;
  r.tolerance = ToleranceText(0.002) + "; every row after the start at the bank, marked ×";
  for (const double reach : {25.0, 50.0, 100.0, 200.0}) {
    const int sections = static_cast<int>(1000 / reach) + 1;
    const PrismaticChannel channel = Uniform(shape, sections, reach, slope);
    const Comparison c = Compare(
        channel, Printf("overtopping-%.0f", reach), 3.8, q, n, [&](int) { return exact; },
        [](int) { return 4.0; });
    int banks = 0;
    for (const StandardStepRow& row : c.run.result.rows) {
      if (row.kind != StepRowKind::kStart && KindOf(row) == ReferenceKind::kOvertopping) ++banks;
    }
    r.checks.push_back(
        {Printf("%.0f m reaches: rows at the bank (×), reference %d of them", reach, c.kinds[3]),
         Unit::kCount, static_cast<double>(sections - 1), static_cast<double>(banks), 0});
    r.checks.push_back(
        {Printf("%.0f m reaches: largest |level difference| of rows at the bank", reach),
         Unit::kMetre, 0, c.worst_bank, 0.0005});
    if (reach == 50) {
      r.chart = ProfileChart("越水（50 m 区間）", channel, c.run.result,
                             ReferenceLine(channel, c.reference));
    }
  }
  return r;
}

namespace {

// A rectangle 20 m wide with walls 6 m high, Q = 60 m3/s: critical depth
// (q²/g)^(1/3) = 0.972 m.
constexpr double kRectangleQ = 60, kRectangleWidth = 20;
double RectangleCriticalDepth() {
  const double unit = kRectangleQ / kRectangleWidth;
  return std::cbrt(unit * unit / kGravity);
}

// A rectangular channel whose bed is `bed(x)`, compared with the reference and, on
// its critical rows, with the closed-form critical depth.
CaseResult RectangleCase(const std::string& id, const std::string& title,
                         const std::string& chart_title, const std::string& setup,
                         std::function<double(double)> bed, std::function<double(int)> width_of,
                         int sections, double reach, double start_depth, double balance_tolerance) {
  PrismaticChannel channel;
  channel.shape = RectangleShape(kRectangleWidth, 6);
  channel.sections = sections;
  channel.reach = reach;
  channel.bed = std::move(bed);
  channel.shape_at = [width_of](int s) { return RectangleShape(width_of(s), 6); };
  const double n = 0.03;
  const Comparison c = Compare(
      channel, id, start_depth, kRectangleQ, n, [&](int s) { return Trapezoid(width_of(s), 0); },
      [](int) { return 6.0; });
  CaseResult r;
  r.title = title;
  r.setup = setup;
  r.reference = std::string(kReferenceText) +
                "; on critical rows also the closed-form critical depth (q2/g)^(1/3) of the "
                "section's width";
  r.tolerance = ToleranceText(balance_tolerance);
  AddChecks(r, c, sections, balance_tolerance);
  double worst_closed = 0;
  int critical_rows = 0;
  for (const StandardStepRow& row : c.run.result.rows) {
    if (row.kind != StepRowKind::kCriticalLevel) continue;
    ++critical_rows;
    const double unit = kRectangleQ / width_of(row.section);
    const double depth = std::cbrt(unit * unit / kGravity);
    worst_closed = std::max(worst_closed, std::fabs(row.level - row.bed - depth));
  }
  if (critical_rows > 0) {
    r.checks.push_back(
        {Printf("largest |depth - (q2/g)^(1/3)| of the %d critical rows", critical_rows),
         Unit::kMetre, 0, worst_closed, 0.003});
  }
  r.chart = ProfileChart(chart_title, channel, c.run.result, ReferenceLine(channel, c.reference));
  return r;
}

}  // namespace

CaseResult SlopeBreakCase() {
  // Steep (1/50) for the first kilometre, mild (1/2000) above it: critical depth
  // on the steep reach, the M2 drawdown from critical depth at the break upstream.
  const double critical = RectangleCriticalDepth();
  return RectangleCase(
      "slope-break", "Standard step, mild-to-steep slope break (M2 to S2)",
      "勾配変化点 緩→急（M2 → S2, 100 m 区間）",
      Printf("Rectangle 20 m wide, walls 6 m, Q = 60 m3/s (critical depth %.3f m), n = 0.03; "
             "S0 = 1/50 for 1 km (normal depth below critical), then 1/2000 for 3 km; start "
             "1.0 m deep at the downstream end; 100 m reaches",
             critical),
      [](double x) { return x <= 1000 ? kBed0 + x / 50 : kBed0 + 20 + (x - 1000) / 2000; },
      [](int) { return kRectangleWidth; }, 41, 100, 1.0, 0.002);
}

CaseResult DropCase() {
  // The bed falls by 2 m between 950 m and 1000 m upstream: the section above the
  // drop takes its critical level, and the drawdown rises from it.
  return RectangleCase(
      "drop", "Standard step, a drop of 2 m in the bed", "河床の 2 m の段落ち（50 m 区間）",
      Printf("Rectangle 20 m wide, walls 6 m, Q = 60 m3/s (critical depth %.3f m), n = 0.03, "
             "S0 = 1/1000 with the bed 2 m higher from 1 km upstream on; start at normal depth "
             "%.3f m; 50 m reaches over 2 km",
             RectangleCriticalDepth(),
             NormalDepth(Trapezoid(kRectangleWidth, 0), kRectangleQ, 0.03, 1.0 / 1000)),
      [](double x) { return kBed0 + x / 1000 + (x >= 1000 ? 2 : 0); },
      [](int) { return kRectangleWidth; }, 41, 50,
      NormalDepth(Trapezoid(kRectangleWidth, 0), kRectangleQ, 0.03, 1.0 / 1000), 0.002);
}

CaseResult WidthChangeCase() {
  // 20 m wide, 40 m from the 11th section, 20 m again from the 21st.
  auto width = [](int s) { return s >= 11 && s <= 20 ? 2 * kRectangleWidth : kRectangleWidth; };
  return RectangleCase(
      "width-change", "Standard step, a width that doubles and halves",
      "川幅の倍増と半減（100 m 区間）",
      Printf("Rectangle 20 m wide, 40 m wide from 1 km to 1.9 km upstream, walls 6 m, Q = 60 "
             "m3/s, n = 0.03, S0 = 1/1000; start at normal depth %.3f m; 100 m reaches over 3 km",
             NormalDepth(Trapezoid(kRectangleWidth, 0), kRectangleQ, 0.03, 1.0 / 1000)),
      [](double x) { return kBed0 + x / 1000; }, width, 31, 100,
      NormalDepth(Trapezoid(kRectangleWidth, 0), kRectangleQ, 0.03, 1.0 / 1000), 0.002);
}

}  // namespace kawax::validation
