#pragma once
// The geometry file of the HEC-RAS one-dimensional river model (*.g01, *.g02, ...):
// plain text in which each river reach is a "River Reach=" line with its plan line
// ("Reach XY=") and its cross sections follow as blocks, upstream first, each
// opened by "Type RM Length L Ch R = 1 ,RS ,L,Ch,R" (the river station and the
// three reach lengths to the next section downstream) and holding its points
// ("#Sta/Elev=", columns of 8 characters, ten numbers a line), its roughness
// ("#Mann=", station, n and 0 for each block of the horizontal variation), its bank
// stations ("Bank Sta=") and its cut line on the map ("XS GIS Cut Line=", columns
// of 16 characters, four numbers a line).
//
// The survey goes out as one river and reach, the KP as the river station in km;
// a geometry file comes in as a survey of one of its reaches.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "formats/native_file.h"
#include "formats/stake_file.h"
#include "formats/supplementary.h"
#include "model/survey.h"

namespace kawax {

// The most points HEC-RAS takes in one cross section, and the most blocks of its
// horizontal roughness variation.
inline constexpr int kHecRasMaxPoints = 500;
inline constexpr int kHecRasMaxRoughnessBlocks = 20;
// River and reach names are 16 characters at most.
inline constexpr int kHecRasNameWidth = 16;

// Which points became the bank stations of a section.
enum class BankSource { kDivision, kWaterEdge, kLeveeShoulder, kEnds };

struct HecRasExportOptions {
  // Taken when the survey's own header texts give no name (cp932, at most 16 bytes).
  std::string river = "River";
  std::string reach = "Reach";
  std::string title;                                 // "Geom Title=" (cp932)
  const StakeFile* stakes = nullptr;                 // the cut lines and the reach line
  const SupplementaryData* supplementary = nullptr;  // the roughness of each section
};

// A section that had more points than HEC-RAS takes.
struct ReducedSection {
  int section = 0;
  float kp = 0;
  int before = 0, after = 0;
  double largest_height_change = 0;  // m
};

struct HecRasExport {
  std::string bytes;                  // cp932, CR LF; empty on an error
  std::vector<std::string> warnings;  // cp932: what the geometry cannot carry
  std::vector<ReducedSection> reduced;
  std::string error;  // cp932; empty when the file could be written
  // The lines of the reduced sections for the user (cp932, CR LF); empty for none.
  std::string ReductionText() const;
};

// The geometry file of sections 1..section count.
HecRasExport WriteHecRasGeometry(const Survey& survey, const HecRasExportOptions& options);

struct HecRasImportOptions {
  // The reach to read, as "river,reach" or the reach's name alone; empty: the first.
  std::string reach;
  double km_per_station = 1.0;  // the unit of the river stations: 1 for km, 0.001 for m
  double kp_offset = 0.0;       // km added to every KP
};

struct HecRasImport {
  std::vector<std::string> reaches;  // every "river,reach" of the file (cp932)
  std::string reach;                 // the one read
  std::string title;                 // "Geom Title="
  // The roughness of each section slot (999 where the file gives none): the n of
  // the channel where the section's roughness varies across it.
  std::array<float, kSectionSlots> roughness;
  StakeFile stakes;                   // from the cut lines' first and last points
  std::vector<std::string> warnings;  // cp932: sections skipped, other reaches
  HecRasImport() { roughness.fill(static_cast<float>(kUnset)); }
};

// Reads the cross sections of one reach into `survey` (cleared first) in KP order
// and finishes the load. Interpolated sections (a river station ending in '*'),
// bridges, culverts, weirs and lateral structures are skipped and listed. Fails
// with the line named on a block cut short, a count its values do not match, a
// number that does not read, and a file without that reach or without sections.
bool ReadHecRasGeometry(std::string_view bytes, const HecRasImportOptions& options, Survey& survey,
                        HecRasImport& result, ReadError& error);

// `value` as HEC-RAS writes a number into a column of `width` characters: at most
// `decimals` decimals, no trailing zeros, no zero before the point (".035", "-.5"),
// right-aligned; with fewer decimals when it would not fit. False when even no
// decimals do not fit.
bool FormatHecRasNumber(double value, int width, int decimals, std::string& out);

}  // namespace kawax
