#pragma once
// 入力データダンプ: the thirteen header values of every survey slot and every
// overlay slot, so that a user can find where a file was read wrongly.
#include <string>

#include "model/survey.h"

namespace kawax {

std::string InputDataDump(const Survey& survey);

}  // namespace kawax
