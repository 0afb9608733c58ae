#include "compute/hydraulics/velocity_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kawax {
namespace {

constexpr double kGravity = 9.8;
constexpr double kCubeRootExponent = 0.3333333333333333;
constexpr double kDifferenceStep = 0.00001;

using Matrix = std::array<SolverVector, kMaxSolverUnknowns>;  // [row][column]

double SumOfSquares(int n, const SolverVector& f) {
  double s = 0;
  for (int i = 0; i < n; ++i) s += f[i] * f[i];
  return s;
}

double MaxAbs(int n, const SolverVector& v) {
  double m = 0;
  for (int i = 0; i < n; ++i) m = std::max(m, std::fabs(v[i]));
  return m;
}

// Numerical Jacobian J[i][j] = d f_i / d x_j, forward or central differences.
void Jacobian(int n, const SolverVector& x, const SolverVector& fx, bool central,
              const ResidualFunction& f, Matrix& jacobian, int& calls) {
  SolverVector xp = x;
  SolverVector fp{};
  SolverVector fm{};
  for (int j = 0; j < n; ++j) {
    xp[j] = x[j] + kDifferenceStep;
    f.Evaluate(xp, fp);
    ++calls;
    if (central) {
      xp[j] = x[j] - kDifferenceStep;
      f.Evaluate(xp, fm);
      ++calls;
      for (int i = 0; i < n; ++i) jacobian[i][j] = (fp[i] - fm[i]) / (2 * kDifferenceStep);
    } else {
      for (int i = 0; i < n; ++i) jacobian[i][j] = (fp[i] - fx[i]) / kDifferenceStep;
    }
    xp[j] = x[j];
  }
}

// The damped step as the least-squares solution of J stacked on v·I against F
// stacked on zeros, by Householder reflections. A zero pivot (a residual that no
// unknown moves, with no damping) leaves that unknown where it is.
SolverVector HouseholderStep(int n, const Matrix& jacobian, const SolverVector& fx, double v) {
  constexpr int kRows = 2 * kMaxSolverUnknowns;
  std::array<std::array<double, kMaxSolverUnknowns>, kRows> a{};
  std::array<double, kRows> b{};
  const int rows = 2 * n;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) a[i][j] = jacobian[i][j];
    b[i] = fx[i];
    a[n + i][i] = v;
  }
  for (int k = 0; k < n; ++k) {
    double norm = 0;
    for (int i = k; i < rows; ++i) norm += a[i][k] * a[i][k];
    norm = std::sqrt(norm);
    if (norm == 0) continue;
    const double alpha = a[k][k] > 0 ? -norm : norm;
    std::array<double, kRows> w{};
    for (int i = k; i < rows; ++i) w[i] = a[i][k];
    w[k] -= alpha;
    double w2 = 0;
    for (int i = k; i < rows; ++i) w2 += w[i] * w[i];
    if (w2 == 0) continue;
    for (int j = k; j < n; ++j) {
      double dot = 0;
      for (int i = k; i < rows; ++i) dot += w[i] * a[i][j];
      const double scale = 2 * dot / w2;
      for (int i = k; i < rows; ++i) a[i][j] -= scale * w[i];
    }
    double dot = 0;
    for (int i = k; i < rows; ++i) dot += w[i] * b[i];
    const double scale = 2 * dot / w2;
    for (int i = k; i < rows; ++i) b[i] -= scale * w[i];
  }
  SolverVector delta{};
  for (int k = n - 1; k >= 0; --k) {
    double s = b[k];
    for (int j = k + 1; j < n; ++j) s -= a[k][j] * delta[j];
    delta[k] = a[k][k] != 0 ? s / a[k][k] : 0;
  }
  return delta;
}

