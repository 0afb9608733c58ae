#include "compute/hydraulics/section_geometry.h"

#include <algorithm>
#include <cmath>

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

// Calls visit(k, l, left_edge, right_edge) for each wetted stretch between the
// side limits, from left to right: k is the last dry point before the ground goes
// under the level, l the last wet point before it comes out again.
template <typename Visit>
void ForEachWettedStretch(const WorkingSection& work, Visit visit) {
  const float z = work.level;
  const auto& L = work.l;
  const auto& H = work.h;
  const int b = work.right_limit;
  int c = work.left_limit;
  for (;;) {
    int k = c;
    while (k < b && !(H[k] >= z && H[k + 1] < z)) ++k;
    if (k >= b) return;
    int l = k;
    while (l < b && !(H[l] < z && H[l + 1] >= z)) ++l;
    if (l >= b) return;
    const float left_edge = L[k] + (z - H[k]) * (L[k + 1] - L[k]) / (H[k + 1] - H[k]);
    const float right_edge = L[l] + (z - H[l]) * (L[l + 1] - L[l]) / (H[l + 1] - H[l]);
    visit(k, l, left_edge, right_edge);
    c = l + 1;
  }
}

// Shoelace area of the stretch polygon (left edge, points k + 1..l, right edge),
// each vertex's L times the height of the next vertex minus that of the previous
// one, cyclically, accumulated from the left edge on.
float StretchArea(const WorkingSection& work, int k, int l, float left_edge, float right_edge) {
  const float z = work.level;
  const auto& L = work.l;
  const auto& H = work.h;
  float sum = left_edge * (H[k + 1] - z);
  for (int p = k + 1; p <= l; ++p) {
    const float previous = p == k + 1 ? z : H[p - 1];
    const float next = p == l ? z : H[p + 1];
    sum += L[p] * (next - previous);
  }
  sum += right_edge * (z - H[l]);
  return sum * 0.5f;
}

// Length of the ground line from the left edge through points k + 1..l to the
// right edge.
float StretchPerimeter(const WorkingSection& work, int k, int l, float left_edge,
                       float right_edge) {
  const float z = work.level;
  const auto& L = work.l;
  const auto& H = work.h;
  float sum = 0.0f;
  float last_l = left_edge;
  float last_h = z;
  for (int p = k + 1; p <= l; ++p) {
    const float dl = L[p] - last_l;
    const float dh = H[p] - last_h;
    sum += std::sqrt(dl * dl + dh * dh);
    last_l = L[p];
    last_h = H[p];
  }
  const float dl = right_edge - last_l;
  const float dh = z - last_h;
  sum += std::sqrt(dl * dl + dh * dh);
  return sum;
}

// Both of the above in one loop. The area's and the perimeter's sums are two
// separate chains of additions, each taken in the same order and with the same
// terms as above, so the results are the same to the bit; in one loop the
// processor works on the two chains side by side instead of one after the other.
void StretchAreaAndPerimeter(const WorkingSection& work, int k, int l, float left_edge,
                             float right_edge, float& area, float& perimeter) {
  const float z = work.level;
  const auto& L = work.l;
  const auto& H = work.h;
  float area_sum = left_edge * (H[k + 1] - z);
  float perimeter_sum = 0.0f;
  float last_l = left_edge;
  float last_h = z;
  for (int p = k + 1; p <= l; ++p) {
    const float previous = p == k + 1 ? z : H[p - 1];
    const float next = p == l ? z : H[p + 1];
    area_sum += L[p] * (next - previous);
    const float dl = L[p] - last_l;
    const float dh = H[p] - last_h;
    perimeter_sum += std::sqrt(dl * dl + dh * dh);
    last_l = L[p];
    last_h = H[p];
  }
  area_sum += right_edge * (z - H[l]);
  const float dl = right_edge - last_l;
  const float dh = z - last_h;
  perimeter_sum += std::sqrt(dl * dl + dh * dh);
  area = area_sum * 0.5f;
  perimeter = perimeter_sum;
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
  SetWorkingLevel(work, z);
}

void SetWorkingLevel(WorkingSection& work, float z) {
  work.level = z;
  // 5 m above the level, so the water always reaches the wall.
  if (work.left_wall >= 0) work.h[static_cast<size_t>(work.left_wall)] = z + 5.0f;
  if (work.right_wall >= 0) work.h[static_cast<size_t>(work.right_wall)] = z + 5.0f;
}

float FlowArea(const WorkingSection& work) {
  float area = 0.0f;
  ForEachWettedStretch(work, [&](int k, int l, float left_edge, float right_edge) {
    area += StretchArea(work, k, l, left_edge, right_edge);
  });
  return Round3(area);
}

float WettedPerimeter(const WorkingSection& work) {
  float perimeter = 0.0f;
  ForEachWettedStretch(work, [&](int k, int l, float left_edge, float right_edge) {
    perimeter += StretchPerimeter(work, k, l, left_edge, right_edge);
  });
  return Round3(perimeter);
}

void FlowAreaAndPerimeter(const WorkingSection& work, float& area, float& perimeter) {
  float a = 0.0f;
  float p = 0.0f;
  ForEachWettedStretch(work, [&](int k, int l, float left_edge, float right_edge) {
    float stretch_area = 0.0f;
    float stretch_perimeter = 0.0f;
    StretchAreaAndPerimeter(work, k, l, left_edge, right_edge, stretch_area, stretch_perimeter);
    a += stretch_area;
    p += stretch_perimeter;
  });
  area = Round3(a);
  perimeter = Round3(p);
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
