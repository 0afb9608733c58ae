#include "session/boundary_input.h"

#include <utility>

#include "session/field_texts.h"
#include "session/point_editing.h"
#include "session/user_interface.h"
#include "session/view_state.h"
#include "base/fast_number.h"
#include "base/typed_number.h"
#include "base/printf.h"
#include "model/document.h"
#include "model/legend.h"
#include "model/section_analysis.h"

namespace kawax {
namespace {

// The boundary fields of each parameter, in the order they are read: left and right
// side alternately, as the parameters are declared.
struct ParamField {
  BoundaryParam param;
  int field;  // the field's place among the ten parameter fields
};
constexpr ParamField kParamFields[] = {
    {kRoughnessLeft, 0},     {kRoughnessRight, 5},     {kTreeHeightLeft, 1}, {kTreeHeightRight, 6},
    {kTreeRoughnessLeft, 2}, {kTreeRoughnessRight, 7}, {kMixingFLeft, 3},    {kMixingFRight, 8},
    {kMixingFPrimeLeft, 4},  {kMixingFPrimeRight, 9},
};

// An empty field, or one of up to three blanks, leaves its parameter unset.
bool IsBlankField(const std::string& text) {
  return text.size() <= 3 && text.find_first_not_of(' ') == std::string::npos;
}

constexpr double kPlainRoughness = 0.03;
constexpr double kTreeRoughness = 0.05;
constexpr double kMixingFPrime = 0.17;
constexpr double kMixingFWide = 0.1;
constexpr double kMixingFNarrow = 0.03;
// A wooded sub-section wider than this many times the trees stand above the boundary
// point mixes strongly.
constexpr double kWideRatio = 34.5;

}  // namespace

void RenumberBoundaries(Section& section) {
  const int count = section.division[kDivisionCountRow];
  for (int j = 1; j <= count && j <= kMaxBoundaries; ++j) {
    const int k = section.division[static_cast<size_t>(j)];
    if (k >= 1 && k < kPointSlots) {
      section.point(k).legend = legend::kDivision + j;
    }
  }
}

bool AddBoundary(Section& section, int p, const ViewState& view, UserInterface& ui) {
  int& count = section.division[kDivisionCountRow];
  if (count >= kMaxBoundaries) {
    ui.ShowMessage("分割境界数が９ヶを超過しました。！");
    return false;
  }
  ++count;
  section.division[static_cast<size_t>(count)] = p;
  auto& row = section.boundary[static_cast<size_t>(count)];
  row.fill(kUnset);
  const float ground = section.point(p).h;
  for (const ParamField& f : kParamFields) {
    const std::string& text = view.form.Field(ControlAfter(Control::kFirstBoundaryParam, f.field));
    if (IsBlankField(text)) continue;
    double& value = row[static_cast<size_t>(f.param)];
    // A text that is not a number the program can hold leaves the parameter unset.
    double typed = 0;
    if (ReadTypedNumber(text, typed) == TypedNumber::kNumber) value = typed;
    const bool tree = f.param == kTreeHeightLeft || f.param == kTreeHeightRight;
    // Compared as the stored heights are held, so that the ground height typed as
    // the form shows it counts as equal.
    if (tree && !IsUnset(value) && static_cast<float>(value) < ground) {
      ui.ShowMessage("樹木高は地盤高よりも高い標高を設定してください。！");
      value = kUnset;
    }
  }
  // Keep the rows in point order.
  for (int j = count; j > 1; --j) {
    auto& d = section.division;
    if (d[static_cast<size_t>(j - 1)] <= d[static_cast<size_t>(j)]) break;
    std::swap(d[static_cast<size_t>(j - 1)], d[static_cast<size_t>(j)]);
    std::swap(section.boundary[static_cast<size_t>(j - 1)],
              section.boundary[static_cast<size_t>(j)]);
  }
  RenumberBoundaries(section);
  return true;
}

void RemoveBoundary(Section& section, int k) {
  int& count = section.division[kDivisionCountRow];
  if (k < 1 || k > count || count > kMaxBoundaries) return;
  for (int j = k; j < count; ++j) {
    section.division[static_cast<size_t>(j)] = section.division[static_cast<size_t>(j + 1)];
    section.boundary[static_cast<size_t>(j)] = section.boundary[static_cast<size_t>(j + 1)];
  }
  --count;
  RenumberBoundaries(section);
}

void SetBoundaryDefaults(Section& section, int b) {
  const int count = section.division[kDivisionCountRow];
  if (b < 1 || b > count || count > kMaxBoundaries) return;
  auto row = [&](int j) -> auto& { return section.boundary[static_cast<size_t>(j)]; };
  auto point = [&](int j) -> const SurveyPoint& {
    return section.point(section.division[static_cast<size_t>(j)]);
  };
  auto& params = row(b);
  const double tl = params[kTreeHeightLeft];
  const double tr = params[kTreeHeightRight];
  const bool left_trees = !IsUnset(tl);
  const bool right_trees = !IsUnset(tr);
  const bool left_neighbour_wooded = b > 1 && !IsUnset(row(b - 1)[kTreeHeightRight]);
  const bool right_neighbour_wooded = b < count && !IsUnset(row(b + 1)[kTreeHeightLeft]);
  const double ground = point(b).h;

  // Mixing coefficient from the width of a wooded sub-section over the height of its
  // trees above the boundary point. Trees no higher than the ground make the ratio
  // unbounded: the wide case.
  auto mixing = [&](double width, double tree) {
    const double above = tree - ground;
    if (above <= 0) return width > 0 ? kMixingFWide : kMixingFNarrow;
    return width / above > kWideRatio ? kMixingFWide : kMixingFNarrow;
  };
  auto f_from_left = [&] {
    if (b == 1) return kMixingFNarrow;
    return mixing(static_cast<double>(point(b).l) - static_cast<double>(point(b - 1).l), tl);
  };
  auto f_from_right = [&] {
    if (b == count) return kMixingFNarrow;
    return mixing(static_cast<double>(point(b + 1).l) - static_cast<double>(point(b).l), tr);
  };

  auto set_side = [&](BoundaryParam roughness, BoundaryParam above, bool wooded) {
    params[roughness] = wooded ? kUnset : kPlainRoughness;
    params[above] = wooded ? kTreeRoughness : kUnset;
  };
  // A side is wooded by its own trees, or else by those of the neighbouring boundary
  // across its sub-section.
  set_side(kRoughnessLeft, kTreeRoughnessLeft, left_trees || left_neighbour_wooded);
  set_side(kRoughnessRight, kTreeRoughnessRight, right_trees || right_neighbour_wooded);

  // f only on the side opposite the (taller) trees.
  params[kMixingFLeft] = kUnset;
  params[kMixingFRight] = kUnset;
  if (!left_trees && right_trees) {
    params[kMixingFLeft] = f_from_right();
  } else if (left_trees && !right_trees) {
    params[kMixingFRight] = f_from_left();
  } else if (left_trees && right_trees) {
    if (tl > tr) params[kMixingFRight] = f_from_left();
    if (tl < tr) params[kMixingFLeft] = f_from_right();
  }
  params[kMixingFPrimeLeft] = kMixingFPrime;
  params[kMixingFPrimeRight] = kMixingFPrime;
}

void BoundaryInputSupport(Document& document, ViewState& view, UserInterface& ui) {
  Survey& survey = document.survey();
  if (view.current.section < 1 || view.current.section > survey.section_count) return;
  Section& section = survey.section(view.current.section);
  if (view.current.point < 1 || view.current.point > section.header.point_count) return;
  if (const std::string bad = CheckPointFields(view, false); !bad.empty()) {
    ui.ShowMessage(bad);
    return;
  }
  SavePreEditCopy(document, view);
  ApplyPointFields(document, view, ui);
  AnalyseCurrentSection(document, view, ui);
  const int code = section.point(view.current.point).legend;
  if (legend::IsDivision(code)) SetBoundaryDefaults(section, code - legend::kDivision);
  document.modified = true;
  view.history.OfferRevert();
  ui.Redraw();
}

}  // namespace kawax
