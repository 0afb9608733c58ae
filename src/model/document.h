#pragma once
// The document: the survey being worked on, its file name and modified flag, and a
// second survey of the same size that readers fill, so that a file that fails to
// load leaves the open survey as it was.
//
// Each survey is allocated (several megabytes, zeroed) when first used and then
// kept: a batch command that loads one file and saves it touches only the survey
// it reads into, never an empty one it replaces.
#include <memory>
#include <string>

#include "model/survey.h"

namespace kawax {

class Document {
 public:
  Survey& survey() { return Allocated(survey_); }
  const Survey& survey() const { return Allocated(survey_); }

  // A survey for a reader to fill; becomes the document's survey by CommitScratch().
  Survey& scratch() { return Allocated(scratch_); }
  void CommitScratch() {
    survey_.swap(scratch_);
    ++loads_;
  }
  // How many surveys have been taken in (CommitScratch): whatever was read for a
  // survey (supplementary data, its file names) belongs to the count it was read at.
  long long loads() const { return loads_; }

  std::string path;       // native file name; empty for an untitled or imported survey
  bool modified = false;  // asks to save on open, new and exit

 private:
  static Survey& Allocated(std::unique_ptr<Survey>& survey) {
    if (!survey) survey = MakeSurvey();
    return *survey;
  }
  // Allocation on first use is not a change the caller sees, hence mutable.
  mutable std::unique_ptr<Survey> survey_;
  mutable std::unique_ptr<Survey> scratch_;
  long long loads_ = 0;
};

}  // namespace kawax