// The damped step from the normal equations (JᵀJ + v²I) δ = JᵀF by Cholesky, used
// after a rejected trial when only the damping has changed. A pivot that is not
// positive (possible only without damping) leaves that unknown where it is.
SolverVector CholeskyStep(int n, const Matrix& jacobian, const SolverVector& fx, double v) {
  Matrix m{};
  SolverVector rhs{};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      double s = 0;
      for (int k = 0; k < n; ++k) s += jacobian[k][i] * jacobian[k][j];
      m[i][j] = s;
    }
    m[i][i] += v * v;
    double s = 0;
    for (int k = 0; k < n; ++k) s += jacobian[k][i] * fx[k];
    rhs[i] = s;
  }
  // m = L Lᵀ, L stored in the lower triangle.
  SolverVector diagonal{};
  for (int j = 0; j < n; ++j) {
    double d = m[j][j];
    for (int k = 0; k < j; ++k) d -= m[j][k] * m[j][k];
    diagonal[j] = d > 0 ? std::sqrt(d) : 0;
    m[j][j] = diagonal[j];
    for (int i = j + 1; i < n; ++i) {
      double s = m[i][j];
      for (int k = 0; k < j; ++k) s -= m[i][k] * m[j][k];
      m[i][j] = diagonal[j] != 0 ? s / diagonal[j] : 0;
    }
  }
  SolverVector y{};
  for (int i = 0; i < n; ++i) {
    double s = rhs[i];
    for (int k = 0; k < i; ++k) s -= m[i][k] * y[k];
    y[i] = diagonal[i] != 0 ? s / diagonal[i] : 0;
  }
  SolverVector delta{};
  for (int i = n - 1; i >= 0; --i) {
    double s = y[i];
    for (int k = i + 1; k < n; ++k) s -= m[k][i] * delta[k];
    delta[i] = diagonal[i] != 0 ? s / diagonal[i] : 0;
  }
  return delta;
}

// Residuals of the velocity factors: weight against bed or canopy friction, the
// friction on the interfaces facing the neighbours' trees, and the mixing with the
// neighbours' open water signed by which side flowed faster in the previous call.
class FactorResiduals : public ResidualFunction {
 public:
  FactorResiduals(const ActiveSubsections& active, const SubsectionTable& properties,
                  const SubsectionValues& previous)
      : active_(active), properties_(properties) {
    for (int k = 0; k < active.count; ++k) {
      const SubsectionProperties& p = properties[active.index[k]];
      const double r = p.area / p.perimeter;
      bed_[k] = p.roughness * p.roughness * p.perimeter / std::pow(r, kCubeRootExponent);
      const double mine = previous[active.index[k]];
      sign_left_[k] = k > 0 && mine < previous[active.index[k - 1]] ? -1.0 : 1.0;
      sign_right_[k] = k + 1 < active.count && mine < previous[active.index[k + 1]] ? -1.0 : 1.0;
    }
  }

  void Evaluate(const SolverVector& x, SolverVector& f) const override {
    for (int k = 0; k < active_.count; ++k) {
      const SubsectionProperties& p = properties_[active_.index[k]];
      const double xk = x[k];
      double v = bed_[k] * (xk * xk) - p.area;
      if (p.sw_left != 0) v += p.sw_left * p.f_left / kGravity * (xk * xk);
      if (p.sw_right != 0) v += p.sw_right * p.f_right / kGravity * (xk * xk);
      // A neighbour that is not in the active list has no term.
      if (p.swp_left != 0 && k > 0) {
        const double d = xk - x[k - 1];
        v += p.swp_left * p.fp_left / kGravity * sign_left_[k] * (d * d);
      }
      if (p.swp_right != 0 && k + 1 < active_.count) {
        const double d = xk - x[k + 1];
        v += p.swp_right * p.fp_right / kGravity * sign_right_[k] * (d * d);
      }
      f[k] = v;
    }
  }

 private:
  const ActiveSubsections& active_;
  const SubsectionTable& properties_;
  SolverVector bed_{};
  SolverVector sign_left_{};
  SolverVector sign_right_{};
};

// Residuals of the velocities: u_k = 0.01 c m_k for every subsection, and the
// velocities times the areas add up to the discharge. Unknowns u_1..u_N, c.
class VelocityResiduals : public ResidualFunction {
 public:
  VelocityResiduals(const ActiveSubsections& active, const SubsectionValues& m,
                    const SubsectionTable& properties, double q)
      : active_(active), m_(m), properties_(properties), q_(q) {}

