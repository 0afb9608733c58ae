#pragma once
// The two ways back: the undo of the commands that change many sections at once
// (元に戻す, one level), and the revert of the last edit of the current section
// (戻す). Both keep their own copy of what they restore, and the rules of what the
// copy holds and when the revert is on offer live here.
#include <memory>

#include "model/survey.h"

namespace kawax {

class History {
 public:
  History();

  // Undo. The snapshot holds, per section, the nine header heights and the point
  // count, the points with their values, and the division rows with their boundary parameters; KP,
  // flow-centre distance, structure flag and text, survey date, L scale and offset
  // are not in it, since no command that takes it changes them.
  void TakeSnapshot(const Survey& survey);
  // Copies the snapshot back into sections 1..section count and rebuilds their
  // division tables from the restored points.
  // Without a snapshot it leaves the survey as it is.
  void RestoreSnapshot(Survey& survey) const;
  // The snapshot's arrays (several megabytes) are allocated by the first
  // TakeSnapshot, so that a run that takes none does not pay for them.
  bool has_snapshot() const { return taken_; }
  const SurveyData& snapshot() const { return *snapshot_; }  // after TakeSnapshot only

  // Revert. The pre-edit copy is the section as it was before the last edit: its
  // header, structure text, points, division table and boundary parameters, and
  // the extra fields of its per-section file.
  void SavePreEditCopy(const Section& from, const SectionExtras& extras);
  const Section& pre_edit_copy() const { return *pre_edit_; }
  const SectionExtras& pre_edit_extras() const { return pre_edit_extras_; }
  // The section back as the copy holds it (header, structure text, points 1..the
  // copy's point count, division rows and boundary parameters 0..11, extra fields).
  void RestorePreEditCopy(Section& section, SectionExtras& extras) const;

  // Whether 戻す is on offer: from an edit until the current point or section
  // changes, or the revert is done.
  bool revert_offered() const { return revert_offered_; }
  // Whether 変更 is held back: an edit left the section without a deepest bed, or
  // the point was dragged. It only counts while 戻す is on offer, since everything
  // that withdraws the offer gives 変更 back.
  bool change_blocked() const { return revert_offered_ && change_blocked_; }

  // An edit ended: 戻す on offer, and 変更 back unless the offer already stood.
  void OfferRevert();
  void WithdrawRevertOffer() { revert_offered_ = false; }
  void BlockChange() { change_blocked_ = true; }

  // Back to a history with no snapshot taken and no revert on offer, keeping the
  // arrays allocated: a session that starts over (a fuzz run per input) then does
  // not allocate and free megabytes each time.
  void Forget();

  // The same snapshot (or none), pre-edit copy and revert state.
  bool operator==(const History& other) const;

 private:
  std::unique_ptr<SurveyData> snapshot_;
  std::unique_ptr<Section> pre_edit_;
  SectionExtras pre_edit_extras_;
  bool taken_ = false;
  bool revert_offered_ = false;
  bool change_blocked_ = false;
};

}  // namespace kawax
