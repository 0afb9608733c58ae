#pragma once
// The desktop program's dialogs answered from a batch command's options: each
// record filled as the user would type it, for the command to check as it checks
// typing. An option the batch tool itself cannot take (an unknown choice, a
// malformed pair) is a UsageError.
#include "cli/cli_context.h"
#include "session/dialog_texts.h"
#include "session/request_form.h"

namespace kawax::cli {

UniformFlowTexts UniformFlowAnswer(const Args& args);
FlowConditionTexts FlowConditionAnswer(const Args& args);
SurveyComparisonTexts SurveyComparisonAnswer(const Args& args);
CapacityTexts CapacityAnswer(const Args& args);
CalibrationTexts CalibrationAnswer(const Args& args);
FileNamePatternTexts FileNamePatternAnswer(const Args& args);
// A form's fields from the options of the same names: a flag is "1" when given,
// any other field the option's last value; a field without its option keeps its
// default.
void FillFormAnswer(const Args& args, RequestForm& form);

}  // namespace kawax::cli
