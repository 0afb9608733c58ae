#pragma once
// Subsection velocities of a divided section at one water level.
//
// Two small nonlinear least-squares problems, both solved by the same damped
// Gauss-Newton (Levenberg-Marquardt) solver with a numerical Jacobian:
//  1. the velocity factors m: per subsection the velocity per unit square root of
//     the energy slope, balancing the weight of the water against the friction on
//     its bed or canopy and on its interfaces with the neighbours;
//  2. the velocities U: the factors scaled so that the subsections together carry
//     the discharge, which gives the energy slope Ie as well.
// Everything is double precision and lives in fixed slots.
#include <array>

#include "compute/hydraulics/subsection_properties.h"

namespace kawax {

// The solver handles at most nine unknowns; the velocities of N subsections need
// N + 1, so at most eight subsections may carry flow at one level.
inline constexpr int kMaxSolverUnknowns = 9;
inline constexpr int kMaxActiveSubsections = kMaxSolverUnknowns - 1;

// The subsections with a positive flow area at the level, in increasing index.
struct ActiveSubsections {
  int count = 0;
  std::array<int, kSubsectionSlots> index{};

  // True when the solver can take them: at least one, at most eight.
  bool Solvable() const { return count >= 1 && count <= kMaxActiveSubsections; }
};

// One value per subsection slot, indexed by subsection number.
using SubsectionValues = std::array<double, kSubsectionSlots>;
using SubsectionTable = std::array<SubsectionProperties, kSubsectionSlots>;

// Solves the velocity factors of the active subsections. `m` holds the factors of
// the previous call (all 0 at the start of a run); they set the sign of each
// open-water interface term, and the active entries are overwritten with the new
// factors. Returns the residual sum of squares r of the result; r is +infinity
// when no subsection or more than eight carry flow (the balance is then left
// unsolved and `m` unchanged), so that r >= 0.01 reads as indeterminate either way.
double SolveVelocityFactors(const ActiveSubsections& active, const SubsectionTable& properties,
                            SubsectionValues& m);

// Scales the factors `m` into velocities that carry the discharge `q`; every slot
// of `u` is set (0 for the inactive ones). Returns the energy slope Ie; with no
// subsection or more than eight carrying flow, every velocity and Ie are 0.
double SolveVelocities(const ActiveSubsections& active, const SubsectionValues& m,
                       const SubsectionTable& properties, double q, SubsectionValues& u);

// The damped Gauss-Newton solver itself, for square systems of up to nine unknowns.
using SolverVector = std::array<double, kMaxSolverUnknowns>;

class ResidualFunction {
 public:
  virtual ~ResidualFunction() = default;
  // Residuals f(x) of the first `n` unknowns into f[0..n-1].
  virtual void Evaluate(const SolverVector& x, SolverVector& f) const = 0;
};

enum class SolverStop {
  kConverged,     // the step became negligible against the unknowns
  kDampingLimit,  // the damping grew beyond 10^6 without an accepted step
  kCallLimit,     // more than 400 N^2 residual evaluations
};

struct SolverResult {
  SolverVector x{};
  // Sum of squared residuals that goes with x; on the damping stop, that of the
  // last rejected trial.
  double sum_of_squares = 0;
  int calls = 0;
  SolverStop stop = SolverStop::kConverged;
};

// Minimises the sum of squares of `f`'s n residuals from `start` (1 <= n <= 9).
SolverResult SolveLeastSquares(int n, const SolverVector& start, const ResidualFunction& f);

}  // namespace kawax
