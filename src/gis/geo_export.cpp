/*
 * Builds a GeoRequest from a survey and its stake file and passes it to the GDAL module's single
 * entry function, loaded through the platform on every write. MakeRequest places the sections and
 * copies their header values: KP is rounded as printed, and the river names are converted from
 * cp932 to UTF-8. When points are wanted, it also attaches a callback that fills one section's
 * points at a time. WriteGeoFile returns the module's bytes. SaveGeoFile runs the module inside a
 * prepared streamed save, which commits only after the module succeeds.
 */
#include "gis/geo_export.h"

#include <cmath>
#include <memory>
#include <string>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/platform.h"
#include "base/printf.h"

namespace kawax {
namespace {

// A value as the survey files print it (three decimals), so that a float's binary
// tail (21.3f is 21.2999992…) does not reach the file.
double Printed3(double v) { return std::stod(Format("%.3f", v)); }

std::string Utf8Text(const std::string& cp932) {
  // A text that trims to nothing stays empty and skips the conversion.
  const std::string text = TrimmedText(cp932);
  return text.empty() ? std::string() : Cp932ToUtf8(text);
}

GeoRequest MakeRequest(const Survey& survey, const StakeFile& stakes, const GeoExport& options,
                       std::vector<std::string>& warnings) {
  GeoRequest request;
  request.format = options.format;
  request.epsg = options.epsg;
  request.points = options.points;
  // Shared so that the points_of callback still holds the placed sections after MakeRequest
  // returns; `survey` is captured by reference, so it must outlive the request.
  auto placed =
      std::make_shared<std::vector<PlacedSection>>(PlaceSections(survey, stakes, warnings));
  for (const PlacedSection& p : *placed) {
    const Section& section = survey.section(p.section);
    const SectionExtras& extras = survey.extra(p.section);
    GeoSectionFeature& s = request.sections.emplace_back();
    s.section = p.section;
    s.kp = Printed3(section.header.kp);
    s.survey_date = section.header.survey_date;
    s.river_code = Utf8Text(extras.header[SectionExtras::kRiverCode]);
    s.water_system = Utf8Text(extras.header[SectionExtras::kWaterSystem]);
    s.river_name = Utf8Text(extras.header[SectionExtras::kRiverName]);
    s.left_x = p.stakes->left_x;
    s.left_y = p.stakes->left_y;
    s.right_x = p.stakes->right_x;
    s.right_y = p.stakes->right_y;
  }
  // Without points, points_of stays empty.
  if (!options.points) return request;
  request.points_of = [&survey, placed](size_t i, std::vector<GeoPointFeature>& points) {
    const PlacedSection& p = (*placed)[i];
    const Section& section = survey.section(p.section);
    points.clear();
    // Points are numbered from 1 and capped at kMaxPoints, so a point count of 0 gives an empty
    // list.
    for (int k = 1; k <= section.header.point_count && k <= kMaxPoints; ++k) {
      const SurveyPoint& sp = section.points[static_cast<size_t>(k)];
      GeoPointFeature& point = points.emplace_back();
      point.point = k;
      point.legend = sp.legend;
      point.l = Printed3(section.TransformedL(k));
      point.h = Printed3(sp.h);
      // Fills x and y from the section's placement at point k.
      PointPosition(survey, p, k, point.x, point.y);
    }
  };
  return request;
}

// The GDAL module beside the program; null with `error` naming it when it is
// missing or unusable. It stays loaded for the rest of the process.
GeoModuleWrite LoadGeoModule(std::string& error) {
  std::string path;
  std::string detail;
  void* entry = platform::LoadModuleEntry(kGeoModuleName, kGeoModuleEntry, path, detail);
  if (!entry) {
    error = "地図ファイルを書くためのモジュール " + path + " を読み込めません。";
    if (!detail.empty()) error += " (" + detail + ")";
    return nullptr;
  }
  return reinterpret_cast<GeoModuleWrite>(entry);
}

}  // namespace

GeoFormat GeoFormatFor(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return GeoFormat::kGeoJson;
  std::string ext = path.substr(dot + 1);
  // ASCII letters only are lowered, so "MAP.GPKG" also gives a GeoPackage; a path whose last dot
  // sits in a folder name yields an extension containing '/', hence GeoJSON.
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == "gpkg" ? GeoFormat::kGeoPackage : GeoFormat::kGeoJson;
}

bool WriteGeoFile(const Survey& survey, const StakeFile& stakes, const GeoExport& options,
                  std::string& bytes, std::vector<std::string>& warnings, std::string& error) {
  const GeoModuleWrite write = LoadGeoModule(error);
  if (!write) return false;
  return write(MakeRequest(survey, stakes, options, warnings), bytes, error);
}

bool SaveGeoFile(const Survey& survey, const StakeFile& stakes, const GeoExport& options,
                 const std::string& path, std::vector<std::string>& warnings, std::string& error) {
  const GeoModuleWrite write = LoadGeoModule(error);
  if (!write) {
    // The error is cp932, so the path is converted to match before prefixing.
    error = Utf8ToCp932(path) + ": " + error;
    return false;
  }
  GeoRequest request = MakeRequest(survey, stakes, options, warnings);
  std::string bytes;  // a GeoPackage, which GDAL makes whole in its memory file first
  PreparedSave save;
  const auto produce = [&](const ByteSink& sink, std::string& produce_error) {
    // A local copy of the save's sink, which GeoJSON output is pointed at for the length of the
    // write call.
    const GeoSink to_file = sink;
    if (request.format == GeoFormat::kGeoJson) request.sink = &to_file;
    if (!write(request, bytes, produce_error)) {
      produce_error = Utf8ToCp932(path) + ": " + produce_error;
      return false;
    }
    // With a sink, GDAL has already streamed the file; a GeoPackage arrives whole in `bytes` and
    // goes to the sink in one piece.
    return request.sink || sink(bytes);
  };
  // The temporary file is committed only when producing succeeded.
  return PrepareStreamedSave(path, produce, save, error) && save.Commit(error);
}

}  // namespace kawax
