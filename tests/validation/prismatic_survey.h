#pragma once
// Prismatic channels for the validation cases, written as native survey files
// and opened again as the user would open them: one cross-section shape repeated
// at every section, sections a fixed reach apart, the bed rising upstream.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/document.h"

namespace kawax::validation {

struct ShapePoint {
  double l = 0;    // distance from the left end (m)
  double h = 0;    // height above the section's bed (m)
  int legend = 0;  // legend code; 61..69 for a division boundary
};

// The ten parameters of a division boundary in the survey's order (see
// BoundaryParam); 999 for an unset one. Tree heights are given above the
// section's bed and written as heights.
using BoundaryValues = std::array<double, 10>;
BoundaryValues UnsetBoundary();

struct PrismaticChannel {
  std::vector<ShapePoint> shape;           // left to right
  std::vector<BoundaryValues> boundaries;  // one per division boundary, left to right
  int sections = 0;
  double reach = 0;  // flow-centre distance between neighbouring sections (m)
  // Bed height (m) at a distance x (m) upstream of section 1.
  std::function<double(double)> bed;
  // When set, the shape of section s (1-based) instead of `shape`: a channel whose
  // width changes along it. Its shapes carry no division boundaries.
  std::function<std::vector<ShapePoint>(int)> shape_at;

  const std::vector<ShapePoint>& ShapeOf(int s, std::vector<ShapePoint>& scratch) const {
    if (!shape_at) return shape;
    scratch = shape_at(s);
    return scratch;
  }
};

// The native survey file of the channel: section 1 at x = 0 (KP 0.000), section s
// at x = (s - 1) × reach, KP in km.
std::string NativeSurveyText(const PrismaticChannel& channel);

// Writes the file to a scratch folder under `name` and opens it into a document;
// nullptr when it cannot (the reason on standard error).
std::unique_ptr<Document> OpenPrismaticSurvey(const PrismaticChannel& channel,
                                              const std::string& name);

// The bed height of section s as the file holds it (to the millimetre).
double FileBed(const PrismaticChannel& channel, int s);

}  // namespace kawax::validation
