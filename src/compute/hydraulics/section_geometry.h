#pragma once
// Geometry of one section at a water level, shared by the hydraulic commands: the
// bed and bank heights, the flow area and the wetted perimeter.
//
// Everything is computed in single precision, term by term in the order the
// formulas are written, so that the tables come out the same on every machine.
// The flow area and the wetted perimeter work on a private working copy of the
// section (L with the section's scale and offset, walls at the computation range
// limits); the survey itself is only read.
//
// Typical use by a command that tries many levels on one section:
//   WorkingSection work;
//   BuildWorkingSection(section, z, work);
//   float area = FlowArea(work), perimeter = WettedPerimeter(work);
//   SetWorkingLevel(work, z2);  // the next level: only the wall heights change
//   ...
#include <array>

#include "model/survey.h"

namespace kawax {

// One side of a section as the bank height sees it.
struct BankSide {
  bool exists = false;       // the side has at least one point
  float height = 0;          // its levee shoulder nearest the deepest point, else its highest point
  bool range_limit = false;  // the side holds a computation range limit (legend 50)
  // What the level is compared with: ten times the height behind a range limit, so
  // that the water is taken never to leave the section over that side.
  float Effective() const;
};

struct BedAndBankHeight {
  float bed = 0;   // deepest bed (legend 48), else the lowest point
  float bank = 0;  // the lower of the two sides' effective heights
  BankSide left, right;
};

// The deepest point index m: the highest-index point with legend 48, else
// point count / 2. Point m belongs to both sides of the section.
int DeepestPointIndex(const Section& section);

// Bed and bank heights of a section, from its heights and legend codes only.
// A bank is the levee shoulder (legend 3) nearest the deepest point, else the
// highest point of the side; a side holding a computation range limit (legend 50)
// has ten times that height, so the other side normally sets the bank height.
BedAndBankHeight GetBedAndBankHeight(const Section& section);
BedAndBankHeight GetBedAndBankHeight(const Survey& survey, int s);

// Point slots 0..n + 1 for n up to the 999 points of a section.
inline constexpr int kWorkingSlots = kPointSlots + 1;

// The working copy of a section at one water level.
//
// Slots 1..n hold the section's points with L = stored L x scale + offset; slots
// 0 and n + 1 hold L = H = 0 unless a wall stands there. Water is measured between
// the side limits: on each side the levee shoulder (legend 3) nearest the deepest
// point, else the side's highest point (of equal heights, the one farther from the
// deepest point). At the outermost legend-50
// point of a side, the slot just outside it becomes a wall at the same L and 5 m
// above the level, and that wall is the side's limit: the water is cut off by a
// vertical line there and always reaches it.
struct WorkingSection {
  int point_count = 0;  // n
  int deepest = 0;      // m
  int left_limit = 0;   // a
  int right_limit = 0;  // b
  int left_wall = -1;   // slot of the left wall (m - 1 at most), -1 without one
  int right_wall = -1;  // slot of the right wall, -1 without one
  float level = 0;      // the water level the walls stand above
  std::array<float, kWorkingSlots> l{};
  std::array<float, kWorkingSlots> h{};
  std::array<int, kWorkingSlots> legend{};

  // What the flow area and wetted perimeter of a point inside a wetted stretch do
  // not owe to the level, worked out once per build so that each trial level only
  // adds them up (in the same order and with the same values as summing point by
  // point): for slot p, L[p] x (H[p + 1] - H[p - 1]) and the length of the ground
  // line from slot p - 1 to p. The first area or perimeter after a build stores
  // them (a command that only needs the shape does not pay for them), and
  // SetWorkingLevel keeps them in step with the walls. Like the rest of the working
  // copy they belong to one computation: a copy is not shared between threads.
  mutable bool level_free_ready = false;
  mutable std::array<float, kWorkingSlots> area_term{};
  mutable std::array<float, kWorkingSlots> segment{};
  // The lowest height of each run of kWorkingBlock slots (NaN ignored, +infinity
  // for none): the search for the next stretch passes a run at once when no
  // height in it lies under the level.
  static constexpr int kWorkingBlock = 16;
  mutable std::array<float, (kWorkingSlots + kWorkingBlock - 1) / kWorkingBlock> block_lowest{};
};

// Builds the working copy of `section` at level `z` into `work` (every slot
// rewritten, so one object can serve many sections).
void BuildWorkingSection(const Section& section, float z, WorkingSection& work);

// Moves an already built working section to another level: the walls' heights
// follow the level; nothing else depends on it.
void SetWorkingLevel(WorkingSection& work, float z);

// Flow area (m2) and wetted perimeter (m) below the working section's level,
// each rounded to 0.001. Every pool between the side limits whose ground dips
// under the level counts as its own wetted stretch; water outside the limits, or
// not closed by a falling crossing at or right of the left limit and a rising one
// at or left of the right limit, is not counted.
float FlowArea(const WorkingSection& work);
float WettedPerimeter(const WorkingSection& work);
// Both in one pass over the stretches; the same values as the two calls above.
void FlowAreaAndPerimeter(const WorkingSection& work, float& area, float& perimeter);

// The same for section `s` of the survey, each call on a working copy of its own.
float GetFlowArea(const Survey& survey, int s, float z);
float GetWettedPerimeter(const Survey& survey, int s, float z);

}  // namespace kawax
