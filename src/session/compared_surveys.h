#pragma once
// The surveys of other years of the last comparison (経年比較), kept so that the
// plot draws their sections of the current KP over the open one, with the fill and
// cut between the open section and the first of them shaded. Their heights carry
// the corrections the comparison applied.
#include <memory>
#include <string>
#include <vector>

#include "model/survey.h"

namespace kawax {

struct ComparedSurveys {
  std::vector<std::shared_ptr<const Survey>> surveys;
  std::vector<std::string> names;  // cp932, as the table names them
};

}  // namespace kawax
