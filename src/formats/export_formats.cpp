/*
 * Wraps each writer in a small adapter so that all of them return a WrittenFile. It also keeps
 * every format in one static table, in the order the file dialogs list them, which callers search
 * by id.
 */
#include "formats/export_formats.h"

#include "formats/db_file.h"
#include "formats/longitudinal_file.h"
#include "formats/native_file.h"
#include "formats/riv_file.h"

namespace kawax {
namespace {

WrittenFile WriteNative(const Survey& survey, const ExportInputs&) {
  return {WriteNativeSurvey(survey), {}, {}};
}

WrittenFile WriteDb(const Survey& survey, const ExportInputs& inputs) {
  WrittenFile file;
  // A failed DB write may leave some bytes behind, so clearing them keeps the rule that a file
  // with an error has no bytes. The supplementary data is here because the DB row sets
  // needs_supplementary.
  if (!WriteDbSurvey(survey, *inputs.supplementary, file.bytes, file.error)) file.bytes.clear();
  return file;
}

WrittenFile WriteLongitudinal(const Survey& survey, const ExportInputs&) {
  return {WriteLongitudinalFile(survey), {}, {}};
}

WrittenFile WriteRiv(const Survey& survey, const ExportInputs& inputs) {
  WrittenFile file;
  // The stakes are here because the riv row sets needs_stakes. What the file cannot carry goes to
  // warnings, and the error stays empty.
  file.bytes = WriteRivFile(survey, *inputs.stakes, file.warnings);
  return file;
}

constexpr const char* kEveryFile = "全て(*.*)|*.*||";

}  // namespace

std::string ExportFormat::Filter() const {
  if (dialog_filter) return dialog_filter;
  // Example: "測量データ" and "csv" give "測量データ(*.csv)|*.csv|全て(*.*)|*.*||".
  const std::string pattern = std::string("*.") + extension;
  return std::string(description) + "(" + pattern + ")|" + pattern + "|全て(*.*)|*.*||";
}

const std::vector<ExportFormat>& ExportFormats() {
  // clang-format off
  static const std::vector<ExportFormat> formats = {
      {"native", "測量データ", "csv", false, false, WriteNative, nullptr},
      // The DB and longitudinal files have always been saved through "全て".
      {"db", "ＤＢ様式", "csv", true, false, WriteDb, kEveryFile},
      {"longitudinal", "縦断成果", "csv", false, false, WriteLongitudinal, kEveryFile},
      {"riv", "iRIC 河川測量データ", "riv", false, true, WriteRiv, nullptr},
  };
  // clang-format on
  return formats;
}

// A linear search of the table that compares the whole id.
const ExportFormat* FindExportFormat(std::string_view id) {
  for (const ExportFormat& format : ExportFormats()) {
    if (id == format.id) return &format;
  }
  return nullptr;
}

}  // namespace kawax
