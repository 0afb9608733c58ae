#pragma once
// The document: the survey being worked on, its file name and modified flag, and a
// second survey of the same size that readers fill, so that a file that fails to
// load leaves the open survey as it was.
#include <memory>
#include <string>

#include "model/survey.h"

namespace kawax {

class Document {
 public:
  Document() : survey_(MakeSurvey()), scratch_(MakeSurvey()) {}

  Survey& survey() { return *survey_; }
  const Survey& survey() const { return *survey_; }

  // A survey for a reader to fill; becomes the document's survey by CommitScratch().
  Survey& scratch() { return *scratch_; }
  void CommitScratch() { survey_.swap(scratch_); }

  std::string path;       // native file name; empty for an untitled or imported survey
  bool modified = false;  // asks to save on open, new and exit

 private:
  std::unique_ptr<Survey> survey_;
  std::unique_ptr<Survey> scratch_;
};

}  // namespace kawax
