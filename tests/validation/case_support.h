#pragma once
// What the validation cases share: the channels they write, running the standard
// step on them, and the look of their charts. The cases themselves are in
// step_cases.cpp (uniform flow and the standard step) and quasi2d_cases.cpp.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/output/chart.h"
#include "validation/prismatic_survey.h"
#include "validation/validation_cases.h"

namespace kawax::validation {

inline constexpr int kShoulder = 3;   // legend: levee shoulder, the bank
inline constexpr int kDeepest = 48;   // legend: deepest bed
inline constexpr double kBed0 = 100;  // bed height of section 1 (m)

template <typename... Args>
std::string Printf(const char* format, Args... args) {
  char text[512];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// Trapezoid 20 m wide at the bed, side slopes 2:1, banks 8 m above the bed.
extern const std::vector<ShapePoint> kTrapezoidShape;

// Rectangle `width` m wide with walls `height` m high.
std::vector<ShapePoint> RectangleShape(double width, double height);

// `sections` sections `reach` apart on a uniform bed slope from kBed0.
PrismaticChannel Uniform(std::vector<ShapePoint> shape, int sections, double reach, double slope);

// Distance of a section upstream of section 1 (m).
double Station(const PrismaticChannel& channel, int section);

// Every metre from 0 to `length` and one beyond, for second differences.
std::vector<double> MetreStations(double length);

struct StepProfile {
  StandardStepResult result;
  double start_depth = 0;  // the starting level as the program holds it, above the bed
};

// Opens the channel's survey file and runs the standard step from section 1 at
// `start_depth` with roughness `n` everywhere.
StepProfile RunStandardStep(const PrismaticChannel& channel, const std::string& name,
                            double start_depth, double q, double n);

extern const chart::Colour kBedColour;
extern const chart::Colour kReferenceColour;
extern const chart::Colour kKawaxColour;

chart::Series Line(const char* name, chart::Colour colour, chart::DashStyle dash, double width);

// Bed, computed and reference levels against the distance upstream.
chart::Chart ProfileChart(const std::string& title, const PrismaticChannel& channel,
                          const StandardStepResult& result,
                          const std::function<double(double)>& reference_level);

// The cases.
CaseResult UniformRectangleCase();
CaseResult UniformTrapezoidCase();
CaseResult GvfCase(const char* name, const char* profile, const char* kind, double start_depth,
                   double reach);
CaseResult MacDonaldCase();
CaseResult WideChannelCase();
CaseResult ShallowCase();
CaseResult SteepCase();
CaseResult NearCriticalVCase();
CaseResult NearCriticalNaturalCase();
CaseResult CompoundSteepCase();
CaseResult OvertoppingCase();
CaseResult SlopeBreakCase();
CaseResult DropCase();
CaseResult WidthChangeCase();
CaseResult Quasi2dCompoundCase();
CaseResult Quasi2dDirectionCase();
CaseResult MassBalanceCase();
CaseResult CalibrationExactCase();
CaseResult CalibrationNoiseCase();
CaseResult CalibrationSplitDischargeCase();
CaseResult CalibrationGridCase();

CaseResult CapacityNormalDepthCase();
CaseResult CapacityBackwaterCase();
CaseResult Quasi2dCapacityCase();
CaseResult FreeboardRankCase();

}  // namespace kawax::validation
