#pragma once
// What the map file holds, as plain values: the hand-over between the batch tool
// and the GDAL module (gis/gdal), which is loaded only by the commands that write
// map files so that every other command starts without GDAL's libraries. Both
// sides are built together from this header; kGeoModuleEntry names the module's
// one function and changes with this layout.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kawax {

enum class GeoFormat { kGeoJson, kGeoPackage };

struct GeoPointFeature {
  int point = 0;
  int legend = 0;
  double l = 0, h = 0;  // as the survey files print them (three decimals)
  double x = 0, y = 0;  // plane rectangular: X northward, Y eastward
};

struct GeoSectionFeature {
  int section = 0;
  double kp = 0;                                            // as printed (three decimals)
  int survey_date = 0;                                      // 0: none
  std::string river_code, water_system, river_name;         // UTF-8, trimmed; empty: none
  double left_x = 0, left_y = 0, right_x = 0, right_y = 0;  // the stakes
};

// Takes a streamed map file piece by piece; false once the pieces could not be
// written.
using GeoSink = std::function<bool(std::string_view piece)>;

struct GeoRequest {
  GeoFormat format = GeoFormat::kGeoJson;
  int epsg = 0;
  bool points = false;
  std::vector<GeoSectionFeature> sections;
  // With `points`, the points of sections[i], asked for one section at a time: a
  // full survey has half a million of them.
  std::function<void(size_t i, std::vector<GeoPointFeature>& points)> points_of;
  // A GeoJSON file goes here as GDAL writes it, instead of into `bytes`: the
  // points of a full survey make hundreds of megabytes.
  const GeoSink* sink = nullptr;
};

// The module's entry: fills `bytes` (or feeds the request's sink), or returns false
// with `error` (cp932).
using GeoModuleWrite = bool (*)(const GeoRequest& request, std::string& bytes, std::string& error);
inline constexpr const char* kGeoModuleEntry = "kawax_write_geo_file_v2";
// The module's file, in the programs' module folder (platform::kModuleFolder).
inline constexpr const char* kGeoModuleName = "kawax-gdal.so";

}  // namespace kawax
