#pragma once
// Synthetic surveys for the bundled sample, the tests and the benchmarks.
#include <string>

#include "model/survey.h"

namespace kawax::synthetic {

// A realistic survey of 31 sections, KP 0.000 to 6.000 every 0.2 km on a 1/1000
// bed slope: levees with shoulders and toes, stakes, water edges, the deepest bed,
// inland ground, division boundaries with tree parameters in a few sections, a
// structure text, and a few header heights left inconsistent for the check to find.
void MakeSampleSurvey(Survey& survey);

// The supplementary data file matching MakeSampleSurvey (cp932, CR LF).
std::string MakeSampleSupplementary(const Survey& survey);

// A survey at full capacity: `sections` sections of `points` points, each with a
// single deepest bed and `boundaries` division boundaries carrying parameters.
void MakeFullSurvey(Survey& survey, int sections = kMaxSections, int points = kMaxPoints,
                    int boundaries = 3);

}  // namespace kawax::synthetic
