#pragma once
// What the check, conversion and insertion transformations share: the insertion and
// deletion of points and the start of every numbered list line. (A transformation
// that moves or recodes points rebuilds the section's division table with
// RebuildDivisionTable, model/division_table.h: the quasi-2D flow reads every
// section's table, not only the one on screen.)
#include <string>

namespace kawax {

struct Section;
struct SectionExtras;

// Inserts a point at x: points x..n move up by one and the new point x is a copy of
// the old point x, without a value of its own in `extras` (the old point keeps
// its value). The caller makes sure the section has room (n < 999).
void InsertPointCopy(Section& section, SectionExtras& extras, int x);

// Deletes point x with its value: points x + 1..n move down by one.
void DeletePoint(Section& section, SectionExtras& extras, int x);

// Appends "%5i :　ＫＰ：%8.3f,　", the start of every numbered line.
void AppendNumberedKp(std::string& out, int number, float kp);

// Appends "Ｌ：%8.3f,　Ｈ：%8.3f\r\n", the end of the lines that name a point.
void AppendLAndH(std::string& out, float l, float h);

// Appends the numbered line of a point: "...Ｌ：%8.3f,　Ｈ：%8.3f\r\n" (stored L).
void AppendPointLine(std::string& out, int number, float kp, float l, float h);

}  // namespace kawax
