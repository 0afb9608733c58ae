#pragma once
// The discharge capacity evaluation (流下能力評価) as a menu command: the dialog's
// texts read into the request, the supplementary data read, the runs on all cores
// with the progress and its cancel button, and the result window with the table
// and its three charts (流下能力図, 水位縦断, H-Q of the section shown).
#include <optional>
#include <string>

#include "compute/capacity/capacity.h"
#include "session/dialog_texts.h"

namespace kawax {

class Document;
class UserInterface;
struct ViewState;

// The request of the dialog's texts, reading the start table and the design file
// it names; nullopt with `message` (cp932) naming the field or the file and line.
std::optional<CapacityRequest> ReadCapacityTexts(const CapacityTexts& texts, std::string& message);

// ツール → 流下能力評価
void DischargeCapacityCommand(Document& document, ViewState& view, UserInterface& ui);

}  // namespace kawax
