// The GDAL module: writes a map file from plain values (gis/geo_features.h). Built
// as a shared module of its own and loaded by the batch tool only for the map
// exports, so that GDAL's libraries are loaded by nothing else.
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include "gis/geo_features.h"

namespace kawax {
namespace {

// Longitude and latitude to 1e-8 degrees, about a millimetre: what a survey holds.
constexpr const char* kCoordinatePrecision = "8";

void RegisterDrivers() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The GeoPackage's spatial index is built on this thread: GDAL's reports of a
    // failure there go to this thread's handler (FailureRecorder), not to standard
    // error, and a thread that cannot start when memory is short ends nothing.
    CPLSetConfigOption("OGR_GPKG_ALLOW_THREADED_RTREE", "NO");
    GDALAllRegister();
  });
}

// Every failure GDAL reports while the file is made. Its writes into the memory file
// fail when memory runs out, and neither CreateFeature nor closing the dataset says
// so: the file would be cut short without a word.
struct FailureLog {
  int count = 0;
  std::string first;
};

// The log of the export running on this thread.
thread_local FailureLog* active_log = nullptr;

// GDAL's own message after a failure (English, ASCII), with what was being done:
// the first one reported, which names the cause (memory ran out) where the last
// names only its consequence (SQLite's "disk I/O error").
std::string GdalError(const std::string& what) {
  std::string text = what;
  const char* detail = CPLGetLastErrorMsg();
  if (active_log && active_log->count > 0) detail = active_log->first.c_str();
  if (!detail || !*detail) return text;
  // Lack of memory is what the user can act on, whatever GDAL was doing then.
  const std::string reason = detail;
  for (const char* memory : {"out-of-memory", "Out of memory", "out of memory"}) {
    if (reason.find(memory) != std::string::npos) return "メモリが足りません。 (" + reason + ")";
  }
  return text + " (" + reason + ")";
}

// A file in GDAL's memory file system, removed when done. The name is unique in
// the process; the memory file system is the process's own.
class MemoryFile {
 public:
  explicit MemoryFile(const char* extension) {
    static std::atomic<int> counter{0};
    path_ = "/vsimem/kawax-export-" + std::to_string(++counter) + "." + extension;
  }
  ~MemoryFile() { VSIUnlink(path_.c_str()); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  const char* path() const { return path_.c_str(); }
  std::string Bytes() const {
    vsi_l_offset length = 0;
    const GByte* data = VSIGetMemFileBuffer(path_.c_str(), &length, FALSE);
    return data ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length))
                : std::string();
  }

 private:
  std::string path_;
};

// GDAL's standard output (/vsistdout/), redirected to the sink of a streamed export
// for as long as it runs: GDAL's own file writes go unchecked, where every piece
// through here is. The redirection is the process's, as is the one export running.
class SinkRedirection {
 public:
  explicit SinkRedirection(const GeoSink& sink) {
    sink_ = &sink;
    failed_ = false;
    VSIStdoutSetRedirection(&SinkRedirection::Write, nullptr);
  }
  ~SinkRedirection() {
    VSIStdoutSetRedirection(fwrite, stdout);
    sink_ = nullptr;
  }
  SinkRedirection(const SinkRedirection&) = delete;
  SinkRedirection& operator=(const SinkRedirection&) = delete;
  static bool failed() { return failed_; }

 private:
  static size_t Write(const void* data, size_t size, size_t count, FILE* /*stream*/) {
    if (failed_ || !sink_) return 0;
    if (!(*sink_)(std::string_view(static_cast<const char*>(data), size * count))) {
      failed_ = true;
      return 0;
    }
    return count;
  }
  static inline const GeoSink* sink_ = nullptr;
  static inline bool failed_ = false;
};

