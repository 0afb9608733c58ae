#pragma once
// The discharge capacity evaluation (流下能力評価) as a command: the dialog's texts
// read into the request, the files they name read, the runs on all cores with the
// progress and its cancel button, and the result: the deficient sections as the
// note, the table, and the charts 流下能力図, 水位縦断 and one H-Q per section asked.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_result.h"
#include "compute/capacity/capacity.h"
#include "formats/supplementary.h"
#include "session/dialog_texts.h"

namespace kawax {

class Document;
class UserInterface;
struct ViewState;

// A section whose H-Q is drawn: the KP as typed (the batch tool's --hq KP=FILE
// finds its chart by it) and as read.
struct RatingSection {
  std::string typed;
  double kp = 0;
};

struct CapacityCommandRequest {
  CapacityRequest evaluation;
  std::vector<RatingSection> ratings;  // none: the section shown
  // Read from the files the texts name (ReadCapacityFiles).
  std::unique_ptr<SupplementaryData> supplementary = std::make_unique<SupplementaryData>();
};

// The request of the dialog's texts, without the files they name; nullopt with
// `message` (cp932) naming the field.
std::optional<CapacityCommandRequest> ReadCapacityTexts(const CapacityTexts& texts,
                                                        std::string& message);

// Reads the files the texts name into `request`: the start table, the design
// discharges by KP range and the supplementary data. False with `message` naming
// the file (and line).
bool ReadCapacityFiles(const CapacityTexts& texts, const Survey& survey,
                       CapacityCommandRequest& request, std::string& message);

struct CapacityCommandResult {
  CommandResult shown;
  bool cancelled = false;  // stopped from the progress: nothing to show
  std::optional<CapacityOutcome> outcome;
};

// The runs and what the result window shows. `shown_kp` is the section on screen,
// marked on the charts and drawn as H-Q when the request names no section.
CapacityCommandResult RunDischargeCapacity(const Survey& survey, const std::string& survey_path,
                                           const CapacityCommandRequest& request,
                                           std::optional<double> shown_kp,
                                           ProgressReporter* progress);

// ツール → 流下能力評価
void DischargeCapacityCommand(Document& document, ViewState& view, UserInterface& ui);

}  // namespace kawax
