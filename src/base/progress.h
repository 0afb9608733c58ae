#pragma once
// Progress of a long computation. The computations report to this and stop when it
// answers false; the user interface implements it with its progress display, so the
// computations need not know about dialogs.
namespace kawax {

class ProgressReporter {
 public:
  virtual ~ProgressReporter() = default;

  // Progress of a long computation; false when the user cancelled it.
  virtual bool Progress(long long /*done*/, long long /*total*/) { return true; }
};

}  // namespace kawax
