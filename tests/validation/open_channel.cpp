#include "validation/open_channel.h"

#include <cmath>

namespace kawax::validation {
namespace {

// The root of an increasing or decreasing f between lo and hi, by bisection.
double Bisect(const std::function<double(double)>& f, double lo, double hi) {
  const bool rising = f(hi) > f(lo);
  for (int i = 0; i < 200 && hi - lo > 1e-13; ++i) {
    const double mid = 0.5 * (lo + hi);
    if ((f(mid) > 0) == rising) hi = mid;
    else lo = mid;
  }
  return 0.5 * (lo + hi);
}

// Classical RK4 of dy/dx = slope(y) from y0 at x = 0, giving y at each station.
std::vector<double> March(const std::function<double(double)>& slope, double y0,
                          const std::vector<double>& stations, double step) {
  std::vector<double> depths;
  double x = 0;
  double y = y0;
  for (const double station : stations) {
    while (x < station) {
      const double h = std::min(step, station - x);
      const double k1 = slope(y);
      const double k2 = slope(y + 0.5 * h * k1);
      const double k3 = slope(y + 0.5 * h * k2);
      const double k4 = slope(y + h * k3);
      y += h * (k1 + 2 * k2 + 2 * k3 + k4) / 6;
      x += h;
    }
    depths.push_back(y);
  }
  return depths;
}

}  // namespace

ChannelShape Trapezoid(double bottom, double side) {
  const double wall = std::sqrt(1 + side * side);
  return {[=](double y) { return (bottom + side * y) * y; },
          [=](double y) { return bottom + 2 * y * wall; },
          [=](double y) { return bottom + 2 * side * y; }};
}

ChannelShape WideChannel() {
  return {[](double y) { return y; }, [](double) { return 1.0; }, [](double) { return 1.0; }};
}

double ManningDischarge(const ChannelShape& shape, double y, double n, double slope) {
  const double a = shape.area(y);
  return a * std::pow(a / shape.perimeter(y), 2.0 / 3.0) * std::sqrt(slope) / n;
}

double FrictionSlope(const ChannelShape& shape, double y, double q, double n) {
  const double a = shape.area(y);
  return n * n * q * q / (a * a * std::pow(a / shape.perimeter(y), 4.0 / 3.0));
}

double FroudeSquared(const ChannelShape& shape, double y, double q) {
  const double a = shape.area(y);
  return q * q * shape.top_width(y) / (kGravity * a * a * a);
}

double NormalDepth(const ChannelShape& shape, double q, double n, double slope) {
  return Bisect([&](double y) { return ManningDischarge(shape, y, n, slope) - q; }, 1e-6, 100);
}

double CriticalDepth(const ChannelShape& shape, double q) {
  return Bisect([&](double y) { return FroudeSquared(shape, y, q) - 1; }, 1e-6, 100);
}

std::vector<double> GvfDepths(const ChannelShape& shape, double q, double n, double slope,
                              double start_depth, const std::vector<double>& stations,
                              double step) {
  return March(
      [&](double y) {
        return (FrictionSlope(shape, y, q, n) - slope) / (1 - FroudeSquared(shape, y, q));
      },
      start_depth, stations, step);
}

double DividedEnergySlope(const std::vector<Subsection>& parts, double y, double q) {
  double conveyance = 0;
  for (const Subsection& p : parts) {
    const double a = p.area(y);
    if (a > 0) conveyance += a * std::pow(a / p.perimeter(y), 2.0 / 3.0) / p.roughness;
  }
  return (q / conveyance) * (q / conveyance);
}

double DividedVelocityHead(const std::vector<Subsection>& parts, double y, double q) {
  const double root_slope = std::sqrt(DividedEnergySlope(parts, y, q));
  double carried = 0;
  double area = 0;
  for (const Subsection& p : parts) {
    const double a = p.area(y);
    if (!(a > 0)) continue;
    const double u = std::pow(a / p.perimeter(y), 2.0 / 3.0) / p.roughness * root_slope;
    carried += u * u * a;
    area += a;
  }
  return carried / (2 * kGravity * area);
}

std::vector<double> DividedChannelDepths(const std::vector<Subsection>& parts, double q,
                                         double slope, double start_depth,
                                         const std::vector<double>& stations, double step) {
  return March(
      [&](double y) {
        // d(velocity head)/dy by a central difference; the head is smooth away
        // from the floodplain edge, which the profiles stay above.
        const double dy = 1e-5;
        const double head_rate =
            (DividedVelocityHead(parts, y + dy, q) - DividedVelocityHead(parts, y - dy, q)) /
            (2 * dy);
        return (DividedEnergySlope(parts, y, q) - slope) / (1 + head_rate);
      },
      start_depth, stations, step);
}

double Simpson(const std::function<double(double)>& f, double a, double b, int intervals) {
  const double h = (b - a) / intervals;
  double sum = f(a) + f(b);
  for (int i = 1; i < intervals; ++i) sum += f(a + i * h) * (i % 2 ? 4 : 2);
  return sum * h / 3;
}

}  // namespace kawax::validation
