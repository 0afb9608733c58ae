#include "model/survey.h"

#include "base/platform.h"

namespace kawax {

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
  // A used slot becomes a copy of an empty section: copied in bulk, where
  // Section::Clear fills a thousand points one by one (dear in instrumented builds,
  // and every load clears every slot the last survey used).
  static const Section empty;
  for (size_t s = 0; s < used_.size(); ++s) {
    if (!used_[s]) continue;
    sections[s] = empty;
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
