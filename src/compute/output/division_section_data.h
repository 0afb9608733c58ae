#pragma once
// The ten parameters of every division boundary of every section, one line per
// boundary, as the quasi-two-dimensional flow reads them.
#include <string>

#include "model/survey.h"

namespace kawax {

// The result text (cp932, CR LF); an unset parameter prints as 0.000.
std::string DivisionSectionDataText(const Survey& survey);

}  // namespace kawax