struct DatasetCloser {
  void operator()(GDALDataset* ds) const { GDALClose(ds); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

struct FeatureDeleter {
  void operator()(OGRFeature* f) const { OGRFeature::DestroyFeature(f); }
};

bool AddField(OGRLayer* layer, const char* name, OGRFieldType type) {
  OGRFieldDefn field(name, type);
  return layer->CreateField(&field) == OGRERR_NONE;
}

void SetText(OGRFeature& feature, const char* name, const std::string& utf8) {
  if (!utf8.empty()) feature.SetField(name, utf8.c_str());
}

// A position (X northward, Y eastward) in the file's own system; false when the
// transformation fails.
using Placer = std::function<bool(double x, double y, double& gx, double& gy)>;

// The section's line from stake to stake and its points, if any.
bool WriteSection(const GeoSectionFeature& s, const std::vector<GeoPointFeature>& section_points,
                  const Placer& place, OGRLayer& sections, OGRLayer& points, std::string& error) {
  const char* const kTransformFailed = "座標を WGS 84 に変換できません。";

  std::unique_ptr<OGRFeature, FeatureDeleter> line(
      OGRFeature::CreateFeature(sections.GetLayerDefn()));
  line->SetField("section", s.section);
  line->SetField("kp", s.kp);
  if (s.survey_date != 0) line->SetField("survey_date", s.survey_date);
  SetText(*line, "river_code", s.river_code);
  SetText(*line, "water_system", s.water_system);
  SetText(*line, "river_name", s.river_name);
  OGRLineString geometry;
  double gx = 0, gy = 0;
  for (const auto& [x, y] : {std::pair{s.left_x, s.left_y}, std::pair{s.right_x, s.right_y}}) {
    if (!place(x, y, gx, gy)) {
      error = GdalError(kTransformFailed);
      return false;
    }
    geometry.addPoint(gx, gy);
  }
  line->SetGeometry(&geometry);
  if (sections.CreateFeature(line.get()) != OGRERR_NONE) {
    error = GdalError("断面の線を書き込めません。");
    return false;
  }

  for (const GeoPointFeature& p : section_points) {
    if (!place(p.x, p.y, gx, gy)) {
      error = GdalError(kTransformFailed);
      return false;
    }
    std::unique_ptr<OGRFeature, FeatureDeleter> point(
        OGRFeature::CreateFeature(points.GetLayerDefn()));
    point->SetField("section", s.section);
    point->SetField("kp", s.kp);
    point->SetField("point", p.point);
    point->SetField("legend", p.legend);
    point->SetField("l", p.l);
    point->SetField("h", p.h);
    OGRPoint at(gx, gy, p.h);
    point->SetGeometry(&at);
    if (points.CreateFeature(point.get()) != OGRERR_NONE) {
      error = GdalError("測点を書き込めません。");
      return false;
    }
  }
  return true;
}

void CPL_STDCALL RecordFailure(CPLErr level, CPLErrorNum /*number*/, const char* message) {
  auto* log = static_cast<FailureLog*>(CPLGetErrorHandlerUserData());
  if (!log || level < CE_Failure) return;
  if (log->count++ == 0) log->first = message ? message : "";
}

class FailureRecorder {
 public:
  FailureRecorder() {
    CPLPushErrorHandlerEx(RecordFailure, &log_);
    active_log = &log_;
  }
  ~FailureRecorder() {
    active_log = nullptr;
    CPLPopErrorHandler();
  }
  FailureRecorder(const FailureRecorder&) = delete;
  FailureRecorder& operator=(const FailureRecorder&) = delete;
  const FailureLog& log() const { return log_; }

 private:
  FailureLog log_;
};

bool WriteGeoFile(const GeoRequest& request, std::string& bytes, std::string& error) {
  RegisterDrivers();
  // GDAL reports through `error`, never on standard error by itself.
  FailureRecorder failures;
  CPLErrorReset();
  const bool json = request.format == GeoFormat::kGeoJson;

  // Survey X (northward) and Y (eastward) go in as GIS easting and northing; out
  // come longitude and latitude, whatever axis order the authorities define.
  OGRSpatialReference plane;
  if (plane.importFromEPSG(request.epsg) != OGRERR_NONE) {
    error = GdalError("EPSG:" + std::to_string(request.epsg) + " の座標系がわかりません。");
    return false;
  }
  plane.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  OGRSpatialReference wgs84;
  wgs84.importFromEPSG(4326);
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  std::unique_ptr<OGRCoordinateTransformation> to_wgs84;
  if (json) {
    to_wgs84.reset(OGRCreateCoordinateTransformation(&plane, &wgs84));
    if (!to_wgs84) {
      error = GdalError("WGS 84 への座標変換を用意できません。");
      return false;
    }
  }
  const Placer place = [&](double x, double y, double& gx, double& gy) {
    gx = y;
    gy = x;
    return !json || to_wgs84->Transform(1, &gx, &gy);
  };

  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(json ? "GeoJSON" : "GPKG");
  if (!driver) {
    error = json ? "GDAL に GeoJSON のドライバがありません。"
                 : "GDAL に GeoPackage のドライバがありません。";
    return false;
  }
  MemoryFile file(json ? "geojson" : "gpkg");
  const bool streamed = json && request.sink;
  std::optional<SinkRedirection> redirection;
  if (streamed) redirection.emplace(*request.sink);
  {
    Dataset dataset(
        driver->Create(streamed ? "/vsistdout/" : file.path(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!dataset) {
      error = GdalError("出力ファイルを作成できません。");
      return false;
    }
    // GeoJSON holds one layer: lines and points share it, each with its own fields.
    char** layer_options = nullptr;
    if (json) {
      layer_options = CSLSetNameValue(layer_options, "RFC7946", "YES");
      layer_options = CSLSetNameValue(layer_options, "COORDINATE_PRECISION", kCoordinatePrecision);
    }
    const OGRSpatialReference& srs = json ? wgs84 : plane;
    OGRLayer* sections =
        dataset->CreateLayer("sections", const_cast<OGRSpatialReference*>(&srs),
                             json && request.points ? wkbUnknown : wkbLineString, layer_options);
    OGRLayer* points = sections;
    if (sections && request.points && !json) {
      points = dataset->CreateLayer("points", const_cast<OGRSpatialReference*>(&srs), wkbPoint25D,
                                    nullptr);
    }
    CSLDestroy(layer_options);
    if (!sections || !points) {
      error = GdalError("出力ファイルにレイヤを作成できません。");
      return false;
    }
    bool fields = AddField(sections, "section", OFTInteger) && AddField(sections, "kp", OFTReal) &&
                  AddField(sections, "survey_date", OFTInteger) &&
                  AddField(sections, "river_code", OFTString) &&
                  AddField(sections, "water_system", OFTString) &&
                  AddField(sections, "river_name", OFTString);
    if (request.points) {
      if (points != sections) {
        fields =
            fields && AddField(points, "section", OFTInteger) && AddField(points, "kp", OFTReal);
      }
      fields = fields && AddField(points, "point", OFTInteger) &&
               AddField(points, "legend", OFTInteger) && AddField(points, "l", OFTReal) &&
               AddField(points, "h", OFTReal);
    }
    if (!fields) {
      error = GdalError("出力ファイルに属性を作成できません。");
      return false;
    }

    std::vector<GeoPointFeature> section_points;  // one section's at a time
    for (size_t i = 0; i < request.sections.size(); ++i) {
      section_points.clear();
      if (request.points && request.points_of) request.points_of(i, section_points);
      if (!WriteSection(request.sections[i], section_points, place, *sections, *points, error)) {
        return false;
      }
    }
    // Closing the dataset writes everything into the memory file.
  }
  if (failures.log().count > 0) {
    error = GdalError("出力ファイルを書き込めません。");
    return false;
  }
  // A piece the sink could not write: the caller's save names the reason.
  if (streamed) return !SinkRedirection::failed();
  bytes = file.Bytes();
  if (bytes.empty()) {
    error = GdalError("出力ファイルを書き込めません。");
    return false;
  }
  return true;
}

}  // namespace
}  // namespace kawax

// The entry the batch tool looks up by name (kGeoModuleEntry); checked against
// the type it calls through.
extern "C" __attribute__((visibility("default"))) bool kawax_write_geo_file_v2(
    const kawax::GeoRequest& request, std::string& bytes, std::string& error) {
  return kawax::WriteGeoFile(request, bytes, error);
}
static_assert(std::is_same_v<decltype(&kawax_write_geo_file_v2), kawax::GeoModuleWrite>);
