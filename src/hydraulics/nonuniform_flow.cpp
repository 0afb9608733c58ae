#include "hydraulics/nonuniform_flow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "edit/user_interface.h"
#include "edit/view_state.h"
#include "hydraulics/flow_commands.h"
#include "hydraulics/section_geometry.h"
#include "io/printf.h"
#include "model/document.h"

namespace kawax {
namespace {

// Heights are in metres; 2g = 19.6 m/s2. The 4/3 power of the friction slope is
// the single-precision constant nearest 4/3.
constexpr float kTwoG = 19.6f;
constexpr float kFourThirds = 1.3333334f;

const char* FlowMark(bool within_banks) {
  return within_banks ? "　　○　　," : "　　×　　,";
}

// What the march keeps of the last section whose level was settled.
struct SettledSection {
  float bed = 0;
  float depth = 0;
  float area = 0;
  float radius = 0;  // A / P
  float roughness = 0;
};

// One trial level of the bracket.
struct Trial {
  float area = 0;
  float perimeter = 0;
  float depth = 0;
  float energy = 0;
};

// The known energy: the previous level above the current bed, plus the previous
// velocity head, plus half the friction loss over the reach with the previous
// friction slope. Each term in the order written, each square its own factor.
float KnownEnergy(const SettledSection& p, float bed, float dx, float q) {
  return p.depth - (bed - p.bed) + (q * q) / (kTwoG * (p.area * p.area)) +
         (p.roughness * p.roughness) * dx * (q * q) /
             (2.0f * std::pow(p.radius, kFourThirds) * (p.area * p.area));
}

// The trial energy: the level above the bed, plus its velocity head, minus half
// the friction loss with the trial's friction slope.
float TrialEnergy(const Trial& t, float roughness, float dx, float q) {
  const float radius = t.area / t.perimeter;
  return t.depth + (q * q) / (kTwoG * (t.area * t.area)) -
         (roughness * roughness) * dx * (q * q) /
             (2.0f * std::pow(radius, kFourThirds) * (t.area * t.area));
}

// The bracket of levels of one section, worked in single precision. Above about
// 1000 m single-precision levels are spaced wider than the 0.1 mm the bracket
// closes to, and a halving can leave it unchanged; from then on it would stay
// unchanged for ever, so it goes on in double precision instead (the trial levels
// reach the geometry as floats all the same). A bracket that closes without
// stalling gives exactly the levels of a plain single-precision bisection.
class Bracket {
 public:
  Bracket(float low, float high) : low_(low), middle_((low + high) * 0.5f), high_(high) {}

  double low() const { return wide_ ? wide_low_ : low_; }
  double middle() const { return wide_ ? wide_middle_ : middle_; }
  double high() const { return wide_ ? wide_high_ : high_; }
  bool wide() const { return wide_; }

  // Keeps the lower half when the root lies between the low and the middle
  // trial, else the upper one; false once the bracket is 0.1 mm or narrower.
  bool Shrink(bool lower_half) {
    if (wide_) {
      if (lower_half) wide_high_ = (wide_high_ + wide_middle_) * 0.5;
      else wide_low_ = (wide_low_ + wide_middle_) * 0.5;
      wide_middle_ = (wide_high_ + wide_low_) * 0.5;
      return wide_high_ - wide_low_ > 0.0001;
    }
    const float low = low_, middle = middle_, high = high_;
    if (lower_half) high_ = (high_ + middle_) * 0.5f;
    else low_ = (low_ + middle_) * 0.5f;
    middle_ = (high_ + low_) * 0.5f;
    if (!(high_ - low_ > 0.0001)) return false;
    if (low_ == low && middle_ == middle && high_ == high) {
      wide_ = true;
      wide_low_ = low_;
      wide_middle_ = middle_;
      wide_high_ = high_;
    }
    return true;
  }

