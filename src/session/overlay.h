#pragma once
// Reading the overlay sections (session/overlay_sections.h): the section of the
// same KP taken from native survey files of other years, for the plot to draw over
// the current section. The files are looked up again for every new KP: a file
// changed on disk is seen at the next step, but an unchanged one is not read
// through again (each file is indexed by KP once).
#include <string>
#include <vector>

#include "formats/native_file.h"
#include "session/overlay_sections.h"

namespace kawax {

class UserInterface;

enum class OverlayRead {
  kFound,     // the slot holds the section of the KP
  kNotFound,  // no section has the KP; the slot holds the last section read
  kBroken,    // the file could not be read to its end; `error` says where
};

// Indexes the file at `path` into `index`: reads every section once, as the
// survey reader would (so that a faulty line is found where reading the file from
// its start would find it), and keeps each section's KP and place. False when the
// file cannot be read at all; `message` names it.
bool IndexOverlayFile(const std::string& path, OverlayFileIndex& index, std::string& message);

// The section of KP `kp` (an exact float comparison, as every KP match) of the
// file at `path`, read into `slot` through `index`, which is built first or built
// again when the file's size or modification time has changed. The slot gets the
// header values, points (at most 999) and structure text; no division table or
// boundary parameters, L scale 1 and L offset 0. Not found: the slot holds the last
// section of the file. A file that cannot be read, or has a faulty line before a
// section of the KP, is kBroken with `message` naming the file (and line).
OverlayRead ReadOverlayFile(const std::string& path, OverlayFileIndex& index, Section& slot,
                            float kp, std::string& message);

// Starting a new overlay: after a native load or DB import (overlay active flag 0)
// the sections are cleared and the count goes back to 0; a tenth overlay is refused
// with the user's message. False when refused.
bool PrepareNextOverlay(Overlays& overlays, UserInterface& ui);

enum class OverlayAdd { kAdded, kRefused, kNotFound, kBroken };

// Adds the section of KP `kp` of the file at `path` as the next overlay (after
// PrepareNextOverlay, which it runs first). Not found and broken files are reported
// and the overlay is dropped again, so the count never covers a file whose section
// is not there to draw.
OverlayAdd AddOverlay(Overlays& overlays, UserInterface& ui, const std::string& path, float kp);

// Reads every overlay file again for KP `kp` (after the current section changed,
// and for each printed section). Does nothing unless the overlay active flag is set.
// A file without that KP, or one that has become unreadable, is reported and its
// overlay drawn empty; the count does not change.
void RefreshOverlays(Overlays& overlays, UserInterface& ui, float kp);

// The overlay sections of any KP, read for printing beside the session's: the
// screen's slots, counts and file indexes stay as they are (each file is indexed
// again at most once for the whole print, from a copy of the screen's index), and
// what a file lacks is gathered into one message for after the print instead of a
// box for every printed section.
class PrintedOverlays {
 public:
  explicit PrintedOverlays(const Overlays& shown);

  // The overlays of KP `kp` as the screen would show them at that KP; none while
  // overlays are not active. Valid until the next call.
  std::vector<const Section*> At(float kp);

  // The KPs some overlay file lacked ("同じ距離標の断面が存在しません。" with the KPs)
  // and every file that could not be read, once each; empty when all were found.
  std::string Message() const;

 private:
  Overlays overlays_;
  std::vector<float> missing_kps_;
  std::vector<std::string> broken_;
};

}  // namespace kawax
