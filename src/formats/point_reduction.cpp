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

// A min-heap of keys with four children a node: half the levels of a binary heap,
// and the smallest of four children found without branches. Thinning a full
// survey pushes and pops a million keys.
class KeyHeap {
 public:
  explicit KeyHeap(size_t capacity) { keys_.reserve(capacity); }
  bool empty() const { return keys_.empty(); }
  void push(std::uint64_t key) {
    size_t i = keys_.size();
    keys_.push_back(key);
    while (i > 0) {
      const size_t parent = (i - 1) / 4;
      if (keys_[parent] <= key) break;
      keys_[i] = keys_[parent];
      i = parent;
    }
    keys_[i] = key;
  }
  std::uint64_t pop() {
    const std::uint64_t top = keys_.front();
    const std::uint64_t last = keys_.back();
    keys_.pop_back();
    const size_t n = keys_.size();
    if (n == 0) return top;
    size_t i = 0;
    for (;;) {
      const size_t first = 4 * i + 1;
      if (first >= n) break;
      size_t best = first;
      const size_t end = std::min(first + 4, n);
      for (size_t c = first + 1; c < end; ++c) best = keys_[c] < keys_[best] ? c : best;
      if (keys_[best] >= last) break;
      keys_[i] = keys_[best];
      i = best;
    }
    keys_[i] = last;
    return top;
  }

 private:
  std::vector<std::uint64_t> keys_;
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
  std::vector<bool> fixed(static_cast<size_t>(n) + 2, false);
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

  // The points as a linked list, and a heap of keys: the area as a float (whose
  // bits order as its values do, areas being positive) above the point number, so
  // that one integer comparison orders by area and then by point, and the result
  // does not depend on the heap's order. A key that is no longer its point's
  // latest (the point's neighbours changed since) is skipped.
  std::vector<int> prev(static_cast<size_t>(n) + 2), next(static_cast<size_t>(n) + 2);
  std::vector<std::uint64_t> latest(static_cast<size_t>(n) + 2, 0);
  std::vector<bool> removed(static_cast<size_t>(n) + 2, false);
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
  KeyHeap heap(static_cast<size_t>(n) * 3);
  for (int k = 2; k < n; ++k) {
    if (fixed[static_cast<size_t>(k)]) continue;
    latest[static_cast<size_t>(k)] = key_of(k);
    heap.push(latest[static_cast<size_t>(k)]);
  }
  int count = n;
  while (count > limit && !heap.empty()) {
    const std::uint64_t key = heap.pop();
    const auto i = static_cast<size_t>(key & 0xFFFFFFFFu);
    if (removed[i] || key != latest[i]) continue;
    removed[i] = true;
    --count;
    const int a = prev[i], c = next[i];
    next[static_cast<size_t>(a)] = c;
    prev[static_cast<size_t>(c)] = a;
    for (int neighbour : {a, c}) {
      const auto j = static_cast<size_t>(neighbour);
      if (fixed[j]) continue;
      latest[j] = key_of(neighbour);
      heap.push(latest[j]);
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
