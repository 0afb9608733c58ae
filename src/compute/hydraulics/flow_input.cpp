#include "compute/hydraulics/flow_input.h"

#include <cmath>

#include "session/user_interface.h"
#include "base/printf.h"

namespace kawax {
namespace {

bool OnlyBlanksFrom(const std::string& text, int from) {
  for (size_t i = static_cast<size_t>(from); i < text.size(); ++i) {
    if (text[i] != ' ' && text[i] != '\t') return false;
  }
  return true;
}

}  // namespace

bool ReadNumberText(const std::string& text, float& value) {
  float v = 0;
  int used = 0;
  if (Scan(text, "%f%n", &v, &used) != 1 || !OnlyBlanksFrom(text, used)) return false;
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ReadNumberText(const std::string& text, double& value) {
  double v = 0;
  int used = 0;
  if (Scan(text, "%lf%n", &v, &used) != 1 || !OnlyBlanksFrom(text, used)) return false;
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

bool AskFlowConditionTexts(UserInterface& ui, std::vector<std::string>& texts) {
  texts.resize(3);
  for (;;) {
    if (!ui.EditDialog(DialogKind::kNonUniformFlow, texts)) return false;
    texts.resize(3);
    if (texts[0].empty() || texts[1].empty() || texts[2].empty()) {
      ui.ShowMessage("出発断面の距離標(ＫＰ)、水位(ｈ)及び流量(Ｑ)を設定して下さい");
      continue;
    }
    // Read as the non-uniform flow reads them, so a value beyond single precision
    // is refused too.
    float value = 0;
    if (!ReadNumberText(texts[0], value) || !ReadNumberText(texts[1], value) ||
        !ReadNumberText(texts[2], value)) {
      ui.ShowMessage("出発断面の距離標(ＫＰ)、水位(ｈ)及び流量(Ｑ)には数値を入力して下さい");
      continue;
    }
    return true;
  }
}

FlowConditions ReadFlowConditions(const std::vector<std::string>& texts) {
  FlowConditions c;
  if (texts.size() >= 3) {
    ReadNumberText(texts[0], c.kp);
    ReadNumberText(texts[1], c.level);
    ReadNumberText(texts[2], c.discharge);
  }
  return c;
}

}  // namespace kawax
