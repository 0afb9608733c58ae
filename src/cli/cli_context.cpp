/*
 * Turns option values into numbers, sizes and section numbers, and writes result texts and files
 * for the batch commands. Each parser throws UsageError with a cp932 message that quotes the
 * argument it refused. Each writer reports a failure through the context's user interface and
 * returns kFileError, or kOk on success. A result text stays cp932 when -o is given, and is
 * converted to UTF-8 with LF line ends when it goes to standard output.
 */
#include "cli/cli_context.h"

#include <cstdio>

#include "base/cp932.h"
#include "base/fast_number.h"
#include "base/file_bytes.h"
#include "base/printf.h"

namespace kawax::cli {

// An absent option and an option with no values both read as empty text; an option given twice
// yields its last value.
std::string Args::Value(const std::string& name) const {
  auto it = options.find(name);
  if (it == options.end() || it->second.empty()) return {};
  return it->second.back();
}

const std::vector<std::string>& Args::Values(const std::string& name) const {
  // The function-local empty vector lets an absent option return a reference that outlives the
  // call.
  static const std::vector<std::string> none;
  auto it = options.find(name);
  return it == options.end() ? none : it->second;
}

namespace {

// A number the program can hold, and nothing after it.
bool ParseNumber(const std::string& text, double& value) {
  // %n records how many characters the number used: for "3.5m" it stops at 3, short of the text's
  // 4, so the value is refused; -1 can never equal a size.
  int consumed = -1;
  if (Scan(text, "%lf%n", &value, &consumed) != 1) return false;
  return consumed == static_cast<int>(text.size()) && IsRepresentable(value);
}

}  // namespace

std::string ArgumentText(const std::string& argument) { return Utf8ToCp932(argument); }

double NumberOption(const Args& args, const std::string& name) {
  double value = 0;
  if (!ParseNumber(args.Value(name), value)) {
    throw UsageError{"option '" + name + "' needs a number within ±1000000, not '" +
                     ArgumentText(args.Value(name)) + "'"};
  }
  return value;
}

double NumberOption(const Args& args, const std::string& name, double fallback) {
  return args.Has(name) ? NumberOption(args, name) : fallback;
}

int IntOption(const Args& args, const std::string& name) {
  const double v = NumberOption(args, name);
  // The round trip through int rejects fractions: 2.5 becomes 2 and differs, while 3.0 passes as
  // 3.
  if (v != static_cast<double>(static_cast<int>(v))) {
    throw UsageError{"option '" + name + "' needs a whole number"};
  }
  return static_cast<int>(v);
}

int SectionOption(const Args& args, const Survey& survey) {
  // The section number is returned as the user counts it, from 1, not as an index from 0.
  const int s = IntOption(args, "--section");
  if (s < 1 || s > survey.section_count) {
    throw UsageError{
        Format("--section %d is not a section of the survey (1 to %d)", s, survey.section_count)};
  }
  return s;
}

int WriteOutput(Context& context, const std::string& path, std::string_view bytes) {
  std::string error;
  if (!WriteOutputFile(path, bytes, error)) {
    context.ui.ShowMessage(error);
    return kFileError;
  }
  return kOk;
}

void SizeOption(const Args& args, int& width, int& height) {
  if (!args.Has("--size")) return;
  const std::string text = args.Value("--size");
  int consumed = -1;
  // "800x600" scans two values and uses all 7 characters; "800x600px" stops at 7 of 9 and is
  // refused, as are sizes below 1 or above 20000.
  if (Scan(text, "%dx%d%n", &width, &height, &consumed) != 2 ||
      consumed != static_cast<int>(text.size()) || width < 1 || height < 1 || width > 20000 ||
      height > 20000) {
    throw UsageError{"option '--size' needs WxH in pixels, not '" + ArgumentText(text) + "'"};
  }
}

int WriteResultText(Context& context, const std::string& text) {
  const std::string out = context.args.Value("-o");
  // "-o -" is non-empty, so standard output then gets the cp932 bytes unconverted.
  if (!out.empty()) return WriteOutput(context, out, text);
  return WriteOutput(context, "-", CrLfToLf(Cp932ToUtf8(text)));
}

int WriteResultTextAndFiles(Context& context, const std::string& text,
                            const std::vector<OutputFile>& files) {
  const std::string out = context.args.Value("-o");
  const std::string result = out.empty() ? CrLfToLf(Cp932ToUtf8(text)) : text;
  // The result text heads the list, so it is written in the same all-or-none WriteOutputFiles call
  // as the other files.
  std::vector<OutputFile> all{{out.empty() ? "-" : out, result}};
  all.insert(all.end(), files.begin(), files.end());
  std::string error;
  if (!WriteOutputFiles(all, error)) {
    context.ui.ShowMessage(error);
    return kFileError;
  }
  return kOk;
}

}  // namespace kawax::cli
