#include "gis/geo_export.h"

#include <atomic>
#include <functional>
#include <cmath>
#include <memory>
#include <mutex>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include "base/cp932.h"
#include "base/printf.h"

namespace kawax {
namespace {

// Longitude and latitude to 1e-8 degrees, about a millimetre: what a survey holds.
constexpr const char* kCoordinatePrecision = "8";

void RegisterDrivers() {
  static std::once_flag once;
  std::call_once(once, [] { GDALAllRegister(); });
}

// GDAL's own message after a failure (English, ASCII), with what was being done.
std::string GdalError(const char* what) {
  std::string text = what;
  const char* detail = CPLGetLastErrorMsg();
  if (detail && *detail) text += std::string(" (") + detail + ")";
  return text;
}

// A value as the survey files print it (three decimals), so that a float's binary
// tail (21.3f is 21.2999992…) does not reach the file.
double Printed3(double v) { return std::stod(Format("%.3f", v)); }

// A file in GDAL's memory file system, removed when done.
class MemoryFile {
 public:
  explicit MemoryFile(const char* extension) {
    static std::atomic<int> counter{0};
    path_ = Format("/vsimem/kawax-export-%d.%s", ++counter, extension);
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

void SetText(OGRFeature& feature, const char* name, const std::string& cp932) {
  const std::string text = TrimmedText(cp932);
  if (!text.empty()) feature.SetField(name, Cp932ToUtf8(text).c_str());
}

// A position (X northward, Y eastward) in the file's own system; false when the
// transformation fails.
using Placer = std::function<bool(double x, double y, double& gx, double& gy)>;

// The section's line from stake to stake and, with `with_points`, its points.
bool WriteSection(const Survey& survey, const PlacedSection& p, bool with_points,
                  const Placer& place, OGRLayer& sections, OGRLayer& points, std::string& error) {
  const Section& section = survey.section(p.section);
  const SectionExtras& extras = survey.extra(p.section);
  const double kp = Printed3(section.header.kp);
  const char* const kTransformFailed = "座標を WGS 84 に変換できません。";

  std::unique_ptr<OGRFeature, FeatureDeleter> line(
      OGRFeature::CreateFeature(sections.GetLayerDefn()));
  line->SetField("section", p.section);
  line->SetField("kp", kp);
  if (section.header.survey_date != 0) line->SetField("survey_date", section.header.survey_date);
  SetText(*line, "river_code", extras.header[SectionExtras::kRiverCode]);
  SetText(*line, "water_system", extras.header[SectionExtras::kWaterSystem]);
  SetText(*line, "river_name", extras.header[SectionExtras::kRiverName]);
  OGRLineString geometry;
  double gx = 0, gy = 0;
  for (const auto& [x, y] : {std::pair{p.stakes->left_x, p.stakes->left_y},
                             std::pair{p.stakes->right_x, p.stakes->right_y}}) {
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
  if (!with_points) return true;

  for (int k = 1; k <= section.header.point_count && k <= kMaxPoints; ++k) {
    const SurveyPoint& sp = section.points[static_cast<size_t>(k)];
    double x = 0, y = 0;
    PointPosition(survey, p, k, x, y);
    if (!place(x, y, gx, gy)) {
      error = GdalError(kTransformFailed);
      return false;
    }
    std::unique_ptr<OGRFeature, FeatureDeleter> point(
        OGRFeature::CreateFeature(points.GetLayerDefn()));
    point->SetField("section", p.section);
    point->SetField("kp", kp);
    point->SetField("point", k);
    point->SetField("legend", sp.legend);
    point->SetField("l", Printed3(section.TransformedL(k)));
    point->SetField("h", Printed3(sp.h));
    OGRPoint at(gx, gy, Printed3(sp.h));
    point->SetGeometry(&at);
    if (points.CreateFeature(point.get()) != OGRERR_NONE) {
      error = GdalError("測点を書き込めません。");
      return false;
    }
  }
  return true;
}

}  // namespace

GeoFormat GeoFormatFor(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return GeoFormat::kGeoJson;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == "gpkg" ? GeoFormat::kGeoPackage : GeoFormat::kGeoJson;
}

bool WriteGeoFile(const Survey& survey, const StakeFile& stakes, const GeoExport& options,
                  std::string& bytes, std::vector<std::string>& warnings, std::string& error) {
  RegisterDrivers();
  // GDAL reports through `error`, never on standard error by itself.
  CPLErrorHandlerPusher quiet(CPLQuietErrorHandler);
  CPLErrorReset();
  const bool json = options.format == GeoFormat::kGeoJson;

  // Survey X (northward) and Y (eastward) go in as GIS easting and northing; out
  // come longitude and latitude, whatever axis order the authorities define.
  OGRSpatialReference plane;
  if (plane.importFromEPSG(options.epsg) != OGRERR_NONE) {
    error = GdalError(Format("EPSG:%d の座標系がわかりません。", options.epsg).c_str());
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
    error = json ? "GDAL に GeoJSON のドライバがありません。" : "GDAL に GeoPackage のドライバがありません。";
    return false;
  }
  MemoryFile file(json ? "geojson" : "gpkg");
  {
    Dataset dataset(driver->Create(file.path(), 0, 0, 0, GDT_Unknown, nullptr));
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
    OGRLayer* sections = dataset->CreateLayer(
        "sections", const_cast<OGRSpatialReference*>(&srs),
        json && options.points ? wkbUnknown : wkbLineString, layer_options);
    OGRLayer* points = sections;
    if (sections && options.points && !json) {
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
    if (options.points) {
      if (points != sections) {
        fields = fields && AddField(points, "section", OFTInteger) && AddField(points, "kp", OFTReal);
      }
      fields = fields && AddField(points, "point", OFTInteger) &&
               AddField(points, "legend", OFTInteger) && AddField(points, "l", OFTReal) &&
               AddField(points, "h", OFTReal);
    }
    if (!fields) {
      error = GdalError("出力ファイルに属性を作成できません。");
      return false;
    }

    for (const PlacedSection& p : PlaceSections(survey, stakes, warnings)) {
      if (!WriteSection(survey, p, options.points, place, *sections, *points, error)) return false;
    }
    // Closing the dataset writes everything into the memory file.
  }
  bytes = file.Bytes();
  if (bytes.empty()) {
    error = GdalError("出力ファイルを書き込めません。");
    return false;
  }
  return true;
}

}  // namespace kawax
