/*
 * Works out open-channel hydraulics in double precision from closed-form geometry, where each
 * shape is three functions of depth (area, wetted perimeter, top width) that Manning's formula,
 * the friction slope and the Froude number read. NormalDepth and CriticalDepth find their depths
 * as roots by Bisect between 1e-6 and 100 m. GvfDepths and DividedChannelDepths both hand a depth
 * slope to the one RK4 March. ReferenceStandardStep walks the sections upstream, each row's energy
 * built from the level of the row before it.
 */
#include "validation/open_channel.h"

#include <cmath>

namespace kawax::validation {
namespace {

// The root of an increasing or decreasing f between lo and hi, by bisection.
double Bisect(const std::function<double(double)>& f, double lo, double hi) {
  // Works on f rising or falling, but needs f to change sign between lo and hi; otherwise it
  // closes in on one end. From lo = 1e-6 and hi = 100 the 1e-13 width is reached after 50
  // halvings, well inside the 200 cap.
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
    // Steps are at most `step`, with the last one clipped to land on the station, so stations must
    // increase; a station at 0 records y0 itself. With step 0.5 and stations {0, 1.2}, the second
    // depth comes from steps of 0.5, 0.5 and 0.2.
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
  // Slant length of one side per metre of depth; for example, bottom 12, side 1.5 and y = 2 give
  // area 30, perimeter 12 + 4 × 1.803 = 19.21 and top width 18.
  const double wall = std::sqrt(1 + side * side);
  return {[=](double y) { return (bottom + side * y) * y; },
          [=](double y) { return bottom + 2 * y * wall; },
          [=](double y) { return bottom + 2 * side * y; }};
}

ChannelShape GroundLineShape(std::vector<GroundPoint> points) {
  // What of each segment lies below depth y: its wetted fraction and the mean
  // depth over that part.
  auto sum = [points](double y, int what) {
    double total = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
      const GroundPoint& a = points[k];
      const GroundPoint& b = points[k + 1];
      // da and db are the water depths over the segment's two ends; a segment whose ends both
      // stand at or above y adds nothing.
      const double da = y - a.h, db = y - b.h;
      if (da <= 0 && db <= 0) continue;
      // For a partly wet segment one of da, db is positive and the other is not, so da - db is
      // never zero. With a.h = 0, b.h = 5 and y = 2, da = 2, db = -3 and the wet fraction is 2/5.
      const double wet = (da > 0 && db > 0) ? 1 : std::max(da, db) / std::fabs(da - db);
      const double dx = std::fabs(b.l - a.l);
      switch (what) {
        case 0:
          // A wet trapezoid, or the wetted triangle of height max(da, db) over the wet fraction of
          // dx.
          total += (da > 0 && db > 0) ? 0.5 * (da + db) * dx : 0.5 * std::max(da, db) * dx * wet;
          break;
        // The perimeter takes the slant length and the top width the horizontal length, each
        // scaled by the same wet fraction.
        case 1: total += std::hypot(b.l - a.l, b.h - a.h) * wet; break;
        default: total += dx * wet; break;
      }
    }
    return total;
  };
  return {[sum](double y) { return sum(y, 0); }, [sum](double y) { return sum(y, 1); },
          [sum](double y) { return sum(y, 2); }};
}

ChannelShape WideChannel() {
  // With a perimeter of 1 per metre of width, R = A / P = y.
  return {[](double y) { return y; }, [](double) { return 1.0; }, [](double) { return 1.0; }};
}

double ManningDischarge(const ChannelShape& shape, double y, double n, double slope) {
  const double a = shape.area(y);
  return a * std::pow(a / shape.perimeter(y), 2.0 / 3.0) * std::sqrt(slope) / n;
}

double FrictionSlope(const ChannelShape& shape, double y, double q, double n) {
  const double a = shape.area(y);
  // Manning's formula solved for the slope, so FrictionSlope at the normal depth equals the bed
  // slope.
  return n * n * q * q / (a * a * std::pow(a / shape.perimeter(y), 4.0 / 3.0));
}

double FroudeSquared(const ChannelShape& shape, double y, double q) {
  const double a = shape.area(y);
  return q * q * shape.top_width(y) / (kGravity * a * a * a);
}

double NormalDepth(const ChannelShape& shape, double q, double n, double slope) {
  // Discharge rises with depth, so the sign changes once inside 1e-6 to 100 m for any q that 100 m
  // can carry.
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
        // The denominator is zero at critical depth, so a profile marched across it would blow up.
        return (FrictionSlope(shape, y, q, n) - slope) / (1 - FroudeSquared(shape, y, q));
      },
      start_depth, stations, step);
}

