#pragma once
// The DB format file: the fixed-column exchange format of river survey data that
// surveys come in and go out by. Each section is a section line (KP, point count,
// the counts of two item lists), a line with the stake heights and the flow-centre
// distance, a line with the survey date and further heights, the points four to a
// line, and the two item lists. Code page 932, CR LF; columns counted from 0.
#include <optional>
#include <string>
#include <string_view>

#include "formats/native_file.h"
#include "formats/supplementary.h"
#include "model/document.h"
#include "model/survey.h"

namespace kawax {

// Reads a DB format file into `survey` (cleared first) and finishes the load.
// Short lines and blank fields read as 0, as other systems write them; the file
// fails only where reading on would give a wrong survey: no section at all, a
// count field that is not a number or negative, or a file that ends inside a
// section. `survey` is then in an unspecified state, so callers read into a scratch.
bool ReadDbSurvey(std::string_view bytes, Survey& survey, ReadError& error);

// Imports `path` into the document's survey. On any fault the open survey stays as
// it was and `message` names the file (and line). The document's path and flags
// are the caller's business.
bool LoadDbFile(const std::string& path, Document& document, std::string& message);

// The bytes of the DB format file of sections 1..section count, with the titles and
// per-section values of `supplementary`. Legend codes are converted for the file
// (28 to 49, 33 to 3, 42 to 24, 52 to 25); the survey itself is not changed.
// Every value must fit its columns, so that the import reads back what was written
// (to the format's millimetre and 10 m): otherwise returns false with `message`
// naming the section, its KP, the value and the columns, and `bytes` empty.
bool WriteDbSurvey(const Survey& survey, const SupplementaryData& supplementary, std::string& out,
                   std::string& message);

// Writes the DB format file safely; on failure (a value that does not fit, or the
// file) `message` says why.
bool SaveDbFile(const std::string& path, const Survey& survey,
                const SupplementaryData& supplementary, std::string& message);

// Scales a length, height or KP for a fixed-column integer field: v × factor, 0.1
// (or, from 2048 on, half the float's spacing) away from zero, truncated toward
// zero: 21.3 m is 21300 mm although the float holds 21.2999..., and 2048.005 m is
// 2048005 mm although the float holds 2048.00488. None for NaN, the infinities and
// numbers far beyond any field.
std::optional<long long> ScaleForDb(double v, double factor);

// The era form of a survey date (YYYYMMDD) used by the DB format: "H1304" for
// 20010400, "S6312" for 19881200; empty for an undated section (date 0).
std::string DbEraDate(int survey_date);

}  // namespace kawax
