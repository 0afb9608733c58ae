#pragma once
// The shape every command takes: a typed request, filled from the command's dialog
// (or form) by the desktop program, from the options by the batch tool and directly
// by the tests; a run on the survey that returns a result record; and the result
// window that shows it. The typed results of the computations (rows as numbers)
// stay with the command's own result record, beside this common part.
#include <optional>
#include <string>
#include <vector>

#include "compute/output/chart.h"
#include "session/user_interface.h"

namespace kawax {

struct NamedChart {
  std::string label;   // the result window's button (cp932)
  std::string option;  // the batch tool's option that writes it ("--chart")
  chart::Chart chart;
  // Of a chart drawn once per value of its option ("--hq KP=FILE"): the text before
  // '=' that picks this chart; empty for an option that names its file alone.
  std::string key;
};

// A file the command made besides its table (a calibration's supplementary data
// with the calibrated n): the result window saves it from a button, the batch tool
// writes it to its option's file with the table and the charts.
struct NamedFile {
  std::string label;   // the button (cp932)
  std::string option;  // "--write-supp"
  FileDialogRequest dialog;
  std::string bytes;
};

struct CommandResult {
  std::string failure;  // cp932: why the command produced nothing; empty when it ran
  std::string note;     // cp932: shown above the text, or on standard error
  std::string text;     // cp932: the table
  std::vector<NamedChart> charts;
  std::vector<NamedFile> files;
  // The files the command read: a file of `files` is not saved onto one of them.
  std::vector<std::string> inputs;

  bool ok() const { return failure.empty(); }
};

// Shows the failure as a message, or the result window with its chart buttons.
// Returns what the result window returns (false after a failure).
bool ShowCommandResult(UserInterface& ui, CommandResult result);

// Shows `texts` (a dialog record or a form) until `read` takes them: `read(texts,
// message)` gives the typed request, or nullopt with the message for the user, who
// gets the dialog again with the texts as typed. nullopt when the user cancels.
template <typename Texts, typename Read>
auto AskRequest(UserInterface& ui, Texts& texts, Read read)
    -> decltype(read(texts, std::declval<std::string&>())) {
  for (;;) {
    if (!Ask(ui, texts)) return std::nullopt;
    std::string message;
    if (auto request = read(texts, message)) return request;
    ui.ShowMessage(message);
  }
}

}  // namespace kawax
