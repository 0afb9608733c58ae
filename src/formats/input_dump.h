#pragma once
// 入力データダンプ: the thirteen header values of every survey slot and every
// overlay slot, so that a user can find where a file was read wrongly; then, for a
// survey from the offices' per-section files, their extra fields.
#include <span>
#include <string>

#include "model/survey.h"

namespace kawax {

// Lists slots 1..490 of `survey` and then the nine overlay sections, numbered
// 491..499 as the program has always numbered them.
std::string InputDataDump(const Survey& survey, std::span<const Section> overlays);

}  // namespace kawax
