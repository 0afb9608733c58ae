#pragma once
// The native survey file: comma-separated sections, each a header line, its point
// lines (division boundaries carry their ten parameters) and an optional structure
// line. Code page 932, CR LF.
#include <string>
#include <string_view>
#include <vector>

#include "base/fast_number.h"
#include "base/file_bytes.h"
#include "model/document.h"
#include "model/survey.h"

namespace kawax {

// Why a file could not be read, and where (1-based line; 0 when not tied to a line).
struct ReadError {
  int line = 0;
  std::string reason;  // cp932
  // The file's first line is no section header: it is not a survey file at all.
  bool not_survey = false;
};

// What a lenient read of a survey file took without refusing it, for one message
// after the load: the lines with a field that is not a number (read as scanf reads
// it), and whether the file was UTF-8 (read converted to cp932).
struct ReadNotes {
  // The lines listed by the message; the rest are only counted.
  static constexpr int kListedLines = 20;
  struct NonNumber {
    int line = 0;
    std::string value;  // cp932, blanks removed
  };
  std::vector<NonNumber> non_numbers;  // the first kListedLines of them
  int non_number_lines = 0;            // all of them
  bool utf8 = false;

  void AddNonNumber(int line, std::string value);
  bool Empty() const { return non_number_lines == 0 && !utf8; }
};

// The message of the notes of the file at `path`, named by its file name (cp932,
// CR LF between lines); empty when there is nothing to say.
std::string DescribeReadNotes(const std::string& path, const ReadNotes& notes);

// The text a survey file is read from: its bytes, or, for a UTF-8 file (a byte-order
// mark, or valid UTF-8 holding a non-ASCII character), the bytes converted to cp932
// into `converted` (noted in `notes`). Refuses a character cp932 lacks (its line),
// and a file whose first line is no section header: fewer than seven fields, or a
// point count that is not a whole number (`error.not_survey`). An empty file passes.
bool SurveyFileText(std::string_view bytes, std::string& converted, std::string_view& text,
                    ReadNotes* notes, ReadError& error);

// The file name alone of `path`, in cp932, for messages.
std::string FileNameForMessage(const std::string& path);

// Replaces every " 0.000" of a formatted line by six blanks, so that a zero "%8.3f"
// field is written as eight blanks (header lines, the longitudinal result file).
void BlankZeroFields(std::string& line);

// The reason given for a line whose field `field` (1-based) holds a number the
// program cannot hold (see IsRepresentable).
std::string UnrepresentableReason(int field);

// "path:line: reason" in cp932, for message boxes and standard error; for a file
// that is not a survey file "nameは測量データのファイルではありません（1行目）".
std::string DescribeReadError(const std::string& path, const ReadError& error);

// Reads a native file into `survey` (cleared first) and finishes the load: section
// count, KP order check, overlays reset. Returns false on a fault; `survey` is then
// in an unspecified state, which is why callers read into a scratch survey. The
// file's text is taken as SurveyFileText gives it; `notes` hears what was taken
// leniently.
bool ReadNativeSurvey(std::string_view bytes, Survey& survey, ReadError& error,
                      ReadNotes* notes = nullptr);

// Walks the lines of a file's bytes, finding each line end as it goes: a survey of
// half a million lines needs no table of them. A line ends at LF, the CR of a CR LF
// is dropped; a last line without a line end counts, a line end at the very end
// adds no empty line.
class LineCursor {
 public:
  LineCursor() = default;
  explicit LineCursor(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return at_ >= bytes_.size(); }
  // The number (1-based) of the line Next() returns.
  int LineNumber() const { return number_; }
  // Where that line starts in the bytes.
  size_t Offset() const { return at_; }

  // The bytes from the next line's start to the end, for a reader that reads lines
  // in place and then moves past them with Advance(their length with their line
  // ends, their number).
  std::string_view Rest() const { return bytes_.substr(at_); }
  void Advance(size_t length, int lines = 1) {
    at_ += length;
    number_ += lines;
  }

  // The next line without its line end; call only when !AtEnd().
  std::string_view Next() {
    const std::string_view rest = bytes_.substr(at_);
    size_t end = rest.find('\n');
    at_ = end == std::string_view::npos ? bytes_.size() : at_ + end + 1;
    if (end == std::string_view::npos) end = rest.size();
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number_;
    return line;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
  int number_ = 1;
};

// Reads one section at the cursor into `section` (cleared first, L scale 1 and
// offset 0 after); used by the survey reader and the overlay reader. With
// `extras`, the texts after the header's survey date and after each point's fixed
// columns go there (the offices' per-section files carry them). `cleared`: the
// caller knows `section` and `extras` to be empty already, and the read does not
// clear their 14 kB again.
// `notes` hears of the lines with a field that is not a number.
bool ReadNativeSection(LineCursor& cursor, Section& section, SectionExtras* extras,
                       ReadError& error, bool cleared = false, ReadNotes* notes = nullptr);

// The thirteen header fields of a section, comma-separated, the point count and the
// structure flag in the widths given: the native file and the input data dump write
// them alike but for those two widths.
void AppendSectionHeaderFields(std::string& out, const SectionHeader& h, int count_width,
                               int flag_width);

// The bytes of the native file of sections 1..section count, with the extra
// fields of each section written back after the columns they followed.
std::string WriteNativeSurvey(const Survey& survey);
// The same into `out` (its bytes replaced), without the copy into a string.
void WriteNativeSurvey(const Survey& survey, ByteBuffer& out);
// Appends section s alone in that layout (an office's per-section file).
void AppendNativeSection(std::string& out, const Survey& survey, int s);

// Opens `path` into the document. On any fault the open survey stays as it was and
// `message` names the file and line. `notes` (DescribeReadNotes) says what was read
// leniently; empty when nothing was.
bool LoadNativeFile(const std::string& path, Document& document, std::string& message,
                    std::string* notes = nullptr);

// Saves the document's survey to `path` safely; on failure `message` says why.
bool SaveNativeFile(const std::string& path, const Survey& survey, std::string& message,
                    const SaveOptions& options = {});

}  // namespace kawax