 private:
  float low_, middle_, high_;
  bool wide_ = false;
  double wide_low_ = 0, wide_middle_ = 0, wide_high_ = 0;
};

constexpr const char* kRowFormat =
    "%8.3f,%8.3f,%13.3f,%9.3f,%8.3f,%8.3f,%10.3f,%8.3f,%12.3f,%8.3f,%8.3f";

}  // namespace

SupplementaryResult AskSectionRoughness(const Survey& survey, UserInterface& ui,
                                        SectionRoughness& roughness) {
  roughness.fill(999.0f);
  auto data = std::make_unique<SupplementaryData>();
  const SupplementaryResult result = AskAndReadSupplementaryData(survey, ui, *data);
  if (result == SupplementaryResult::kRead) {
    roughness = data->roughness;
  } else if (result == SupplementaryResult::kCancelled) {
    roughness.fill(0.03f);
    roughness[0] = 999.0f;
  }
  return result;
}

StandardStepResult StandardStepTable(const Survey& survey, const FlowConditions& conditions,
                                     const SectionRoughness& roughness,
                                     UserInterface* progress) {
  StandardStepResult result;
  const int count = std::min(survey.section_count, kSectionSlots - 1);
  int start = 0;
  for (int s = 1; s <= count; ++s) {
    if (survey.section(s).header.kp >= conditions.kp) {
      start = s;
      break;
    }
  }
  if (start == 0) {
    result.outcome = StandardStepOutcome::kNoStartingSection;
    return result;
  }

  // Cumulative flow-centre distance from the starting section; a skipped section
  // pulls the next one's start back, so its reach runs from the last settled one.
  std::array<float, kSectionSlots + 1> distance{};
  distance[static_cast<size_t>(start)] = 0.0f;
  for (int s = start; s <= count; ++s) {
    distance[static_cast<size_t>(s + 1)] =
        distance[static_cast<size_t>(s)] + survey.section(s).header.flow_distance;
  }

  const float q = conditions.discharge;
  const float h = conditions.level;
  auto work = std::make_unique<WorkingSection>();

  const Section& first = survey.section(start);
  const BedAndBankHeight first_bb = GetBedAndBankHeight(first);
  BuildWorkingSection(first, h, *work);
  float area = 0, perimeter = 0;
  FlowAreaAndPerimeter(*work, area, perimeter);
  if (!(area > 0.0f && perimeter > 0.0f)) {
    // Neither the hydraulic radius nor the energies exist without water.
    result.outcome = StandardStepOutcome::kNoStartingArea;
    return result;
  }
  SettledSection previous{first_bb.bed, h - first_bb.bed, area, area / perimeter,
                          roughness[static_cast<size_t>(start)]};

  std::string& text = result.text;
  AppendFormat(text, "流量：%8.3fm3/s\r\n", q);
  text +=
      "流下の可否,　距離標, 水位(m),最深河床高(m),堤防高(m), 水深(m),粗度係数,河積(m3/s), "
      "潤辺(m), 流心距離(m),　　Φ１,　　Φ２\r\n";
  text += FlowMark(first_bb.bank > h);
  // The starting row has no reach and no energies.
  AppendFormat(text, "%8.3f,%8.3f,%13.3f,%9.3f,%8.3f,%8.3f,%10.3f,%8.3f,%12.3f,        ,        \r\n",
               first.header.kp, h, first_bb.bed, first_bb.bank, previous.depth,
               previous.roughness, area, perimeter, 0.0);

  float latest_high_energy = 0.0f;  // the Φ2 a skip row shows
  for (int i = start + 1; i <= count; ++i) {
    if (progress && !progress->Progress(i - start - 1, count - start)) {
      result.outcome = StandardStepOutcome::kCancelled;
      return result;
    }
    const Section& section = survey.section(i);
    const BedAndBankHeight bb = GetBedAndBankHeight(section);
    const float n = roughness[static_cast<size_t>(i)];
    const float dx = distance[static_cast<size_t>(i + 1)] - distance[static_cast<size_t>(i)];
    const float known = KnownEnergy(previous, bb.bed, dx, q);

    // From the bed raised by 0.5 m and cut to 0.1 m, up to the bank height.
    const float low = static_cast<float>(std::trunc(static_cast<double>(bb.bed * 10.0f) + 5.0)) / 10.0f;
    Bracket bracket(low, bb.bank);
    BuildWorkingSection(section, low, *work);

    Trial trials[3];
    int dry = -1;  // the trial without flow area, if any
    for (int iteration = 1;; ++iteration) {
      const double levels[3] = {bracket.low(), bracket.middle(), bracket.high()};
      for (int t = 0; t < 3 && dry < 0; ++t) {
        Trial& trial = trials[t];
        const float z = static_cast<float>(levels[t]);
        SetWorkingLevel(*work, z);
        FlowAreaAndPerimeter(*work, trial.area, trial.perimeter);
        trial.depth = bracket.wide() ? static_cast<float>(levels[t] - bb.bed) : z - bb.bed;
        if (trial.area == 0.0f) {
          dry = t;
          break;
        }
        trial.energy = TrialEnergy(trial, n, dx, q);
        if (t == 2) latest_high_energy = trial.energy;
      }
      if (dry >= 0) break;
      const bool lower_half = trials[0].energy <= known && known < trials[1].energy;
      if (!bracket.Shrink(lower_half) || iteration >= kMaxBracketIterations) break;
    }

    if (dry >= 0) {
      // No flow area at a trial level: the section is passed over and the next
      // one's reach starts from the last settled section.
      const Trial& t = trials[dry];
      text += FlowMark(bb.bank > bracket.high());
      AppendFormat(text, kRowFormat, section.header.kp, bracket.high(), bb.bed, bb.bank, t.depth,
                   n, t.area, t.perimeter, dx, known, latest_high_energy);
      text += "　スキップ（河積がゼロ）\r\n";
      distance[static_cast<size_t>(i + 1)] = distance[static_cast<size_t>(i)];
      continue;
    }

    const Trial& high = trials[2];
    const double level = bracket.high();
    text += FlowMark(bb.bank > level);
    AppendFormat(text, kRowFormat, section.header.kp, level, bb.bed, bb.bank, high.depth, n,
                 high.area, high.perimeter, dx, known, high.energy);
    text += "\r\n";
    previous = {bb.bed, high.depth, high.area, high.area / high.perimeter, n};
  }
  return result;
}

std::string MissingRoughnessNote(const Survey& survey, const FlowConditions& conditions,
                                 const SectionRoughness& roughness) {
  const int count = std::min(survey.section_count, kSectionSlots - 1);
  std::vector<float> kps;
  bool marching = false;
  for (int s = 1; s <= count; ++s) {
    // The march starts at the first section at or above the starting KP.
    marching = marching || survey.section(s).header.kp >= conditions.kp;
    if (marching && IsUnset(roughness[static_cast<size_t>(s)])) {
      kps.push_back(survey.section(s).header.kp);
    }
  }
  if (kps.empty()) return {};
  std::string note = "＊補完データに粗度係数がない断面（粗度係数999.000で計算）：\r\n";
  for (size_t i = 0; i < kps.size(); ++i) {
    AppendFormat(note, "%8.3f", static_cast<double>(kps[i]));
    note += (i % 10 == 9 || i + 1 == kps.size()) ? "\r\n" : ",";
  }
  note += "\r\n";
  return note;
}

std::optional<std::string> RunStandardStep(const Survey& survey, const FlowConditions& conditions,
                                           const SectionRoughness& roughness, UserInterface& ui) {
  StandardStepResult result;
  {
    WaitCursor wait(ui);
    result = StandardStepTable(survey, conditions, roughness, &ui);
  }
  switch (result.outcome) {
    case StandardStepOutcome::kNoStartingSection:
      ui.ShowMessage("出発断面がありません");
      return std::nullopt;
    case StandardStepOutcome::kNoStartingArea:
      ui.ShowMessage("出発水位(ｈ)では出発断面の河積がゼロです。出発水位を見直して下さい");
      return std::nullopt;
    case StandardStepOutcome::kComplete:
    case StandardStepOutcome::kCancelled:
      break;
  }
  return result.text;
}

void NonUniformFlow(Document& document, ViewState& view, UserInterface& ui) {
  (void)view;
  const Survey& survey = document.survey();
  std::vector<std::string> texts(3);
  if (!AskFlowConditionTexts(ui, texts)) return;
  const FlowConditions conditions = ReadFlowConditions(texts);

  auto roughness = std::make_unique<SectionRoughness>();
  if (AskSectionRoughness(survey, ui, *roughness) == SupplementaryResult::kFailed) return;

  const auto text = RunStandardStep(survey, conditions, *roughness, ui);
  if (text) ui.ShowResult(MissingRoughnessNote(survey, conditions, *roughness) + *text);
}

}  // namespace kawax
