#pragma once
// What the benchmarks share: one full-capacity survey, and a user interface that
// answers every question the same way.
#include <memory>
#include <optional>
#include <string>

#include "session/user_interface.h"
#include "model/survey.h"
#include "synthetic/synthetic_survey.h"

namespace kawax::bench {

// 490 sections of 999 points with three division boundaries, made once.
inline const Survey& FullSurvey() {
  static const std::unique_ptr<Survey> survey = [] {
    auto s = MakeSurvey();
    synthetic::MakeFullSurvey(*s);
    return s;
  }();
  return *survey;
}

// Closes every result window with `ok` and cancels every dialog.
class QuietUserInterface : public UserInterface {
 public:
  explicit QuietUserInterface(bool ok) : ok_(ok) {}
  void ShowMessage(const std::string&) override {}
  bool ShowResultWindow(kawax::ResultView) override { return ok_; }
  std::optional<std::string> ChooseOpenFile(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> ChooseSaveFile(const FileDialogRequest&) override { return {}; }

 private:
  bool ok_;
};

}  // namespace kawax::bench
