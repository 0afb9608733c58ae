#pragma once
// Open-channel hydraulics worked out independently of the program, in double
// precision, for the validation cases: closed-form geometry and Manning's formula
// of prismatic channels, normal and critical depths, and fine Runge-Kutta
// integrations of the gradually-varied-flow equation. Nothing here calls the
// program's flow computations.
#include <functional>
#include <vector>

namespace kawax::validation {

// The gravity acceleration the program works with (2g = 19.6).
inline constexpr double kGravity = 9.8;

// A prismatic channel: flow area, wetted perimeter and top width at a depth.
struct ChannelShape {
  std::function<double(double)> area;
  std::function<double(double)> perimeter;
  std::function<double(double)> top_width;
};

// A trapezoid of bottom width `bottom` and side slopes `side` horizontal to 1
// vertical (0: a rectangle).
ChannelShape Trapezoid(double bottom, double side);

// A channel given by its ground line, points (distance, height above the lowest
// point) from left to right, the water standing between its two ends: each
// segment's wetted part clipped exactly at the depth.
struct GroundPoint {
  double l = 0;
  double h = 0;
};
ChannelShape GroundLineShape(std::vector<GroundPoint> points);

// A channel so wide that its hydraulic radius is its depth (the walls are left
// out of the wetted perimeter), per metre of width.
ChannelShape WideChannel();

// Manning's discharge at depth y: A R^(2/3) S^(1/2) / n.
double ManningDischarge(const ChannelShape& shape, double y, double n, double slope);

// Friction slope n² Q² / (A² R^(4/3)) at depth y.
double FrictionSlope(const ChannelShape& shape, double y, double q, double n);

// Q² T / (g A³) at depth y: 1 at critical depth.
double FroudeSquared(const ChannelShape& shape, double y, double q);

// The depth at which Manning's discharge is q (bisection to 1e-12 m).
double NormalDepth(const ChannelShape& shape, double q, double n, double slope);

// The depth of least specific energy, where the Froude number is 1.
double CriticalDepth(const ChannelShape& shape, double q);

// The gradually-varied-flow profile of a prismatic channel on bed slope `slope`,
// marched upstream from depth `start_depth` by classical fourth-order Runge-Kutta
// on dy/dx = (Sf - S0) / (1 - Q²T/(gA³)) (x upstream) in steps of at most `step`
// metres. Depths at the upstream distances `stations` (increasing, from 0).
std::vector<double> GvfDepths(const ChannelShape& shape, double q, double n, double slope,
                              double start_depth, const std::vector<double>& stations,
                              double step = 0.5);

// The depth of least specific energy y + Q²/(2g A²) below `bank_depth`, searched
// on a 1 mm grid and refined by golden section, for shapes whose specific energy
// has more than one local least value (a compound channel).
double LeastSpecificEnergyDepth(const ChannelShape& shape, double q, double bank_depth);

// The standard step worked independently, in double precision on closed-form
// geometry: section after section upstream, the known energy
//   Φ1 = y' - (z_b - z_b') + Q²/(2g A'²) + n² dx Q²/(2 R'^(4/3) A'²)
// of the previous section (primed) and the trial energy
//   E(z) = y + Q²/(2g A²) - n² dx Q²/(2 R^(4/3) A²)
// balanced on the subcritical branch: the bank height when the water overtops
// (E at the bank below Φ1, or the least specific energy at the bank), the
// critical level when even it has at least Φ1, else the root of E = Φ1 between
// them by bisection to 1e-12 m.
enum class ReferenceKind { kStart, kBalanced, kCritical, kOvertopping };
struct ReferenceSection {
  ChannelShape shape;
  double bed = 0;         // m
  double bank_depth = 0;  // bank height above the bed
  double reach = 0;       // from the previous section (m)
};
struct ReferenceRow {
  ReferenceKind kind = ReferenceKind::kBalanced;
  double level = 0;
};
std::vector<ReferenceRow> ReferenceStandardStep(const std::vector<ReferenceSection>& sections,
                                                double q, double n, double start_level);

// A channel divided into subsections that each carry their own Manning velocity
// under one energy slope, the divided-channel method: conveyances K_i =
// A_i R_i^(2/3) / n_i, energy slope (Q / Σ K_i)², velocities U_i = K_i / A_i × √Sf,
// and the velocity head Σ U_i² A_i / (2g Σ A_i).
struct Subsection {
  std::function<double(double)> area;       // of the depth above the lowest bed
  std::function<double(double)> perimeter;  // the ground only, no interface
  double roughness = 0;
};

double DividedEnergySlope(const std::vector<Subsection>& parts, double y, double q);
double DividedVelocityHead(const std::vector<Subsection>& parts, double y, double q);

// The profile of a prismatic divided channel, from the energy equation
// d(y + velocity head)/dx = Sf - S0 (x upstream) integrated by fourth-order
// Runge-Kutta in steps of at most `step` metres.
std::vector<double> DividedChannelDepths(const std::vector<Subsection>& parts, double q,
                                         double slope, double start_depth,
                                         const std::vector<double>& stations, double step = 0.5);

// Integrates f over [a, b] by composite Simpson's rule with `intervals` (even)
// intervals.
double Simpson(const std::function<double(double)>& f, double a, double b, int intervals);

}  // namespace kawax::validation
