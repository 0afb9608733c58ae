#pragma once
// What the capacity evaluation reads besides the survey: the set of discharges
// ("from:to:step" or a list), the start table of (discharge, level) pairs and the
// design discharge per KP range. Each reader gives the values or a message (cp932)
// that names what is wrong, with the line of a file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/capacity/capacity.h"

namespace kawax {

// The most runs one evaluation makes.
inline constexpr size_t kMostCapacityRuns = 1000;

// "A:B:S": A, A + S, ... up to B (B included when the steps reach it within a
// thousandth of a step). Refused: not three numbers, S of 0 or less, B below A, a
// discharge that no flow computation takes, more than kMostCapacityRuns runs.
std::optional<std::vector<double>> ParseDischargeRange(std::string_view text, std::string& message);

// "Q1,Q2,...": sorted ascending, repeats dropped.
std::optional<std::vector<double>> ParseDischargeList(std::string_view text, std::string& message);

// A start table: lines "discharge,level" (a first line that is not two numbers is
// a heading); at least two lines, discharges strictly ascending. `name` (cp932)
// names the file in the messages.
std::optional<std::vector<StartLevelPoint>> ReadStartTable(std::string_view bytes,
                                                           const std::string& name,
                                                           std::string& message);

// A design discharge file: lines "from KP,to KP,discharge" (a first line that is not
// three numbers is a heading); from KP at most to KP, discharges valid, and no two
// ranges overlapping (meeting at one KP is allowed).
std::optional<std::vector<DesignRange>> ReadDesignRanges(std::string_view bytes,
                                                         const std::string& name,
                                                         std::string& message);

}  // namespace kawax
