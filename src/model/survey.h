#pragma once
// The survey held in memory: fixed-capacity storage allocated once, indexed by
// section and point, both 1-based as everywhere in the program: sections 1..490 in
// the order read, points 1..point count from the left bank. Slot 0 of either is
// never used. (The overlay sections and the pre-edit copy of the current section
// belong to the session, not to the survey.)
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/survey_extras.h"

namespace kawax {

inline constexpr int kMaxSections = 490;  // readers stop before a 491st section
inline constexpr int kMaxPoints = 999;    // readers clamp, editors refuse beyond
inline constexpr int kSurveySlots = kMaxSections + 1;
inline constexpr int kPointSlots = kMaxPoints + 1;
// The size of the tables that hold one value per section (supplementary data, water
// levels, roughness): sections 1..490, with room to spare.
inline constexpr int kSectionSlots = 500;
inline constexpr int kMaxOverlays = 9;
inline constexpr int kDivisionRows = 15;
inline constexpr int kBoundaryParams = 10;
inline constexpr int kMaxBoundaries = 9;

// Unset value of boundary parameters, water levels and supplementary values.
inline constexpr double kUnset = 999.0;
// Every consumer tests unset with this band, never with an exact comparison.
inline bool IsUnset(double v) { return v > 998.9 && v < 999.1; }

// The thirteen header values of a section, in the order of the native file.
// A height of exactly 0 means "no value".
struct SectionHeader {
  float kp = 0;             // km
  float flow_distance = 0;  // m from the previous section along the flow centre
  float left_stake_height = 0;
  float right_stake_height = 0;
  float left_water_edge_height = 0;
  float right_water_edge_height = 0;
  int point_count = 0;
  float left_levee_toe_height = 0;
  float left_inland_height = 0;
  float right_levee_toe_height = 0;
  float right_inland_height = 0;
  int structure_flag = 0;  // non-zero: the section carries a structure text
  int survey_date = 0;     // YYYYMMDD
  bool operator==(const SectionHeader&) const = default;
};

struct SurveyPoint {
  int legend = 0;  // legend code, 0 = plain ground point
  float l = 0;     // stored horizontal distance (m); consumers use TransformedL
  float h = 0;     // ground height (m)
  bool operator==(const SurveyPoint&) const = default;
};

// The ten parameters of a division boundary, in their declared order.
// (The native file writes them in another order: left five, then right five.)
enum BoundaryParam : int {
  kRoughnessLeft = 0,
  kRoughnessRight,
  kTreeHeightLeft,
  kTreeHeightRight,
  kTreeRoughnessLeft,
  kTreeRoughnessRight,
  kMixingFLeft,
  kMixingFRight,
  kMixingFPrimeLeft,
  kMixingFPrimeRight,
};

// Division table rows.
inline constexpr int kDivisionCountRow = 0;    // number of boundaries (0..9)
inline constexpr int kLeftTreeLimitRow = 10;   // 1 when not determined
inline constexpr int kRightTreeLimitRow = 11;  // point count when not determined

struct Section {
  SectionHeader header;
  std::string structure_text;  // cp932 bytes, kept as read
  float l_scale = 1.0f;
  float l_offset = 0.0f;
  std::array<SurveyPoint, kPointSlots> points{};
  std::array<int, kDivisionRows> division{};
  // boundary[row][param], row = boundary number 1..9
  std::array<std::array<double, kBoundaryParams>, kDivisionRows> boundary;

  Section() { ClearBoundaryParams(); }
  bool operator==(const Section&) const = default;

  // Point k, 1..point count.
  SurveyPoint& point(int k) { return points[static_cast<size_t>(k)]; }
  const SurveyPoint& point(int k) const { return points[static_cast<size_t>(k)]; }

  // The L every consumer draws, writes and computes with. Without an offset there
  // is nothing to add: adding 0 would turn an L of -0.0 into 0.0, and a file's
  // "-0.000" would be saved back as "0.000".
  float TransformedL(int k) const {
    const float scaled = point(k).l * l_scale;
    return l_offset == 0.0f ? scaled : scaled + l_offset;
  }
  int PointCount() const { return header.point_count; }

  void ClearBoundaryParams() {
    for (auto& row : boundary) row.fill(kUnset);
  }
  // Back to the empty state of a cleared survey (L scale 1, offset 0), in place.
  void Clear() {
    header = SectionHeader();
    structure_text.clear();
    l_scale = 1.0f;
    l_offset = 0.0f;
    points.fill(SurveyPoint());
    division.fill(0);
    ClearBoundaryParams();
  }
};

// The survey arrays: what the undo snapshot copies.
struct SurveyData {
  std::array<Section, kSurveySlots> sections;
  int section_count = 0;

  Section& section(int s) { return sections[static_cast<size_t>(s)]; }
  const Section& section(int s) const { return sections[static_cast<size_t>(s)]; }

  // The extra fields of the offices' per-section files, per section slot beside
  // the arrays (empty for a survey without them).
  std::array<SectionExtras, kSurveySlots> extras;

  SectionExtras& extra(int s) { return extras[static_cast<size_t>(s)]; }
  const SectionExtras& extra(int s) const { return extras[static_cast<size_t>(s)]; }
  // Whether any of sections 1..section count carries an extra field.
  bool HasExtraFields() const;
  bool operator==(const SurveyData&) const = default;

  // Several megabytes each: allocated with large pages advised, so that zeroing a
  // new survey costs a few page faults instead of thousands.
  static void* operator new(size_t size);
  static void operator delete(void* data);
};

// The document's survey. Allocate it once (it holds several megabytes) with
// MakeSurvey() and keep it for the whole run.
//
// Every change to a section goes through section(s), which notes the slot as used,
// so that clearing touches only the slots used since the last clear: a load of a
// small survey costs what the survey costs, not the megabytes of every slot.
struct Survey : private SurveyData {
  using SurveyData::HasExtraFields;
  using SurveyData::operator new;
  using SurveyData::operator delete;
  using SurveyData::section_count;
  bool load_error = false;  // a KP smaller than its predecessor's after the last load

  Section& section(int s) {
    used_[static_cast<size_t>(s)] = true;
    return sections[static_cast<size_t>(s)];
  }
  const Section& section(int s) const { return sections[static_cast<size_t>(s)]; }
  // The extra fields of slot s; a change notes the slot as used, as section(s) does.
  SectionExtras& extra(int s) {
    used_[static_cast<size_t>(s)] = true;
    return SurveyData::extra(s);
  }
  const SectionExtras& extra(int s) const { return SurveyData::extra(s); }
  // Slots 0..490: slot 0 unused, one per section.
  static constexpr size_t slot_count() { return kSurveySlots; }

  // Every section back to the empty state; the load-error flag 0.
  void Clear();
  // After a native load or DB import of `sections_read` sections: section count and
  // KP order check.
  void FinishLoad(int sections_read);

 private:
  std::array<bool, kSurveySlots> used_{};  // slots possibly not empty
};

std::unique_ptr<Survey> MakeSurvey();

// The KP order check: true when some KP is smaller than its predecessor's.
bool HasKpOrderError(const Survey& survey);

}  // namespace kawax
