#pragma once
// What the check, conversion and insertion commands share: the frame around each
// command (undo snapshot, flags, wait cursor, result window, OK or Cancel), the
// insertion and deletion of points, and the start of every numbered list line.
#include <functional>
#include <string>

#include "session/command_flags.h"

namespace kawax {

class Document;
class UserInterface;
struct Section;
struct Survey;
struct ViewState;

// Takes the undo snapshot, runs `build` on the survey under the wait cursor and
// shows the list it returns. OK runs `on_ok` (when given), puts the current point on
// the section's last legend-1 point, analyses the current section and redraws;
// Cancel undoes everything. `own` is the command's enable flag, off afterwards.
void RunCheckCommand(Document& document, ViewState& view, UserInterface& ui, Flag own,
                     const std::function<std::string(Survey&)>& build,
                     const std::function<void(Survey&)>& on_ok = nullptr);

// Inserts a point at x: points x..n move up by one and the new point x is a copy of
// the old point x. The caller makes sure the section has room (n < 999).
void InsertPointCopy(Section& section, int x);

// Deletes point x: points x + 1..n move down by one.
void DeletePoint(Section& section, int x);

// Rebuilds the division table of a section whose points moved, as a load builds
// it: the boundaries' point indices from their codes, then the tree-line limits.
// Other sections keep their table until they are analysed, and the quasi-2D flow
// reads every section's table, so the commands that insert or delete points call
// this for each section they changed.
void RefreshDivisionTable(Section& section);

// Appends "%5i :　ＫＰ：%8.3f,　", the start of every numbered line.
void AppendNumberedKp(std::string& out, int number, float kp);

// Appends the numbered line of a point: "...Ｌ：%8.3f,　Ｈ：%8.3f\r\n" (stored L).
void AppendPointLine(std::string& out, int number, float kp, float l, float h);

}  // namespace kawax
