/*
 * Writes a prismatic channel as the program's native survey CSV text and loads it back into a
 * Document through a temporary file. FileBed rounds each bed to the millimetres that "%8.3f"
 * keeps, so the program and the references start from the same bed levels.
 */
#include "validation/prismatic_survey.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "base/file_bytes.h"
#include "formats/native_file.h"
#include "model/survey.h"

namespace kawax::validation {
namespace {

// The file's "%8.3f" in the C locale.
std::string Fixed3(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%8.3f", v);
  return text;
}

// The order in which a point line holds a boundary's parameters: the five of its
// left side, then the five of its right side.
constexpr int kFileOrder[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

// Rounds to 0.001, as the written text does; 12.34567 becomes 12.346.
double Millimetres(double v) { return std::round(v * 1000) / 1000; }

}  // namespace

BoundaryValues UnsetBoundary() {
  BoundaryValues values;
  // 999.0 marks a parameter as unset, and it is written through unchanged.
  values.fill(999.0);
  return values;
}

double FileBed(const PrismaticChannel& channel, int s) {
  // Section s lies (s - 1) reaches upstream, so section 1 is at 0.
  return Millimetres(channel.bed((s - 1) * channel.reach));
}

std::string NativeSurveyText(const PrismaticChannel& channel) {
  std::string text;
  for (int s = 1; s <= channel.sections; ++s) {
    const double x = (s - 1) * channel.reach;
    const double bed = FileBed(channel, s);
    // KP, flow-centre distance, four heights, point count, four heights,
    // structure flag, survey date.
    std::vector<ShapePoint> scratch;
    const std::vector<ShapePoint>& shape = channel.ShapeOf(s, scratch);
    // KP in kilometres, then the reach from the previous section, which is 0 for the first.
    text += Fixed3(x / 1000) + "," + Fixed3(s == 1 ? 0 : channel.reach);
    for (int k = 0; k < 4; ++k) text += "," + Fixed3(0);
    char count[16];
    std::snprintf(count, sizeof count, ",%4d", static_cast<int>(shape.size()));
    text += count;
    for (int k = 0; k < 4; ++k) text += "," + Fixed3(0);
    text += ", 0,20240401\r\n";
    size_t boundary = 0;
    for (const ShapePoint& p : shape) {
      char head[16];
      std::snprintf(head, sizeof head, "%4d", p.legend);
      text += std::string(head) + "," + Fixed3(p.l) + "," + Fixed3(bed + p.h);
      // Legends 61 to 69 take the next set of values from channel.boundaries in order; at() throws
      // if there are fewer sets than such points.
      if (p.legend >= 61 && p.legend <= 69) {
        const BoundaryValues& values = channel.boundaries.at(boundary++);
        for (const int param : kFileOrder) {
          double v = values[static_cast<size_t>(param)];
          const bool tree_height = param == kTreeHeightLeft || param == kTreeHeightRight;
          // Tree heights are held relative to the bed and written as levels; unset ones stay 999.
          if (tree_height && v != 999.0) v += bed;
          text += "," + Fixed3(v);
        }
      }
      text += "\r\n";
    }
  }
  return text;
}

std::unique_ptr<Document> OpenPrismaticSurvey(const PrismaticChannel& channel,
                                              const std::string& name) {
  auto document = std::make_unique<Document>();
  // The file name comes from `name`, so a second call with the same name writes over the first
  // file.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kawax_validation";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / (name + ".csv")).string();
  std::string message;
  // Loading is tried only after a successful save; the message of whichever step failed is printed
  // and nullptr is returned.
  if (!SaveFileSafely(path, NativeSurveyText(channel), message) ||
      !LoadNativeFile(path, *document, message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return nullptr;
  }
  return document;
}

}  // namespace kawax::validation
