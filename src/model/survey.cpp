#include "model/survey.h"

#include <cstring>
#include <type_traits>

#include "base/platform.h"

namespace kawax {

namespace {

using BoundaryTable = std::array<std::array<double, kBoundaryParams>, kDivisionRows>;
constexpr BoundaryTable kUnsetBoundaries = [] {
  BoundaryTable table{};
  for (auto& row : table) row.fill(kUnset);
  return table;
}();

}  // namespace

void Section::ClearBoundaryParams() { boundary = kUnsetBoundaries; }

// The arrays are cleared in bulk (memset, memcpy) rather than element by element:
// every load clears the sections the last survey used.
void Section::Clear() {
  header = SectionHeader();
  structure_text.clear();
  l_scale = 1.0f;
  l_offset = 0.0f;
  // Every point back to SurveyPoint{}: all its bytes zero.
  static_assert(std::is_trivially_copyable_v<SurveyPoint>);
  std::memset(static_cast<void*>(points.data()), 0, sizeof points);
  division.fill(0);
  ClearBoundaryParams();
}

void* SurveyData::operator new(size_t size) {
  void* data = ::operator new(size);
  platform::AdviseLargePages(data, size);
  return data;
}

void SurveyData::operator delete(void* data) { ::operator delete(data); }

// Default-initialised: every member has its initialiser, so the megabytes are not
// zeroed once more before the sections' own initialisers run.
std::unique_ptr<Survey> MakeSurvey() { return std::unique_ptr<Survey>(new Survey); }

bool SurveyData::HasExtraFields() const {
  for (int s = 1; s <= section_count && s < kSurveySlots; ++s) {
    if (!extra(s).Empty()) return true;
  }
  return false;
}

void Survey::Clear() {
  for (size_t s = 0; s < used_.size(); ++s) {
    if (!used_[s]) continue;
    sections[s].Clear();
    extras[s].Clear();
    used_[s] = false;
  }
  section_count = 0;
  load_error = false;
}

void Survey::FinishLoad(int sections_read) {
  section_count = sections_read;
  load_error = HasKpOrderError(*this);
}

bool HasKpOrderError(const Survey& survey) {
  for (int j = 2; j <= survey.section_count; ++j) {
    if (survey.section(j - 1).header.kp > survey.section(j).header.kp) return true;
  }
  return false;
}

}  // namespace kawax
