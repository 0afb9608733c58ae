#include "compute/check/check_support.h"

#include <algorithm>
#include <cassert>

#include "base/printf.h"
#include "model/legend.h"
#include "model/section_analysis.h"
#include "model/survey.h"

namespace kawax {

void InsertPointCopy(Section& section, SectionExtras& extras, int x) {
  const int n = section.header.point_count;
  assert(n < kMaxPoints && x >= 1 && x <= n);
  auto& p = section.points;
  std::copy_backward(p.begin() + x, p.begin() + n + 1, p.begin() + n + 2);
  section.header.point_count = n + 1;
  extras.InsertPoint(x);
}

void DeletePoint(Section& section, SectionExtras& extras, int x) {
  const int n = section.header.point_count;
  assert(x >= 1 && x <= n);
  auto& p = section.points;
  std::copy(p.begin() + x + 1, p.begin() + n + 1, p.begin() + x);
  section.header.point_count = n - 1;
  extras.DeletePoint(x);
}

void AppendNumberedKp(std::string& out, int number, float kp) {
  AppendFormat(out, "%5i :　ＫＰ：%8.3f,　", number, kp);
}

void AppendPointLine(std::string& out, int number, float kp, float l, float h) {
  AppendNumberedKp(out, number, kp);
  AppendFormat(out, "Ｌ：%8.3f,　Ｈ：%8.3f\r\n", l, h);
}

}  // namespace kawax
