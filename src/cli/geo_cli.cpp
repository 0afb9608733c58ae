// Batch commands that hand the survey on: to a GIS (GeoJSON, GeoPackage) and to
// iRIC (.riv), both placed by the distance-stake coordinates.
#include <cstdio>
#include <memory>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/printf.h"
#include "cli/command_table.h"
#include "commands/supplementary_dialog.h"
#include "formats/export_formats.h"
#include "formats/stake_file.h"
#include "gis/geo_export.h"

namespace kawax::cli {
namespace {

// Shows each warning as its own message on standard error; the callers call it only after the
// output has been built, so warnings never come before a failure message.
void ShowWarnings(Context& context, const std::vector<std::string>& warnings) {
  for (const std::string& w : warnings) context.ui.ShowMessage(w);
}

}  // namespace

// Fails at three points, each with its message shown: the file cannot be read, its text cannot be
// parsed (the message names the file and the line), or no section could be placed. The caller then
// returns kFileError.
bool LoadStakes(Context& context, StakeFile& stakes) {
  const std::string path = context.args.Value("--stakes");
  std::string bytes, message;
  if (!ReadFileBytes(path, bytes, message)) {
    context.ui.ShowMessage(message);
    return false;
  }
  ReadError error;
  if (!ReadStakeFile(bytes, stakes, error)) {
    context.ui.ShowMessage(DescribeReadError(path, error));
    return false;
  }
  // Stakes of another river, or KPs written differently: nothing could be placed,
  // and an empty map is no result.
  std::vector<std::string> ignored;
  // Only whether any section was placed counts here; the list of stakes that matched nothing is
  // dropped.
  if (PlaceSections(context.document.survey(), stakes, ignored).empty()) {
    context.ui.ShowMessage(
        Utf8ToCp932(path) +
        ": 測量のどの断面の距離標とも一致する座標がありません。何も出力しません。");
    return false;
  }
  return true;
}

int WriteOutputBytes(Context& context, const std::string& bytes) {
  return WriteOutput(context, context.args.Value("-o"), bytes);
}

// The zone comes from the stake file's EPSG line unless --epsg gives one. For example, a file
// stating 6677 accepts --epsg 6677 and refuses --epsg 6678. A file without an EPSG line (epsg 0)
// takes any valid --epsg, and with no --epsg at all the run is a usage error.
int RunExportGeoJson(Context& context) {
  StakeFile stakes;
  if (!LoadStakes(context, stakes)) return kFileError;
  GeoExport options;
  options.epsg = stakes.epsg;
  if (context.args.Has("--epsg")) {
    const int epsg = IntOption(context.args, "--epsg");
    // PlaneRectangularZone gives 0 for a code that is not one of the zones.
    if (PlaneRectangularZone(epsg) == 0) {
      throw UsageError{
          Format("--epsg %d is not a zone of the Japanese plane rectangular "
                 "coordinate system (6669-6687 for JGD2011)",
                 epsg)};
    }
    if (stakes.epsg != 0 && stakes.epsg != epsg) {
      throw UsageError{
          Format("--epsg %d differs from EPSG %d stated in the stake file", epsg, stakes.epsg)};
    }
    options.epsg = epsg;
  }
  if (options.epsg == 0) {
    throw UsageError{
        "give the zone of the stake coordinates with --epsg (6669-6687) or an "
        "EPSG line in the stake file"};
  }
  options.points = context.args.Has("--points");
  // The map format follows the -o name; a GeoPackage aimed at standard output is refused before
  // any work is done.
  options.format = GeoFormatFor(context.args.Value("-o"));
  if (options.format == GeoFormat::kGeoPackage && context.args.Value("-o") == "-") {
    throw UsageError{"a GeoPackage cannot go to standard output"};
  }
  std::string bytes, error;
  std::vector<std::string> warnings;
  const std::string out = context.args.Value("-o");
  // A real path is written by SaveGeoFile itself. Only "-" builds the whole file in memory and
  // hands the bytes to WriteOutputBytes.
  if (out != "-") {
    // Written straight to its temporary file: a GeoJSON file with every point is
    // hundreds of megabytes.
    if (!SaveGeoFile(context.document.survey(), stakes, options, out, warnings, error)) {
      context.ui.ShowMessage(error);
      return kFileError;
    }
    ShowWarnings(context, warnings);
    return kOk;
  }
  if (!WriteGeoFile(context.document.survey(), stakes, options, bytes, warnings, error)) {
    // Nothing is written: the map file is made whole in memory first.
    context.ui.ShowMessage(Utf8ToCp932(context.args.Value("-o")) + ": " + error);
    return kFileError;
  }
  ShowWarnings(context, warnings);
  return WriteOutputBytes(context, bytes);
}

// The supplementary data and the stakes are read only when the format asks for them. Otherwise
// their pointers in `inputs` stay unset. Both objects live until format.write has returned,
// because `inputs` points into them.
int RunExport(Context& context, const ExportFormat& format) {
  ExportInputs inputs;
  auto supplementary = std::make_unique<SupplementaryData>();
  StakeFile stakes;
  if (format.needs_supplementary) {
    std::string message;
    if (!ReadSupplementaryFile(context.args.Value("--supp"), context.document.survey(),
                               *supplementary, message)) {
      context.ui.ShowMessage(message);
      return kFileError;
    }
    inputs.supplementary = supplementary.get();
  }
  if (format.needs_stakes) {
    if (!LoadStakes(context, stakes)) return kFileError;
    inputs.stakes = &stakes;
  }
  // A failed write shows only the format's error, and nothing reaches -o.
  const WrittenFile file = format.write(context.document.survey(), inputs);
  if (!file.ok()) {
    context.ui.ShowMessage(file.error);
    return kFileError;
  }
  ShowWarnings(context, file.warnings);
  return WriteOutputBytes(context, file.bytes);
}

}  // namespace kawax::cli
