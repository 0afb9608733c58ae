#include "compute/hydraulics/quasi2d_flow.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "compute/hydraulics/flow_input.h"
#include "compute/hydraulics/section_geometry.h"
#include "compute/hydraulics/subsection_properties.h"
#include "compute/hydraulics/velocity_solver.h"
#include "base/fast_number.h"
#include "base/platform.h"
#include "base/printf.h"
#include "base/progress.h"
#include "model/section_queries.h"

namespace kawax {
namespace {

constexpr double kGravity = 9.8;
constexpr double kTwoG = 19.6;
constexpr double kCubeRootExponent = 0.3333333333333333;
constexpr int kMaxTrials = 200;
// A velocity balance whose residual sum of squares reaches this has no
// determinate solution.
constexpr double kIndeterminateResidual = 0.01;

// The table's header names seven subsections whatever the survey holds.
constexpr const char kHeader[] =
    "流下の可否,　距離標, 流心距離(m), 水位(m),最深河床高(m), 堤防高(m),      ｴﾈﾙｷﾞｰ勾配,　　Φ１,　　Φ２, "
    "流速U1(m/s), 河積A1(m3), 潤辺長Sb1(m), 粗度係数n1, 潤辺長Sw1_L(m), 混合係数f1_L, 潤辺長Sw1_R(m), 混合係数f1_R, 潤辺長Sw'1_L(m), 混合係数f'1_L, 潤辺長Sw'1_R(m), 混合係数f'1_R"
    ",     U2(m/s),   A2(m3),  Sb2(m),     n2, Sw2_L(m),   f2_L,Sw2_R(m),   f2_R,Sw'2_L(m),  f'2_L,Sw'2_R(m),  f'2_R"
    ",     U3(m/s),   A3(m3),  Sb3(m),     n3, Sw3_L(m),   f3_L,Sw3_R(m),   f3_R,Sw'3_L(m),  f'3_L,Sw'3_R(m),  f'3_R"
    ",     U4(m/s),   A4(m3),  Sb4(m),     n4, Sw4_L(m),   f4_L,Sw4_R(m),   f4_R,Sw'4_L(m),  f'4_L,Sw'4_R(m),  f'4_R"
    ",     U5(m/s),   A5(m3),  Sb5(m),     n5, Sw5_L(m),   f5_L,Sw5_R(m),   f5_R,Sw'5_L(m),  f'5_L,Sw'5_R(m),  f'5_R"
    ",     U6(m/s),   A6(m3),  Sb6(m),     n6, Sw6_L(m),   f6_L,Sw6_R(m),   f6_R,Sw'6_L(m),  f'6_L,Sw'6_R(m),  f'6_R"
    ",     U7(m/s),   A7(m3),  Sb7(m),     n7, Sw7_L(m),   f7_L,Sw7_R(m),   f7_R,Sw'7_L(m),  f'7_L,Sw'7_R(m),  f'7_R"
    "\r\n";
constexpr const char kWithinBanks[] = "　　○　　,";
constexpr const char kIndeterminate[] = "　解が不定,";
constexpr const char kOverBank[] = "　　×　　,";

// Field widths of the twelve subsection columns: the first subsection's are wider.
constexpr int kFirstWidths[12] = {12, 11, 13, 11, 15, 13, 15, 13, 16, 14, 16, 14};
constexpr int kOtherWidths[12] = {12, 9, 8, 7, 9, 7, 8, 7, 9, 7, 9, 7};

// The state of one run: the latest evaluation of a section at a level, and the
// velocity factors that carry over from each evaluation to the next (they decide
// the signs of the open-water mixing in the next balance).
class Quasi2dRun {
 public:
  Quasi2dRun(const Survey& survey, double discharge) : survey_(survey), q_(discharge) {}

