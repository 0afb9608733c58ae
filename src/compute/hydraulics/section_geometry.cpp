#include "compute/hydraulics/section_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/printf.h"
#include "model/legend.h"
#include "model/section_queries.h"

namespace kawax {
namespace {

int PointCount(const Section& section) {
  return std::clamp(section.header.point_count, 0, kMaxPoints);
}

// One side of the section for the bank height: its levee shoulder, else its
// highest point.
BankSide SideOf(const Section& section, int shoulder, float greatest, bool range_limit,
                bool exists) {
  BankSide side;
  side.exists = exists;
  side.height = shoulder > 0 ? section.point(shoulder).h : greatest;
  side.range_limit = range_limit;
  return side;
}

// The level-free terms of slots first..last (clipped to the slots in use): each
// as the point-by-point sums would form it.
void StoreLevelFreeTerms(const WorkingSection& work, int first, int last) {
  const int n = work.point_count;
  const auto& L = work.l;
  const auto& H = work.h;
  const size_t from = static_cast<size_t>(std::max(first, 1));
  for (size_t p = from; p <= static_cast<size_t>(std::min(last, n)); ++p) {
    work.area_term[p] = L[p] * (H[p + 1] - H[p - 1]);
  }
  for (size_t p = from; p <= static_cast<size_t>(std::min(last, n + 1)); ++p) {
    const float dl = L[p] - L[p - 1];
    const float dh = H[p] - H[p - 1];
    work.segment[p] = std::sqrt(dl * dl + dh * dh);
  }
}

// The lowest height of one run of slots, over the slots in use.
void StoreBlockLowest(const WorkingSection& work, int block) {
  constexpr int kBlock = WorkingSection::kWorkingBlock;
  float lowest = std::numeric_limits<float>::infinity();
  const int end = std::min((block + 1) * kBlock, work.point_count + 2);
  for (int k = block * kBlock; k < end; ++k) {
    const float h = work.h[static_cast<size_t>(k)];
    if (h < lowest) lowest = h;
  }
  work.block_lowest[static_cast<size_t>(block)] = lowest;
}

// Flow area and, with kPerimeter, wetted perimeter of every wetted stretch
// between the side limits, from left to right. A stretch runs from k, the last
// dry point before the ground goes under the level, to l, the last wet point
// before it comes out again; a stretch not closed before the right limit ends the
// count.
//
// A stretch's area is the shoelace sum of its polygon (left edge, points
// k + 1..l, right edge): each vertex's L times the height of the next vertex minus
// that of the previous one, cyclically, accumulated from the left edge on. Its
// perimeter is the length of the ground line from the left edge through points
// k + 1..l to the right edge. Only the terms of k + 1 and l and of the edges
// depend on the level; the others come from the section's level-free terms,
// which hold exactly the values the sums would form, so the sums are the same to
// the bit. The two sums are separate chains of additions, each in its own fixed
// order.
template <bool kPerimeter>
void SumStretches(const WorkingSection& work, float& area, float& perimeter) {
  if (!work.level_free_ready) {
    StoreLevelFreeTerms(work, 1, work.point_count + 1);
    for (int block = 0; block * WorkingSection::kWorkingBlock < work.point_count + 2; ++block) {
      StoreBlockLowest(work, block);
    }
    work.level_free_ready = true;
  }
  constexpr int kBlock = WorkingSection::kWorkingBlock;
  const float z = work.level;
  const auto& L = work.l;
  const auto& H = work.h;
  const int b = work.right_limit;
  float total_area = 0.0f;
  float total_perimeter = 0.0f;
  for (int c = work.left_limit;;) {
    int k = c;
    while (k < b) {
      // A run whose heights all stand at or above the level holds no k + 1.
      if ((k + 1) % kBlock == 0 &&
          !(work.block_lowest[static_cast<size_t>((k + 1) / kBlock)] < z)) {
        k += kBlock;
        continue;
      }
      if (H[k] >= z && H[k + 1] < z) break;
      ++k;
    }
    if (k >= b) break;
    const int first = k + 1;
    if (first >= b) break;
    const float left_edge = L[k] + (z - H[k]) * (L[first] - L[k]) / (H[first] - H[k]);
    float area_sum = left_edge * (H[first] - z);
    float perimeter_sum = 0.0f;
    int l = first;
    if (!(H[first] < z && H[first + 1] >= z)) {
      area_sum += L[first] * (H[first + 1] - z);
      if constexpr (kPerimeter) {
        const float dl = L[first] - left_edge;
        const float dh = H[first] - z;
        perimeter_sum += std::sqrt(dl * dl + dh * dh);
      }
      for (l = first + 1; l < b; ++l) {
        if (H[l] < z && H[l + 1] >= z) break;
        area_sum += work.area_term[static_cast<size_t>(l)];
        if constexpr (kPerimeter) perimeter_sum += work.segment[static_cast<size_t>(l)];
      }
      if (l >= b) break;
    }
    const float right_edge = L[l] + (z - H[l]) * (L[l + 1] - L[l]) / (H[l + 1] - H[l]);
    const float previous = l == first ? z : H[l - 1];
    area_sum += L[l] * (z - previous);
    area_sum += right_edge * (z - H[l]);
    total_area += area_sum * 0.5f;
    if constexpr (kPerimeter) {
      if (l == first) {
        const float dl = L[l] - left_edge;
        const float dh = H[l] - z;
        perimeter_sum += std::sqrt(dl * dl + dh * dh);
      } else {
        perimeter_sum += work.segment[static_cast<size_t>(l)];
      }
      const float dl = right_edge - L[l];
      const float dh = z - H[l];
      perimeter_sum += std::sqrt(dl * dl + dh * dh);
      total_perimeter += perimeter_sum;
    }
    c = l + 1;
  }
  area = Round3(total_area);
  perimeter = Round3(total_perimeter);
}

}  // namespace

int DeepestPointIndex(const Section& section) { return DeepestOrMiddle(section); }

float BankSide::Effective() const {
  // The product is formed in double precision and stored back, as the tables expect.
  return range_limit ? static_cast<float>(height * 10.0) : height;
}

BedAndBankHeight GetBedAndBankHeight(const Section& section) {
  const int n = PointCount(section);
  const int m = DeepestPointIndex(section);
  const auto& p = section.points;
  BedAndBankHeight result;

  result.bed = 9999.0f;
  for (int k = 1; k <= n; ++k) result.bed = std::min(result.bed, p[static_cast<size_t>(k)].h);
  if (FindDeepestBed(section).count > 0) result.bed = p[static_cast<size_t>(m)].h;

  float greatest = -9999.0f;
  int shoulder = 0;
  bool range_limit = false;
  for (int k = 1; k <= m; ++k) {
    const SurveyPoint& q = p[static_cast<size_t>(k)];
    greatest = std::max(greatest, q.h);
    if (q.legend == legend::kLeveeShoulder) shoulder = k;  // the last one: nearest m
    if (q.legend == legend::kRangeLimit) range_limit = true;
  }
  result.left = SideOf(section, shoulder, greatest, range_limit, m >= 1);

  greatest = -9999.0f;
  shoulder = 0;
  range_limit = false;
  for (int k = n; k >= std::max(m, 1); --k) {
    const SurveyPoint& q = p[static_cast<size_t>(k)];
    greatest = std::max(greatest, q.h);
    if (q.legend == legend::kLeveeShoulder) shoulder = k;  // the last met: nearest m
    if (q.legend == legend::kRangeLimit) range_limit = true;
  }
  result.right = SideOf(section, shoulder, greatest, range_limit, n >= std::max(m, 1));

  const float left = result.left.Effective();
  const float right = result.right.Effective();
  result.bank = left < right ? left : right;
  return result;
}

BedAndBankHeight GetBedAndBankHeight(const Survey& survey, int s) {
  return GetBedAndBankHeight(survey.section(s));
}

void BuildWorkingSection(const Section& section, float z, WorkingSection& work) {
  const int n = PointCount(section);
  work.point_count = n;
  work.l[0] = work.h[0] = 0.0f;
  work.legend[0] = 0;
  for (int k = 1; k <= n; ++k) {
    const SurveyPoint& q = section.point(k);
    work.l[static_cast<size_t>(k)] = section.TransformedL(k);
    work.h[static_cast<size_t>(k)] = q.h;
    work.legend[static_cast<size_t>(k)] = q.legend;
  }
  work.l[static_cast<size_t>(n + 1)] = work.h[static_cast<size_t>(n + 1)] = 0.0f;
  work.legend[static_cast<size_t>(n + 1)] = 0;

  const int m = DeepestPointIndex(section);
  work.deepest = m;
  const int right_end = std::max(m, 1);  // point m belongs to both sides
  const auto& H = work.h;

  // Left limit: the levee shoulder nearest m, else the first highest point. A
  // limit is always a survey point: the highest point counts whatever its height,
  // so a side lying wholly below 0 m still bounds the water.
  int a = 0;
  for (int k = 1; k <= m; ++k) {
    if (work.legend[static_cast<size_t>(k)] == legend::kLeveeShoulder) a = k;
  }
  if (a == 0) {
    for (int k = 1; k <= m; ++k) {
      if (a == 0 || H[static_cast<size_t>(k)] > H[static_cast<size_t>(a)]) a = k;
    }
  }
  if (a == 0) a = std::min(1, n);

  // Right limit: the levee shoulder nearest m, else the highest point nearest the
  // right end.
  int b = 0;
  for (int k = n; k >= right_end; --k) {
    if (work.legend[static_cast<size_t>(k)] == legend::kLeveeShoulder) b = k;
  }
  if (b == 0) {
    for (int k = n; k >= right_end; --k) {
      if (b == 0 || H[static_cast<size_t>(k)] > H[static_cast<size_t>(b)]) b = k;
    }
  }
  if (b == 0) b = n;

  // Walls beside the outermost computation range limits: the slot just outside
  // the limit point moves to the limit's L, so the wall is vertical there.
  work.left_wall = -1;
  for (int k = 1; k <= m; ++k) {
    if (work.legend[static_cast<size_t>(k)] == legend::kRangeLimit) {
      work.left_wall = k - 1;
      work.l[static_cast<size_t>(k - 1)] = work.l[static_cast<size_t>(k)];
      a = k - 1;
      break;
    }
  }
  work.right_wall = -1;
  for (int k = n; k >= right_end; --k) {
    if (work.legend[static_cast<size_t>(k)] == legend::kRangeLimit) {
      work.right_wall = k + 1;
      work.l[static_cast<size_t>(k + 1)] = work.l[static_cast<size_t>(k)];
      b = k + 1;
      break;
    }
  }
  work.left_limit = a;
  work.right_limit = b;
  work.level_free_ready = false;
  SetWorkingLevel(work, z);
}

void SetWorkingLevel(WorkingSection& work, float z) {
  work.level = z;
  // 5 m above the level, so the water always reaches the wall; the terms and the
  // run that hold the wall's height follow it.
  for (const int wall : {work.left_wall, work.right_wall}) {
    if (wall < 0) continue;
    work.h[static_cast<size_t>(wall)] = z + 5.0f;
    if (!work.level_free_ready) continue;
    StoreLevelFreeTerms(work, wall - 1, wall + 1);
    StoreBlockLowest(work, wall / WorkingSection::kWorkingBlock);
  }
}

float FlowArea(const WorkingSection& work) {
  float area = 0.0f;
  float perimeter = 0.0f;
  SumStretches<false>(work, area, perimeter);
  return area;
}

float WettedPerimeter(const WorkingSection& work) {
  float area = 0.0f;
  float perimeter = 0.0f;
  SumStretches<true>(work, area, perimeter);
  return perimeter;
}

void FlowAreaAndPerimeter(const WorkingSection& work, float& area, float& perimeter) {
  SumStretches<true>(work, area, perimeter);
}

float GetFlowArea(const Survey& survey, int s, float z) {
  WorkingSection work;
  BuildWorkingSection(survey.section(s), z, work);
  return FlowArea(work);
}

float GetWettedPerimeter(const Survey& survey, int s, float z) {
  WorkingSection work;
  BuildWorkingSection(survey.section(s), z, work);
  return WettedPerimeter(work);
}

}  // namespace kawax
