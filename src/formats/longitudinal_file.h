#pragma once
// The longitudinal result file (縦断成果ファイル): one comma-separated line per
// section with what a longitudinal profile of the river needs: KP, flow-centre
// distance, stake heights, levee-shoulder heights, deepest bed, the average bed
// height between the water-edge stakes and the survey date. No title line.
#include <string>

#include "model/survey.h"

namespace kawax {

// The line of one section, CR LF included; values that cannot be determined are 0
// and, like every zero, written as eight blanks.
std::string LongitudinalLine(const Section& section);

// The bytes of the file for sections 1..section count.
std::string WriteLongitudinalFile(const Survey& survey);

// Writes the file safely; on failure `message` says why.
bool SaveLongitudinalFile(const std::string& path, const Survey& survey, std::string& message);

}  // namespace kawax
