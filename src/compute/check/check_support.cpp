/*
 * Shifts a section's 1-based point array up or down by one while keeping the per-point values in
 * `extras` in step, and builds the numbered KP, L and H lines that the check lists print, using
 * fast number formatting instead of printf.
 */
#include "compute/check/check_support.h"

#include <algorithm>
#include <cassert>

#include "base/fast_number.h"
#include "base/printf.h"
#include "model/legend.h"
#include "model/section_analysis.h"
#include "model/survey.h"

namespace kawax {

void InsertPointCopy(Section& section, SectionExtras& extras, int x) {
  const int n = section.header.point_count;
  assert(n < kMaxPoints && x >= 1 && x <= n);
  auto& p = section.points;
  // Moves p[x..n] to p[x+1..n+1] while p[x] stays, so p[x] and p[x+1] are now equal; with n = 5
  // and x = 3, old points 3..5 land at 4..6.
  std::copy_backward(p.begin() + x, p.begin() + n + 1, p.begin() + n + 2);
  section.header.point_count = n + 1;
  extras.InsertPoint(x);
}

void DeletePoint(Section& section, SectionExtras& extras, int x) {
  const int n = section.header.point_count;
  assert(x >= 1 && x <= n);
  auto& p = section.points;
  // Moves p[x+1..n] down onto p[x..n-1]; p[n] keeps its old content beyond the new count.
  std::copy(p.begin() + x + 1, p.begin() + n + 1, p.begin() + x);
  section.header.point_count = n - 1;
  extras.DeletePoint(x);
}

// "%5i :　ＫＰ：%8.3f,　" without printf, which a check over a full survey would call
// for every finding.
void AppendNumberedKp(std::string& out, int number, float kp) {
  AppendInt(out, number, 5);
  out += " :　ＫＰ：";
  AppendFixed3(out, kp, 8);
  out += ",　";
}

void AppendLAndH(std::string& out, float l, float h) {
  out += "Ｌ：";
  AppendFixed3(out, l, 8);
  out += ",　Ｈ：";
  AppendFixed3(out, h, 8);
  out += "\r\n";
}

void AppendPointLine(std::string& out, int number, float kp, float l, float h) {
  AppendNumberedKp(out, number, kp);
  AppendLAndH(out, l, h);
}

}  // namespace kawax
