#pragma once
// The cross-section listing of every section in the layout of form 2-2: pages of
// forty rows by four column groups (point label, cumulative distance, ground
// height, remark), filled column by column.
#include <string>

#include "model/survey.h"

namespace kawax {

// The report text (cp932, CR LF).
std::string Form22ReportText(const Survey& survey);

}  // namespace kawax
