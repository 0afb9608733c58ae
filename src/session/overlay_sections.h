#pragma once
// The overlay sections the plot draws over the current section: the section of the
// same KP from up to nine native survey files of other years. The session keeps
// them with the files they come from; session/overlay.h reads them.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/survey.h"

namespace kawax {

// Where the sections of an overlay file lie, so that a step to another KP reads
// one section instead of the whole file. The overlay reader (session/overlay.h) fills
// it and reads the file through again only when its size or modification time has
// changed.
struct OverlayFileIndex {
  struct Place {
    float kp = 0;
    size_t begin = 0;  // byte range of the section in the file
    size_t end = 0;
    int first_line = 1;  // line number of its header line
    bool operator==(const Place&) const = default;
  };
  std::string path;             // empty: nothing indexed
  long long size = -1;          // bytes
  long long modified = 0;       // modification time, in the file system's ticks
  std::vector<Place> sections;  // in file order, up to the first faulty line
  std::string fault;            // cp932: the file and line where reading stopped; empty when none
  // A UTF-8 file's text converted to cp932, which the places count in; empty for
  // a cp932 file, read from the file itself.
  std::string converted;
  std::string notes;  // cp932: what was read leniently (DescribeReadNotes); empty when nothing
  bool operator==(const OverlayFileIndex&) const = default;
};

class Overlays {
 public:
  Overlays() : sections_(std::make_unique<std::array<Section, kMaxOverlays>>()) {}

  int count = 0;                                    // overlays 1..count are drawn while active
  bool active = false;                              // set by the first overlay added after a load
  std::array<std::string, kMaxOverlays + 1> paths;  // the file of overlay n; entry 0 unused
  std::array<OverlayFileIndex, kMaxOverlays + 1> indexes;  // of the file of overlay n

  // Overlay n, 1..9.
  Section& section(int n) { return (*sections_)[static_cast<size_t>(n - 1)]; }
  const Section& section(int n) const { return (*sections_)[static_cast<size_t>(n - 1)]; }
  // All nine, counted or not, as the input data dump lists them.
  std::span<const Section> all() const { return *sections_; }

  // The sections the plot and the screen data show: 1..count while active.
  std::vector<const Section*> Shown() const;

  // The nine sections back to the empty state; the count and paths stay.
  void ClearSections();
  // A load replaced the survey: no overlay is active or counted, and the sections
  // are empty. The paths of earlier overlays stay beyond the count.
  void OnSurveyLoaded();

  // The same count, flag, files, indexes and sections.
  bool operator==(const Overlays& other) const;

 private:
  std::unique_ptr<std::array<Section, kMaxOverlays>> sections_;
};

}  // namespace kawax
