#pragma once
// 入力データダンプ: the thirteen header values of every survey slot and every
// overlay slot, so that a user can find where a file was read wrongly; then, for a
// survey from the offices' per-section files, their extra fields.
#include <string>

#include "model/survey.h"

namespace kawax {

std::string InputDataDump(const Survey& survey);

}  // namespace kawax
