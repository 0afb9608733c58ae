#include "formats/point_reduction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/legend.h"

namespace kawax {
namespace {

// Twice the area of the triangle a point makes with its neighbours: the area the
// section gains or loses when the point goes.
double TriangleArea2(double xa, double ya, double xb, double yb, double xc, double yc) {
  return std::fabs((xb - xa) * (yc - ya) - (xc - xa) * (yb - ya));
}

// The height change of removing point k, measured at its L on the line between
// the points that stay on either side; on a vertical line (equal L), how far its
// height lies outside their heights.
double HeightChange(double xa, double ya, double xk, double yk, double xc, double yc) {
  if (xc == xa) {
    const double low = std::min(ya, yc), high = std::max(ya, yc);
    return yk < low ? low - yk : (yk > high ? yk - high : 0.0);
  }
  const double t = std::clamp((xk - xa) / (xc - xa), 0.0, 1.0);
  return std::fabs(ya + t * (yc - ya) - yk);
}

// The smallest of the points' keys, as a tournament: each leaf holds a point's key
// (all ones for a point that is not a candidate), each node the smaller of its two
// children, so the root is the smallest key. Changing a key replays only the
// matches on its way to the root, ten for a full section, without a branch to
// mispredict; a heap with lazy deletion pops as many stale keys as live ones and
// chooses among its children with branches that go either way.
class KeyTournament {
 public:
  static constexpr std::uint64_t kNone = ~std::uint64_t{0};
  explicit KeyTournament(size_t leaves) {
    while (width_ < leaves) width_ *= 2;
    nodes_.assign(2 * width_, kNone);
  }
  // Sets a key without replaying the matches; Settle() plays them all at once.
  void Place(size_t leaf, std::uint64_t key) { nodes_[width_ + leaf] = key; }
  void Settle() {
    for (size_t i = width_ - 1; i >= 1; --i) nodes_[i] = std::min(nodes_[2 * i], nodes_[2 * i + 1]);
  }
  // The winner so far is carried up in a register against each sibling, which
  // this change does not write: no read waits for the write before it.
  void Set(size_t leaf, std::uint64_t key) {
    size_t i = width_ + leaf;
    nodes_[i] = key;
    for (; i > 1; i /= 2) {
      key = std::min(key, nodes_[i ^ 1]);
      nodes_[i / 2] = key;
    }
  }
  std::uint64_t Smallest() const { return nodes_[1]; }

 private:
  size_t width_ = 1;
  std::vector<std::uint64_t> nodes_;
};

}  // namespace

bool IsKeptPoint(const Section& section, int k) {
  const int n = section.header.point_count;
  if (k == 1 || k == n) return true;
  const int code = section.point(k).legend;
  switch (code) {
    case legend::kLeftStake:
    case legend::kRightStake:
    case legend::kStakeFoot:
    case legend::kLeveeShoulder:
    case legend::kLeftLeveeToe:
    case legend::kRightLeveeToe:
    case legend::kWaterEdge:
    case legend::kDeepestBed:
    case legend::kRangeLimit: return true;
    default: return legend::IsDivision(code);
  }
}

bool ReducePoints(const Section& section, int limit, const std::vector<bool>& keep,
                  PointReduction& reduction) {
  const int n = std::min(section.header.point_count, kMaxPoints);
  std::vector<double> x(static_cast<size_t>(n) + 2), y(static_cast<size_t>(n) + 2);
  // Bytes rather than bits: read and written a few thousand times a section.
  std::vector<char> fixed(static_cast<size_t>(n) + 2, 0);
  int fixed_count = 0;
  for (int k = 1; k <= n; ++k) {
    const auto i = static_cast<size_t>(k);
    x[i] = section.TransformedL(k);
    y[i] = section.point(k).h;
    fixed[i] = IsKeptPoint(section, k) || (i < keep.size() && keep[i]);
    fixed_count += fixed[i] ? 1 : 0;
  }
  reduction = PointReduction();
  if (n <= limit || fixed_count > limit) {
    for (int k = 1; k <= n; ++k) reduction.kept.push_back(k);
    return n <= limit;
  }

  // The points as a linked list, and each candidate's key: the area as a float
  // (whose bits order as its values do, areas being positive) above the point
  // number, so that one integer comparison orders by area and then by point, and
  // the result does not depend on how the smallest is found.
  std::vector<int> prev(static_cast<size_t>(n) + 2), next(static_cast<size_t>(n) + 2);
  for (int k = 1; k <= n; ++k) {
    prev[static_cast<size_t>(k)] = k - 1;
    next[static_cast<size_t>(k)] = k + 1;
  }
  auto key_of = [&](int k) {
    const auto a = static_cast<size_t>(prev[static_cast<size_t>(k)]);
    const auto c = static_cast<size_t>(next[static_cast<size_t>(k)]);
    const auto b = static_cast<size_t>(k);
    const auto area = static_cast<float>(TriangleArea2(x[a], y[a], x[b], y[b], x[c], y[c]));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &area, sizeof bits);
    return (static_cast<std::uint64_t>(bits) << 32) | static_cast<std::uint32_t>(k);
  };
  KeyTournament keys(static_cast<size_t>(n) + 1);
  for (int k = 2; k < n; ++k) {
    if (!fixed[static_cast<size_t>(k)]) keys.Place(static_cast<size_t>(k), key_of(k));
  }
  keys.Settle();
  std::vector<char> removed(static_cast<size_t>(n) + 2, 0);
  int count = n;
  while (count > limit && keys.Smallest() != KeyTournament::kNone) {
    const auto i = static_cast<size_t>(keys.Smallest() & 0xFFFFFFFFu);
    keys.Set(i, KeyTournament::kNone);
    removed[i] = 1;
    --count;
    const int a = prev[i], c = next[i];
    next[static_cast<size_t>(a)] = c;
    prev[static_cast<size_t>(c)] = a;
    for (int neighbour : {a, c}) {
      const auto j = static_cast<size_t>(neighbour);
      if (!fixed[j]) keys.Set(j, key_of(neighbour));
    }
  }

  // Each removed point against the line between the points kept around it.
  reduction.kept.reserve(static_cast<size_t>(count));
  int last_kept = 1;
  for (int k = 1; k <= n; ++k) {
    const auto i = static_cast<size_t>(k);
    if (removed[i]) continue;
    reduction.kept.push_back(k);
    for (int r = last_kept + 1; r < k; ++r) {
      const auto j = static_cast<size_t>(r);
      const auto a = static_cast<size_t>(last_kept);
      reduction.largest_height_change = std::max(reduction.largest_height_change,
                                                 HeightChange(x[a], y[a], x[j], y[j], x[i], y[i]));
    }
    last_kept = k;
  }
  return true;
}

}  // namespace kawax