  void Evaluate(const SolverVector& x, SolverVector& f) const override {
    const int n = active_.count;
    const double c = x[n];
    double carried = 0;
    for (int k = 0; k < n; ++k) {
      const int s = active_.index[k];
      f[k] = x[k] - 0.01 * c * m_[s];
      carried += x[k] * properties_[s].area;
    }
    f[n] = q_ - carried;
  }

 private:
  const ActiveSubsections& active_;
  const SubsectionValues& m_;
  const SubsectionTable& properties_;
  double q_;
};

}  // namespace

SolverResult SolveLeastSquares(int n, const SolverVector& start, const ResidualFunction& f) {
  SolverResult result;
  SolverVector x = start;
  SolverVector fx{};
  f.Evaluate(x, fx);
  double s = SumOfSquares(n, fx);
  int calls = 1;
  int iteration = 1;
  bool central = false;
  double v = 0;
  const int call_limit = 400 * n * n;
  Matrix jacobian{};

  for (;;) {
    Jacobian(n, x, fx, central, f, jacobian, calls);
    if (iteration == 1) {
      double sum = 0;
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) sum += jacobian[i][j] * jacobian[i][j];
      }
      v = std::sqrt(sum / (static_cast<double>(n) * n));
    }
    int failures = 0;
    SolverVector delta = HouseholderStep(n, jacobian, fx, v);
    for (;;) {
      SolverVector trial{};
      for (int j = 0; j < n; ++j) trial[j] = x[j] - delta[j];
      SolverVector ftrial{};
      f.Evaluate(trial, ftrial);
      ++calls;
      const double strial = SumOfSquares(n, ftrial);
      const double size = std::max(1.0, MaxAbs(n, x));
      const double step = MaxAbs(n, delta);

      if (step < 0.00001 * size) {
        const bool keep = strial > s;
        result.x = keep ? x : trial;
        result.sum_of_squares = keep ? s : strial;
        result.calls = calls;
        result.stop = SolverStop::kConverged;
        return result;
      }
      if (strial > s) {
        ++failures;
        v *= 1.5;
        // Without any damping to grow (a Jacobian of zeros at the start), the same
        // rejected step would come back for ever: stop as at the damping limit.
        if (v > 1000000 || v == 0) {
          result.x = x;
          result.sum_of_squares = strial;
          result.calls = calls;
          result.stop = SolverStop::kDampingLimit;
          return result;
        }
        delta = CholeskyStep(n, jacobian, fx, v);
        continue;
      }
      central = step < 0.001 * size;
      x = trial;
      fx = ftrial;
      s = strial;
      if (failures == 0) v *= 0.5;
      if (calls > call_limit) {
        result.x = x;
        result.sum_of_squares = s;
        result.calls = calls;
        result.stop = SolverStop::kCallLimit;
        return result;
      }
      ++iteration;
      break;
    }
  }
}

double SolveVelocityFactors(const ActiveSubsections& active, const SubsectionTable& properties,
                            SubsectionValues& m) {
  if (!active.Solvable()) return std::numeric_limits<double>::infinity();
  const FactorResiduals residuals(active, properties, m);
  SolverVector start{};
  for (int k = 0; k < active.count; ++k) start[k] = 500;
  const SolverResult result = SolveLeastSquares(active.count, start, residuals);
  for (int k = 0; k < active.count; ++k) m[active.index[k]] = result.x[k];
  return result.sum_of_squares;
}

double SolveVelocities(const ActiveSubsections& active, const SubsectionValues& m,
                       const SubsectionTable& properties, double q, SubsectionValues& u) {
  u.fill(0);
  if (!active.Solvable()) return 0;
  const VelocityResiduals residuals(active, m, properties, q);
  SolverVector start{};
  for (int k = 0; k <= active.count; ++k) start[k] = 0.5;
  const SolverResult result = SolveLeastSquares(active.count + 1, start, residuals);
  for (int k = 0; k < active.count; ++k) u[active.index[k]] = result.x[k];
  const double scale = 0.01 * result.x[active.count];
  return scale * scale;
}

}  // namespace kawax