  // Evaluates section s at level z: the properties of every subsection, the
  // subsections carrying flow, their velocity factors, velocities and the slope.
  void Evaluate(int s, double z) {
    const Section& section = survey_.section(s);
    if (s == section_) {
      geometry_.SetLevel(z);
    } else {
      geometry_.Reset(section, z);
      section_ = s;
    }
    subsections_ = geometry_.SubsectionCount();
    active_.count = 0;
    for (int a = 1; a <= subsections_; ++a) {
      properties_[a] = geometry_.Properties(a);
      if (properties_[a].area > 0) active_.index[active_.count++] = a;
    }
    residual_ = SolveVelocityFactors(active_, properties_, m_);
    slope_ = SolveVelocities(active_, m_, properties_, q_, u_);
  }

  bool Determinate() const { return residual_ < kIndeterminateResidual; }
  int SubsectionCount() const { return subsections_; }
  double Slope() const { return slope_; }

  // Level plus the velocity head U²/2g of the latest evaluation, weighted by
  // area over the subsections carrying flow.
  double Head(double z) const {
    double carried = 0;
    double area = 0;
    for (int k = 0; k < active_.count; ++k) {
      const SubsectionProperties& p = properties_[active_.index[k]];
      const double u = u_[active_.index[k]];
      carried += u * u * p.area;
      area += p.area;
    }
    // No subsection carrying flow: no velocity head.
    if (area == 0) return z;
    return z + carried / (kTwoG * area);
  }

  // Half the friction loss over a reach dx: interfaces against trees, and bed or
  // canopy friction, per unit of the total flow area.
  double Loss(double dx) const {
    double area = 0;
    double interfaces = 0;
    double friction = 0;
    for (int k = 0; k < active_.count; ++k) {
      const SubsectionProperties& p = properties_[active_.index[k]];
      const double u = u_[active_.index[k]];
      area += p.area;
      interfaces += u * u * (p.f_left * p.sw_left + p.f_right * p.sw_right);
    }
    for (int k = 0; k < active_.count; ++k) {
      const SubsectionProperties& p = properties_[active_.index[k]];
      const double u = u_[active_.index[k]];
      const double r = p.area / p.perimeter;
      friction += kGravity * (p.roughness * p.roughness) * (u * u) * p.perimeter /
                  std::pow(r, kCubeRootExponent);
    }
    if (area == 0) return 0;
    return dx * 0.5 / kGravity / area * (interfaces + friction);
  }

  // The row of the latest evaluation; its subsections go to `result`.
  void AddRow(Quasi2dResult& result, Quasi2dRowKind kind, Quasi2dMark mark, int s, double z,
              BedAndBankHeight heights, double phi1, double phi2) const {
    const SectionHeader& header = survey_.section(s).header;
    Quasi2dRow row;
    row.kind = kind;
    row.mark = mark;
    row.section = s;
    row.kp = header.kp;
    row.flow_distance = header.flow_distance;
    row.level = z;
    row.bed = heights.bed;
    row.bank = heights.bank;
    row.slope = slope_;
    row.known_energy = phi1;
    row.trial_energy = phi2;
    row.first_subsection = result.subsections.size();
    row.subsection_count = static_cast<size_t>(subsections_);
    for (int a = 1; a <= subsections_; ++a) result.subsections.push_back({u_[a], properties_[a]});
    result.rows.push_back(row);
  }

  // The mark of a level: within the banks with a determinate balance, within the
  // banks without one, or at or above the bank height.
  Quasi2dMark Mark(double z, float bank) const {
    if (!(bank > z)) return Quasi2dMark::kOverBank;
    return Determinate() ? Quasi2dMark::kWithinBanks : Quasi2dMark::kIndeterminate;
  }

