// Batch commands of the HEC-RAS geometry file: the survey written as a geometry
// file, and a geometry file's reach read as a survey.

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

// Reads the file of `option` with `read`; false with the message shown.
template <typename Read>
bool ReadOptionFile(Context& context, const char* option, Read read) {
  const std::string path = context.args.Value(option);
  std::string bytes, message;
  if (!ReadFileBytes(path, bytes, message)) {
    context.ui.ShowMessage(message);
    return false;
  }
  ReadError error;
  if (!read(bytes, error)) {
    context.ui.ShowMessage(DescribeReadError(path, error));
    return false;
  }
  return true;
}

// Standard output ("-") is never one of the inputs.
bool SameFile(const std::string& a, const std::string& b) {
  return a != "-" && b != "-" && IsSameFile(a, b);
}

}  // namespace

int RunExportHecRas(Context& context) {
  const Survey& survey = context.document.survey();
  // The desktop command's form, answered from the options.
  HecRasExportOptions options;
  RequestForm form = HecRasExportForm();
  FillFormAnswer(context.args, form);
  std::string refused;
  if (!ReadHecRasExportForm(form, options, refused)) {
    context.ui.ShowMessage(refused);
    return kUsageError;
  }
  SupplementaryData supplementary;
  if (context.args.Has("--supp")) {
    if (!ReadOptionFile(context, "--supp", [&](const std::string& bytes, ReadError& error) {
          return ReadSupplementaryData(bytes, survey, supplementary, error);
        })) {
      return kFileError;
    }
    options.supplementary = &supplementary;
  }
  StakeFile stakes;
  if (context.args.Has("--stakes")) {
    if (!ReadOptionFile(context, "--stakes", [&](const std::string& bytes, ReadError& error) {
          return ReadStakeFile(bytes, stakes, error);
        })) {
      return kFileError;
    }
    options.stakes = &stakes;
  }
  const HecRasExport result = WriteHecRasGeometry(survey, options);
  const std::string out = context.args.Value("-o");
  if (!result.error.empty()) {
    context.ui.ShowMessage(Utf8ToCp932(out) + ": " + result.error + "何も書きませんでした。");
    return kFileError;
  }
  for (const std::string& warning : result.warnings) context.ui.ShowMessage(warning);
  if (!result.reduced.empty()) {
    context.ui.ShowMessage(
        Format("HEC-RAS の %d 点の上限を超える断面の測点を減らしました：", kHecRasMaxPoints) +
        CrLfToLf(result.ReductionText()));
  }
  return WriteOutput(context, out, result.bytes);
}

int RunImportHecRas(Context& context) {
  const std::string& path = context.args.survey_path;
  // The desktop command's form, answered from the options.
  RequestForm form = HecRasImportForm();
  FillFormAnswer(context.args, form);
  std::string refused;
  const std::optional<HecRasImportOptions> read_as = ReadHecRasImportForm(form, refused);
  if (!read_as) {
    context.ui.ShowMessage(refused);
    return kUsageError;
  }
  const HecRasImportOptions& options = *read_as;

  std::vector<std::string> outputs = {context.args.Value("-o")};
  for (const char* option : {"--supp-out", "--stakes-out"}) {
    if (context.args.Has(option)) outputs.push_back(context.args.Value(option));
  }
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

  const std::string native = WriteNativeSurvey(survey);
  const std::string supp =
      WriteSupplementaryRoughness(survey, result.roughness, "HEC-RAS," + result.reach);
  const std::string stakes = WriteStakeFile(result.stakes);
  std::vector<OutputFile> files = {{context.args.Value("-o"), native}};
  if (context.args.Has("--supp-out")) files.push_back({context.args.Value("--supp-out"), supp});
  if (context.args.Has("--stakes-out")) {
    if (result.stakes.stakes.empty()) {
      context.ui.ShowMessage(
          "切断線（XS GIS Cut Line）のある断面がないため、"
          "距離標の座標は空です。");
    }
    files.push_back({context.args.Value("--stakes-out"), stakes});
  }
  if (!WriteOutputFiles(files, message)) {
    context.ui.ShowMessage(message);
    return kFileError;
  }
  return kOk;
}

}  // namespace kawax::cli
