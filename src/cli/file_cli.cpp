// Batch commands of the file menu: dump, analyse, save, the exchange files, and
// reading the survey.
#include "cli/command_table.h"
#include "formats/db_file.h"
#include "base/file_bytes.h"
#include "commands/file_commands.h"
#include "formats/input_dump.h"
#include "formats/longitudinal_file.h"
#include "formats/native_file.h"
#include "base/printf.h"
#include "formats/supplementary.h"

namespace kawax::cli {

int LoadSurvey(Context& context) {
  std::string message;
  if (context.args.db) {
    // The import of "DB様式ファイル開く": section 1 current and analysed, save and
    // undo disabled as in the desktop program.
    if (!LoadDbFile(context.args.survey_path, context.document, message)) {
      context.ui.ShowMessage(message);
      return kFileError;
    }
    FinishDbImport(context.document, context.view, context.ui);
    return kOk;
  }
  std::string notes;
  if (!LoadNativeFile(context.args.survey_path, context.document, message, &notes)) {
    context.ui.ShowMessage(message);
    return kFileError;
  }
  // On standard error; the run goes on and its exit status stays.
  if (!notes.empty()) context.ui.ShowMessage(notes);
  context.view.flags.OnNativeLoad();
  context.view.current.section = context.document.survey().section_count > 0 ? 1 : 0;
  AnalyseCurrentSection(context.document, context.view, context.ui);
  return kOk;
}

int NotAvailable(Context& context) {
  context.ui.ShowMessage("kawax-cli: '" + context.args.command + "' is not available yet");
  return kUsageError;
}

int RunAnalyse(Context& context) {
  Survey& survey = context.document.survey();
  const int s = SectionOption(context.args, survey);
  context.view.current.section = s;
  AnalyseCurrentSection(context.document, context.view, context.ui);
  const SectionAnalysis& a = context.view.analysis;
  const Section& section = survey.section(s);

  std::string out;
  AppendFormat(out, "deepest: %d\r\n", a.deepest);
  AppendFormat(out, "left_inland_count: %d\r\n", a.left_inland_count);
  AppendFormat(out, "left_inland_first: %d\r\n", a.left_inland_first);
  AppendFormat(out, "left_inland_second: %d\r\n", a.left_inland_second);
  AppendFormat(out, "right_inland_count: %d\r\n", a.right_inland_count);
  AppendFormat(out, "right_inland_first: %d\r\n", a.right_inland_first);
  AppendFormat(out, "right_inland_second: %d\r\n", a.right_inland_second);
  AppendFormat(out, "left_inland_value: %.3f\r\n", LeftInlandValue(section, a));
  AppendFormat(out, "right_inland_value: %.3f\r\n", RightInlandValue(section, a));
  out += "legend_flags: ";
  for (auto f : a.legend_flags) out += f ? '1' : '0';
  out += "\r\nheader_flags: ";
  for (auto f : a.header_flags) out += f ? '1' : '0';
  out += "\r\ndivisions: ";
  for (int row = 0; row <= kRightTreeLimitRow; ++row) {
    if (row > 0) out += ',';
    AppendFormat(out, "%d", section.division[static_cast<size_t>(row)]);
  }
  out += "\r\n";
  return WriteResultText(context, out);
}

int RunSave(Context& context) {
  ByteBuffer bytes;
  WriteNativeSurvey(context.document.survey(), bytes);
  return WriteOutput(context, context.args.Value("-o"), bytes.view());
}

int RunExportDb(Context& context) {
  // The legend-50 setting runs first and is kept, as after OK in its result window.
  context.ui.accept_results = true;
  SetLegend50BeforeDbExport(context.document, context.view, context.ui);
  return RunExport(context, *FindExportFormat("db"));
}

}  // namespace kawax::cli