 private:
  const Survey& survey_;
  const double q_;
  SubsectionGeometry geometry_;
  int section_ = 0;  // the section the geometry holds
  int subsections_ = 0;
  SubsectionTable properties_{};
  ActiveSubsections active_;
  SubsectionValues m_{};
  SubsectionValues u_{};
  double residual_ = 0;
  double slope_ = 0;
};

// The integer part of bed × 10 + 5, divided by 10: the bed raised by half a metre
// and cut to 0.1 m. bed × 10 in single precision, the sum in double, the division
// in single precision, as the non-uniform flow starts its bracket.
float MillimetreTableStart(float bed) {
  return static_cast<float>(std::trunc(static_cast<double>(bed * 10.0f) + 5.0)) / 10.0f;
}

void AppendSubsectionColumns(std::string& out, int a, const Quasi2dSubsection& sub) {
  const SubsectionProperties& p = sub.properties;
  const int* widths = a == 1 ? kFirstWidths : kOtherWidths;
  if (!sub.CarriesFlow()) {
    for (int c = 0; c < 12; ++c) {
      out += ',';
      out.append(static_cast<size_t>(widths[c]), ' ');
    }
    return;
  }
  // The velocity to 8 decimals, the rest to 3 (printf's "%*.*f" to the byte).
  const double values[12] = {sub.velocity, p.area,    p.perimeter, p.roughness,
                             p.sw_left,    p.f_left,  p.sw_right,  p.f_right,
                             p.swp_left,   p.fp_left, p.swp_right, p.fp_right};
  for (int c = 0; c < 12; ++c) {
    out += ',';
    AppendFixed(out, values[c], widths[c], c == 0 ? 8 : 3);
  }
}

const char* MarkText(Quasi2dMark mark) {
  switch (mark) {
    case Quasi2dMark::kWithinBanks: return kWithinBanks;
    case Quasi2dMark::kIndeterminate: return kIndeterminate;
    case Quasi2dMark::kOverBank: break;
  }
  return kOverBank;
}

void AppendStopHeading(std::string& out, float kp) {
  out += "\r\n\r\n";
  out += kOverBank;
  AppendFormat(out,
               "%8.3f,　＊＊＊収束しないので、水深０．００１ｍ毎の算定結果を出力します＊＊＊\r\n",
               static_cast<double>(kp));
}

}  // namespace

std::optional<Quasi2dResult> QuasiTwoDimensionalFlowRows(const Survey& survey,
                                                         const Quasi2dConditions& conditions,
                                                         ProgressReporter& progress) {
  const int start = FirstSectionAtOrAboveKp(survey, conditions.kp, kQuasi2dStartTolerance);
  if (start == 0) return std::nullopt;
  return Quasi2dOverSections(survey, start, survey.section_count, conditions.level,
                             conditions.discharge, progress, true);
}

Quasi2dResult Quasi2dOverSections(const Survey& survey, int start, int last, double level,
                                  double discharge, ProgressReporter& progress,
                                  bool millimetre_table) {
  const int count = std::min(survey.section_count, last);
  // The run state holds the working copy of a section: keep it off the stack.
  auto run = std::make_unique<Quasi2dRun>(survey, discharge);
  Quasi2dResult result;
  result.discharge = discharge;
  result.rows.reserve(static_cast<size_t>(count - start + 1));

  const double h = level;
  run->Evaluate(start, h);
  BedAndBankHeight heights = GetBedAndBankHeight(survey.section(start));
  run->AddRow(result, Quasi2dRowKind::kStart, run->Mark(h, heights.bank), start, h, heights, 0, 0);
  double settled = h;

  for (int i = start + 1; i <= count; ++i) {
    // A long march can be cancelled: the rows so far are the result.
    if (!progress.Progress(i - start - 1, count - start)) {
      result.cancelled = true;
      return result;
    }
    const double dx = survey.section(i).header.flow_distance;
    const double phi1 = run->Head(settled) + run->Loss(dx);
    heights = GetBedAndBankHeight(survey.section(i));
    const double bed = heights.bed;
    const double bank = heights.bank;

    double x = settled + 0.001 * dx;
    if (!(x < bank)) x = static_cast<float>(heights.bed + heights.bank) * 0.5;
    bool converged = false;
    for (int t = 1;; ++t) {
      run->Evaluate(i, x);
      const double phi2 = run->Head(x) - run->Loss(dx);
      const double d = phi1 - phi2;
      if (std::fabs(d) <= 0.0004) {
        run->AddRow(result, Quasi2dRowKind::kBalanced, run->Mark(x, heights.bank), i, x, heights,
                    phi1, phi2);
        converged = true;
        break;
      }
      x = x + 0.3 * d;
      if (!(bank > x && x > bed && t < kMaxTrials)) break;
    }
    if (converged) {
      settled = x;
      continue;
    }

    // No level balances the energy within the banks: list every millimetre from
    // half a metre above the bed up to the bank height, and end the profile here.
    result.stopped = true;
    result.stopped_kp = survey.section(i).header.kp;
    result.millimetre_table_row = result.rows.size();
    if (!millimetre_table) break;
    const double z0 = MillimetreTableStart(heights.bed);
    const double levels = (bank - z0) / 0.001;
    const long long rows = levels > 0 ? static_cast<long long>(std::min(levels, 1e15)) + 1 : 0;
    // Room for the rows ahead, up to a table of 10 m (banks rarely stand higher
    // above the bed): a longer one, which the user may well cancel, grows as its
    // rows come. Room reserved for rows that never come costs page faults.
    if (rows > 0) {
      const size_t more = static_cast<size_t>(std::min(rows, 10000LL));
      result.rows.reserve(result.rows.size() + more);
      result.subsections.reserve(result.subsections.size() +
                                 more * static_cast<size_t>(run->SubsectionCount()));
      platform::AdviseLargePages(result.rows.data(), result.rows.capacity() * sizeof(Quasi2dRow));
      platform::AdviseLargePages(result.subsections.data(),
                                 result.subsections.capacity() * sizeof(Quasi2dSubsection));
    }
    long long row = 0;
    for (double z = z0; bank > z; z += 0.001, ++row) {
      if (row % 100 == 0 && !progress.Progress(row, rows)) {
        result.cancelled = true;
        return result;
      }
      run->Evaluate(i, z);
      run->AddRow(result, Quasi2dRowKind::kMillimetre, Quasi2dMark::kOverBank, i, z, heights, phi1,
                  run->Head(z) - run->Loss(dx));
    }
    break;
  }
  return result;
}

std::string FormatQuasi2dTable(const Quasi2dResult& result) {
  std::string out;
  // About 130 bytes of a row's own columns and 100 to 170 per subsection: the
  // text of a millimetre table (megabytes) is not copied while it grows.
  out.reserve(1024 + 140 * result.rows.size() + 175 * result.subsections.size());
  platform::AdviseLargePages(out.data(), out.capacity());
  AppendFormat(out, "流量：%8.3fm3/s\r\n", result.discharge);
  out += kHeader;
  for (size_t r = 0; r < result.rows.size(); ++r) {
    const Quasi2dRow& row = result.rows[r];
    if (result.stopped && r == result.millimetre_table_row)
      AppendStopHeading(out, result.stopped_kp);
    out += MarkText(row.mark);
    // "%8.3f,%12.3f,%8.3f,%13.3f,%10.3f,%16.13f,%8.3f,%8.3f", a column at a time.
    const struct {
      double value;
      int width;
      int precision;
    } columns[] = {{static_cast<double>(row.kp), 8, 3},
                   {static_cast<double>(row.flow_distance), 12, 3},
                   {row.level, 8, 3},
                   {static_cast<double>(row.bed), 13, 3},
                   {static_cast<double>(row.bank), 10, 3},
                   {row.slope, 16, 13},
                   {row.known_energy, 8, 3},
                   {row.trial_energy, 8, 3}};
    for (size_t c = 0; c < std::size(columns); ++c) {
      if (c > 0) out += ',';
      AppendFixed(out, columns[c].value, columns[c].width, columns[c].precision);
    }
    int a = 1;
    for (const Quasi2dSubsection& sub : result.SubsectionsOf(row))
      AppendSubsectionColumns(out, a++, sub);
    out += "\r\n";
  }
  if (result.stopped && result.millimetre_table_row == result.rows.size()) {
    AppendStopHeading(out, result.stopped_kp);
  }
  return out;
}

std::optional<std::string> QuasiTwoDimensionalFlowTable(const Survey& survey,
                                                        const Quasi2dConditions& conditions,
                                                        ProgressReporter& progress) {
  const std::optional<Quasi2dResult> result =
      QuasiTwoDimensionalFlowRows(survey, conditions, progress);
  if (!result) return std::nullopt;
  return FormatQuasi2dTable(*result);
}

}  // namespace kawax
