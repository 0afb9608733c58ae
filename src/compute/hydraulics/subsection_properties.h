#pragma once
// Properties of the subsections of a divided section at one water level.
//
// A section is split at its division boundaries into subsections (boundary 0 is the
// left end, boundary g + 1 the right end); each is treated as a channel of its own,
// with trees on some of them. For one subsection at a level z this gives the flow
// area, the wetted perimeter on which bed or canopy friction acts, the roughness,
// and at both of its boundaries the wetted interface heights against the
// neighbour's trees (Sw) and against the neighbour's open water (Sw'), with their
// mixing coefficients. Double precision on the survey's single-precision ground;
// every result is rounded to 0.001.
#include <array>

#include "compute/hydraulics/section_geometry.h"
#include "model/survey.h"

namespace kawax {

// Slots per subsection, indexed by subsection number (1..10 are used).
inline constexpr int kSubsectionSlots = 15;

struct SubsectionProperties {
  double area = 0;       // A (m²)
  double perimeter = 0;  // Sb (m)
  double roughness = 0;  // n
  double sw_left = 0;    // SwL: height facing the left neighbour's trees
  double f_left = 0;     // fL
  double sw_right = 0;   // SwR
  double f_right = 0;    // fR
  double swp_left = 0;   // Sw'L: height facing the left neighbour's open water
  double fp_left = 0;    // f'L
  double swp_right = 0;  // Sw'R
  double fp_right = 0;   // f'R
};

struct SubsectionPerimeter {
  double perimeter = 0;  // Sb
  double roughness = 0;  // n
};

struct SubsectionInterfaces {
  double sw_left = 0, f_left = 0, sw_right = 0, f_right = 0;
  double swp_left = 0, fp_left = 0, swp_right = 0, fp_right = 0;
};

// Rounds to 0.001 by adding 0.5 to the value times 1000 whatever its sign,
// truncating toward zero and dividing by 1000.
double RoundSubsectionValue(double v);

// The ground of one section at one level, prepared once for all of its subsections:
// the working copy of the points with the computation range walls at z, the flow
// limits between which water is measured, and the limits of the interfaces.
// Holds fixed arrays only; keep one and Reset it for every level.
class SubsectionGeometry {
 public:
  SubsectionGeometry() = default;
  SubsectionGeometry(const Section& section, double z) { Reset(section, z); }

  void Reset(const Section& section, double z);
  // Another level on the same, unchanged section: only the walls move.
  void SetLevel(double z);

  // Number of subsections: division boundaries + 1.
  int SubsectionCount() const;

  // Subsection a = 1..SubsectionCount(); any other a gives zeros.
  double Area(int a) const;
  SubsectionPerimeter PerimeterAndRoughness(int a) const;
  SubsectionInterfaces Interfaces(int a) const;
  SubsectionProperties Properties(int a) const;

 private:
  struct Span {
    bool wet = false;  // the subsection lies at least partly between the flow limits
    int v = 0;         // first and last working point of the span
    int c = 0;
  };
  Span SpanOf(int a) const;
  bool HasTrees(int a) const;
  double Param(int row, int param) const;  // boundary parameter of division row `row`
  double GroundAt(int k) const;            // working ground height, 0 outside the copy
  double CanopyLeft(int a) const;          // canopy heights T1, T2 of a middle subsection
  double CanopyRight(int a) const;
  // Distance from a tree-line limit point to where the ground falls to the tree height.
  double TreeLimitCut(int k, int towards, double tree) const;

  const Section* section_ = nullptr;
  double z_ = 0;
  int boundaries_ = 0;
  WorkingSection work_;     // ground with walls; its limits bound the flow
  int interface_left_ = 0;  // E, E': limits of the interfaces, no walls
  int interface_right_ = 0;
};

// One subsection of `section` at level z, each operation on its own.
double GetSubsectionArea(const Section& section, int a, double z);
SubsectionPerimeter GetSubsectionPerimeterAndRoughness(const Section& section, int a, double z);
SubsectionInterfaces GetSubsectionInterfaces(const Section& section, int a, double z);

}  // namespace kawax