double LeastSpecificEnergyDepth(const ChannelShape& shape, double q, double bank_depth) {
  auto specific = [&](double y) {
    const double a = shape.area(y);
    return y + q * q / (2 * kGravity * a * a);
  };
  // The 1 mm scan keeps the first least value across the whole range, which picks the global least
  // when a compound shape has two.
  double best = 0.001;
  for (double y = 0.001; y <= bank_depth; y += 0.001) {
    if (specific(y) < specific(best)) best = y;
  }
  // Golden section inside ±1 mm of the grid's best, clamped to (0, bank]; 100 shrinks by 0.618
  // leave a bracket far below 1e-12 m.
  double lo = std::max(best - 0.001, 1e-6), hi = std::min(best + 0.001, bank_depth);
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 100; ++i) {
    const double a = hi - ratio * (hi - lo), b = lo + ratio * (hi - lo);
    if (specific(a) < specific(b)) hi = b;
    else lo = a;
  }
  return 0.5 * (lo + hi);
}

std::vector<ReferenceRow> ReferenceStandardStep(const std::vector<ReferenceSection>& sections,
                                                double q, double n, double start_level) {
  std::vector<ReferenceRow> rows{{ReferenceKind::kStart, start_level}};
  auto head = [&](const ChannelShape& shape, double y) {
    const double a = shape.area(y);
    return q * q / (2 * kGravity * a * a);
  };
  auto half_loss = [&](const ChannelShape& shape, double y, double dx) {
    const double a = shape.area(y);
    const double r = a / shape.perimeter(y);
    return n * n * dx * q * q / (2 * std::pow(r, 4.0 / 3.0) * a * a);
  };
  for (size_t i = 1; i < sections.size(); ++i) {
    const ReferenceSection& p = sections[i - 1];
    const ReferenceSection& s = sections[i];
    // The previous depth is measured from the previous section's bed, and the bed rise s.bed -
    // p.bed is taken off the known energy.
    const double y_previous = rows.back().level - p.bed;
    // Each end carries half of the reach's friction loss, added on the known side and taken off
    // the trial side, so E = Φ1 balances on the mean loss of the two sections.
    const double known = y_previous - (s.bed - p.bed) + head(p.shape, y_previous) +
                         half_loss(p.shape, y_previous, s.reach);
    auto trial = [&](double y) { return y + head(s.shape, y) - half_loss(s.shape, y, s.reach); };
    const double yc = LeastSpecificEnergyDepth(s.shape, q, s.bank_depth);
    const double bank = s.bank_depth;
    // A least specific energy within 1 mm of the bank counts as overtopping, and the order of
    // tests makes this case and E(bank) < Φ1 win over the critical case.
    const bool critical_at_bank = bank - yc < 0.001;
    if (critical_at_bank || trial(bank) < known) {
      rows.push_back({ReferenceKind::kOvertopping, s.bed + bank});
    } else if (trial(yc) >= known) {
      rows.push_back({ReferenceKind::kCritical, s.bed + yc});
    } else {
      // In this branch trial(yc) < known ≤ trial(bank), and the loop keeps that bracket; storing
      // hi puts the level at or just above the balance.
      double lo = yc, hi = bank;
      while (hi - lo > 1e-12) {
        const double mid = 0.5 * (lo + hi);
        if (trial(mid) < known) lo = mid;
        else hi = mid;
      }
      rows.push_back({ReferenceKind::kBalanced, s.bed + hi});
    }
  }
  return rows;
}

double DividedEnergySlope(const std::vector<Subsection>& parts, double y, double q) {
  double conveyance = 0;
  for (const Subsection& p : parts) {
    const double a = p.area(y);
    // Dry subsections add no conveyance; the energy slope is (Q / ΣK)².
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
    // Each subsection's velocity is K_i / A_i × √Sf, so all subsections share one energy slope.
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
        // head_rate is usually negative, because the velocity head falls as depth rises; 1 +
        // head_rate plays the part of 1 - Fr².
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
  // Odd interior points take weight 4 and even ones 2, which needs an even count; with intervals =
  // 2 this is (f(a) + 4 f(mid) + f(b)) h / 3.
  for (int i = 1; i < intervals; ++i) sum += f(a + i * h) * (i % 2 ? 4 : 2);
  return sum * h / 3;
}

}  // namespace kawax::validation
