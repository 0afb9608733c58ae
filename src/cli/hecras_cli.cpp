// The batch command that reads a HEC-RAS geometry file's reach as a survey and
// writes it, with its roughness and cut lines, all or none.

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/folder.h"
#include "base/printf.h"
#include "cli/command_table.h"
#include "cli/dialog_answers.h"
#include "commands/file_commands.h"
#include "formats/hecras_geometry.h"
#include "formats/native_file.h"
#include "formats/stake_file.h"
#include "formats/supplementary.h"

namespace kawax::cli {
namespace {

// Standard output ("-") is never one of the inputs.
bool SameFile(const std::string& a, const std::string& b) {
  // Two paths count as one file only when neither is "-" and the file system says they match.
  return a != "-" && b != "-" && IsSameFile(a, b);
}

}  // namespace

// Works in this order: the form is checked, then the output names, then the geometry is read, then
// every file is written. A refused option or a clashing name therefore stops the run before
// anything is read or written.
int RunImportHecRas(Context& context) {
  const std::string& path = context.args.survey_path;
  // The desktop command's form, answered from the options.
  RequestForm form = HecRasImportForm();
  FillFormAnswer(context.args, form);
  std::string refused;
  // A form the desktop checks refuse ends the run with kUsageError and the form's own message.
  const std::optional<HecRasImportOptions> read_as = ReadHecRasImportForm(form, refused);
  if (!read_as) {
    context.ui.ShowMessage(refused);
    return kUsageError;
  }
  const HecRasImportOptions& options = *read_as;

  // -o always comes first; --supp-out and --stakes-out are added only when given.
  std::vector<std::string> outputs = {context.args.Value("-o")};
  for (const char* option : {"--supp-out", "--stakes-out"}) {
    if (context.args.Has(option)) outputs.push_back(context.args.Value(option));
  }
  // Each output is checked against the geometry file and against the earlier outputs. For example,
  // -o a.dat --supp-out a.dat is refused as "two outputs name a.dat".
  for (size_t i = 0; i < outputs.size(); ++i) {
    if (SameFile(outputs[i], path)) {
      context.ui.ShowMessage(Utf8ToCp932(outputs[i]) +
                             ": 読み込むジオメトリファイルには書き込めません。");
      return kFileError;
    }
    for (size_t j = 0; j < i; ++j) {
      if (outputs[i] == outputs[j]) throw UsageError{"two outputs name " + outputs[i]};
    }
  }

  std::string bytes, message;
  if (!ReadFileBytes(path, bytes, message)) {
    context.ui.ShowMessage(message);
    return kFileError;
  }
  Survey& survey = context.document.scratch();
  HecRasImport result;
  ReadError error;
  if (!ReadHecRasGeometry(bytes, options, survey, result, error)) {
    context.ui.ShowMessage(DescribeReadError(path, error));
    return kFileError;
  }
  for (const std::string& warning : result.warnings) context.ui.ShowMessage(warning);

  // All three texts are built whatever options are given; only those whose option is present are
  // written.
  const std::string native = WriteNativeSurvey(survey);
  const std::string supp =
      WriteSupplementaryRoughness(survey, result.roughness, "HEC-RAS," + result.reach);
  const std::string stakes = WriteStakeFile(result.stakes);
  std::vector<OutputFile> files = {{context.args.Value("-o"), native}};
  if (context.args.Has("--supp-out")) files.push_back({context.args.Value("--supp-out"), supp});
  if (context.args.Has("--stakes-out")) {
    // A reach without cut lines still writes the stake file, with no stakes in it; the message
    // only explains why it is empty.
    if (result.stakes.stakes.empty()) {
      context.ui.ShowMessage(
          "切断線（XS GIS Cut Line）のある断面がないため、"
          "距離標の座標は空です。");
    }
    files.push_back({context.args.Value("--stakes-out"), stakes});
  }
  // WriteOutputFiles writes every file or none, so a failure leaves no partial set behind.
  if (!WriteOutputFiles(files, message)) {
    context.ui.ShowMessage(message);
    return kFileError;
  }
  return kOk;
}

}  // namespace kawax::cli
