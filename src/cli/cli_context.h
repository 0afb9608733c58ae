#pragma once
// What a batch command works with: its parsed arguments, the document, the view
// state and the user interface that answers from the arguments.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_bytes.h"
#include "cli/cli_user_interface.h"
#include "session/view_state.h"
#include "model/document.h"

namespace kawax::cli {

// Exit statuses of the batch tool.
inline constexpr int kOk = 0;
inline constexpr int kFileError = 1;
inline constexpr int kUsageError = 2;

struct Args {
  std::string command;
  std::string survey_path;
  bool db = false;                                          // read the survey as a DB format file
  std::map<std::string, std::vector<std::string>> options;  // "--name" -> values

  bool Has(const std::string& name) const { return options.count(name) != 0; }
  // The last value of an option; empty when absent.
  std::string Value(const std::string& name) const;
  const std::vector<std::string>& Values(const std::string& name) const;
};

// Raised for a malformed or missing option; main turns it into exit status 2.
struct UsageError {
  std::string message;  // cp932, as every text of the batch tool
};

// A command-line argument (UTF-8, as the shell gives it) as a text to put into a
// message (cp932). Every message is converted to UTF-8 once, when it is printed.
std::string ArgumentText(const std::string& argument);

// Option values as numbers in the C locale; a value that is not entirely a number
// is a usage error.
double NumberOption(const Args& args, const std::string& name);
double NumberOption(const Args& args, const std::string& name, double fallback);
int IntOption(const Args& args, const std::string& name);
// `--section N` counted from 1; must name a section of the survey.
int SectionOption(const Args& args, const Survey& survey);
// `--size WxH` in pixels (1 to 20000 each); leaves width and height when absent.
void SizeOption(const Args& args, int& width, int& height);

struct Context {
  Args args;
  Document document;
  ViewState view;
  CliUserInterface ui;
};

// Writes `bytes` to `path` ("-" for standard output) and reports a failure.
// Returns the exit status.
int WriteOutput(Context& context, const std::string& path, std::string_view bytes);

// Writes a result text: to -o as cp932 bytes (standard output for "-o -"), else to standard output as UTF-8 with
// LF line ends. Returns the exit status.
int WriteResultText(Context& context, const std::string& text);

// The same together with further outputs: all are written or none
// (WriteOutputFiles). Returns the exit status.
int WriteResultTextAndFiles(Context& context, const std::string& text,
                            const std::vector<OutputFile>& files);

}  // namespace kawax::cli
