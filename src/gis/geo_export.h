#pragma once
// The survey on the map, for a GIS: each section that has stake coordinates as a
// line from its left to its right distance-marker stake, with KP, survey date and
// the river's names, and on request every survey point as a 3-D point with its
// legend code, L and H. Written through GDAL either as GeoJSON (RFC 7946:
// longitude and latitude of WGS 84, transformed with GDAL's PROJ) or as a
// GeoPackage, which keeps the stakes' own plane rectangular system so that
// nothing is lost to a transformation.
#include <string>
#include <vector>

#include "formats/stake_file.h"
#include "gis/geo_features.h"
#include "model/survey.h"

namespace kawax {

// The format a file name asks for: ".gpkg" a GeoPackage, anything else GeoJSON.
GeoFormat GeoFormatFor(const std::string& path);

struct GeoExport {
  GeoFormat format = GeoFormat::kGeoJson;
  int epsg = 0;         // zone of the stake coordinates (see PlaneRectangularZone)
  bool points = false;  // every survey point as well
};

// The file's bytes, for the caller to save. Sections that cannot be placed are
// left out and listed in `warnings`. False with `error` (cp932) when GDAL fails or
// its module (kGeoModuleName) cannot be loaded.
bool WriteGeoFile(const Survey& survey, const StakeFile& stakes, const GeoExport& options,
                  std::string& bytes, std::vector<std::string>& warnings, std::string& error);

// The same saved at `path` through a temporary file beside it, a GeoJSON file
// streamed there as GDAL writes it rather than made whole in memory first. False
// with `error` (cp932, naming the file where the save failed) and nothing written.
bool SaveGeoFile(const Survey& survey, const StakeFile& stakes, const GeoExport& options,
                 const std::string& path, std::vector<std::string>& warnings, std::string& error);

}  // namespace kawax
