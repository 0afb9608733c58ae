#include "formats/native_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/cp932.h"
#include "base/fast_number.h"
#include "base/file_bytes.h"
#include "base/platform.h"
#include "base/printf.h"
#include "model/legend.h"
#include "model/division_table.h"

namespace kawax {

namespace {

// The ten parameters in the order of the point line: left five, then right five.
constexpr BoundaryParam kFileOrder[kBoundaryParams] = {
    kRoughnessLeft,  kTreeHeightLeft,  kTreeRoughnessLeft,  kMixingFLeft,  kMixingFPrimeLeft,
    kRoughnessRight, kTreeHeightRight, kTreeRoughnessRight, kMixingFRight, kMixingFPrimeRight,
};

// Fields of the header line: KP to survey date.
constexpr int kHeaderFields = 13;

bool Fail(ReadError& error, int line, const char* reason) {
  error.line = line;
  error.reason = reason;
  return false;
}

bool IsBlank(std::string_view line) {
  for (char c : line) {
    if (c != ' ') return false;
  }
  return true;
}

// Takes the next line; a line that is empty once its blanks are removed, or none at
// all, is a fault. Its fields are read with ScanRawCsv, which reads them as if the
// line had been fixed first.
bool NextLine(LineCursor& cursor, std::string_view& line, ReadError& error,
              const char* missing_reason) {
  if (cursor.AtEnd()) return Fail(error, cursor.LineNumber(), missing_reason);
  const int number = cursor.LineNumber();
  line = cursor.Next();
  if (IsBlank(line)) return Fail(error, number, "空の行があります。");
  return true;
}

// The text after the `fields`-th comma of a line; empty when the line has no more
// fields than that.
std::string_view TextAfterFields(std::string_view line, int fields) {
  size_t at = 0;
  for (int i = 0; i < fields; ++i) {
    at = line.find(',', at);
    if (at == std::string_view::npos) return {};
    ++at;
  }
  return line.substr(at);
}

// The three texts after the survey date; the last one runs to the end of the line.
void ReadHeaderTexts(std::string_view line, SectionExtras& extras) {
  std::string_view rest = TextAfterFields(line, kHeaderFields);
  if (rest.find_first_not_of(" ,") == std::string_view::npos) return;
  for (int i = 0; i < SectionExtras::kHeaderTexts; ++i) {
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos || i + 1 == SectionExtras::kHeaderTexts) {
      extras.header[static_cast<size_t>(i)] = std::string(rest);
      break;
    }
    extras.header[static_cast<size_t>(i)] = std::string(rest.substr(0, comma));
    rest.remove_prefix(comma + 1);
  }
}

// The fixed columns of a point line: legend, L, H, and a division boundary's ten
// parameters. A point's own value follows them.
int PointFields(int legend_code) {
  return legend::IsDivision(legend_code) ? 3 + kBoundaryParams : 3;
}

// A number the program cannot hold (not finite, beyond ±1000000, or beyond an
// int) would turn into nonsense further on: the file is refused there.
bool FailUnrepresentable(ReadError& error, int line, int field) {
  error.line = line;
  error.reason = UnrepresentableReason(field);
  return false;
}

}  // namespace

std::string UnrepresentableReason(int field) {
  return Format("%d番目の値は扱える数値ではありません（±%.0f 以内の数に限ります）。", field,
                kLargestMagnitude);
}

void BlankZeroFields(std::string& line) {
  constexpr std::string_view kZero = " 0.000";
  size_t at = 0;
  while ((at = line.find(kZero, at)) != std::string::npos) {
    line.replace(at, kZero.size(), kZero.size(), ' ');
    at += kZero.size();
  }
}

std::string FileNameForMessage(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return Utf8ToCp932(slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string DescribeReadError(const std::string& path, const ReadError& error) {
  if (error.not_survey) {
    return FileNameForMessage(path) + Format("は測量データのファイルではありません（%d行目）",
                                             error.line > 0 ? error.line : 1);
  }
  std::string text = Utf8ToCp932(path);
  if (error.line > 0) text += Format(":%d", error.line);
  text += ": ";
  text += error.reason;
  return text;
}

void ReadNotes::AddNonNumber(int line, std::string value) {
  if (non_number_lines < kListedLines) non_numbers.push_back({line, std::move(value)});
  ++non_number_lines;
}

std::string DescribeReadNotes(const std::string& path, const ReadNotes& notes) {
  const std::string name = FileNameForMessage(path);
  std::string text;
  if (notes.utf8) {
    text +=
        name +
        " は UTF-8 のファイルでした。シフトJISに変換して読みました（保存はシフトJISで書きます）。";
  }
  for (const ReadNotes::NonNumber& n : notes.non_numbers) {
    if (!text.empty()) text += "\r\n";
    text += name + Format(" %d行目: 数値でない値「", n.line) + n.value + "」を 0 として読みました";
  }
  const int rest = notes.non_number_lines - static_cast<int>(notes.non_numbers.size());
  if (rest > 0) AppendFormat(text, "\r\nほかに %d 行、数値でない値を 0 として読みました", rest);
  return text;
}

namespace {

// Whether a file's first line can be a section header: seven fields at least, the
// seventh (the point count) a whole number. Anything else (a spreadsheet's title
// row, random bytes) is not a survey file, however leniently its lines would read.
bool IsSectionHeader(std::string_view line) {
  std::string_view rest = line;
  for (int i = 0; i < 6; ++i) {
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return false;
    rest.remove_prefix(comma + 1);
  }
  std::string count;
  for (char c : rest.substr(0, rest.find(','))) {
    if (c != ' ') count.push_back(c);
  }
  return IsWholeNumber(count, 'i');
}

}  // namespace

bool SurveyFileText(std::string_view bytes, std::string& converted, std::string_view& text,
                    ReadNotes* notes, ReadError& error) {
  text = bytes;
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  const bool bom = bytes.substr(0, kBom.size()) == kBom;
  if (bom || IsNonAsciiUtf8(bytes)) {
    const std::string_view utf8 = bom ? bytes.substr(kBom.size()) : bytes;
    const size_t bad = FirstCharWithoutCp932(utf8);
    if (bad != std::string_view::npos) {
      error.line = 1 + static_cast<int>(std::count(
                           utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(bad), '\n'));
      error.reason = "UTF-8 のファイルに、シフトJISにない文字があります。";
      return false;
    }
    converted = Utf8ToCp932(utf8);
    text = converted;
    if (notes) notes->utf8 = true;
  }
  if (text.empty()) return true;
  LineCursor cursor(text);
  if (!IsSectionHeader(cursor.Next())) {
    error.line = 1;
    error.reason = "測量データのファイルではありません。";
    error.not_survey = true;
    return false;
  }
  return true;
}

namespace {

// Reads the usual point lines (a plain point, nothing after it) in place from point
// k on, up to point `last` at most, each line's end found as its numbers are read;
// returns the number of the first point not read. The line as the program writes
// it takes the quickest way.
long long ReadUsualPointLines(LineCursor& cursor, Section& section, long long k, long long last) {
  const std::string_view rest = cursor.Rest();
  const char* const begin = rest.data();
  const char* const end = begin + rest.size();
  const char* at = begin;
  const long long first = k;
  for (; k <= last; ++k) {
    int legend_code;
    float l;
    float height;
    const char* next = ScanWrittenPointLine(at, end, legend_code, l, height);
    if (!next) next = ScanIntFloatFloatLine(at, end, legend_code, l, height);
    if (!next || legend::IsDivision(legend_code)) break;
    SurveyPoint& p = section.point(static_cast<int>(k));
    p.legend = legend_code;
    p.l = l;
    p.h = height;
    at = next;
  }
  cursor.Advance(static_cast<size_t>(at - begin), static_cast<int>(k - first));
  return k;
}

// ReadNativeSection; `cleared` when the section and its extras are known to be in
// their cleared state already (a survey just cleared), so that their megabytes
// are not zeroed a second time.
bool ReadSection(LineCursor& cursor, Section& section, SectionExtras* extras, ReadError& error,
                 bool cleared, ReadNotes* notes) {
  if (!cleared) {
    // A copy of an empty section, in bulk: Section::Clear fills the points one by one.
    static const Section empty;
    section = empty;
    if (extras) extras->Clear();
  }
  std::string_view line;
  const int header_line = cursor.LineNumber();
  if (!NextLine(cursor, line, error, "空の行があります。")) return false;

  SectionHeader& h = section.header;
  int bad = 0;
  // The field of a line that is not a number, when the caller listens.
  std::string non_number;
  std::string* const listen = notes ? &non_number : nullptr;
  // "%f,%f,%f,%f,%f,%f,%i,%f,%f,%f,%f,%i,%i"
  ScanRawCsv(line,
             {&h.kp, &h.flow_distance, &h.left_stake_height, &h.right_stake_height,
              &h.left_water_edge_height, &h.right_water_edge_height, &h.point_count,
              &h.left_levee_toe_height, &h.left_inland_height, &h.right_levee_toe_height,
              &h.right_inland_height, &h.structure_flag, &h.survey_date},
             &bad, listen);
  if (bad != 0) return FailUnrepresentable(error, header_line, bad);
  if (!non_number.empty()) notes->AddNonNumber(header_line, non_number);
  if (h.point_count < 0) return Fail(error, header_line, "測点数が負の値です。");
  if (extras) ReadHeaderTexts(line, *extras);

  for (long long k = 1; k <= h.point_count; ++k) {
    if (k < kPointSlots) {
      k = ReadUsualPointLines(cursor, section, k, std::min<long long>(h.point_count, kMaxPoints));
      if (k > h.point_count) break;
    }
    // Any other line is read the general way.
    if (!NextLine(cursor, line, error,
                  "ファイルが断面の途中で終わっています（測点の行が足りません）。")) {
      return false;
    }
    const int number = cursor.LineNumber() - 1;
    if (k >= kPointSlots) continue;  // points beyond 999 are read and dropped
    SurveyPoint& p = section.point(k);
    ScanRawCsv(line, {&p.legend, &p.l, &p.h}, &bad, listen);  // "%i,%f,%f"
    if (bad != 0) return FailUnrepresentable(error, number, bad);
    if (legend::IsDivision(p.legend)) {
      // The parameters go to the row of the boundary's number; the division table
      // follows from the codes once the points are read.
      const int row = p.legend - legend::kDivision;
      auto& b = section.boundary[static_cast<size_t>(row)];
      double v[kBoundaryParams];
      for (int i = 0; i < kBoundaryParams; ++i) v[i] = b[kFileOrder[i]];
      // "%i,%f,%f,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf"
      ScanRawCsv(line,
                 {&p.legend, &p.l, &p.h, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
                  &v[8], &v[9]},
                 &bad, listen);
      if (bad != 0) return FailUnrepresentable(error, number, bad);
      for (int i = 0; i < kBoundaryParams; ++i) b[kFileOrder[i]] = v[i];
    }
    if (!non_number.empty()) notes->AddNonNumber(number, non_number);
    if (extras) {
      const std::string_view value = TextAfterFields(line, PointFields(p.legend));
      if (value.find_first_not_of(' ') != std::string_view::npos) {
        extras->SetPointValue(static_cast<int>(k), value);
      }
    }
  }
  if (h.point_count >= kPointSlots) h.point_count = kMaxPoints;
  RebuildDivisionTable(section);

  if (h.structure_flag != 0) {
    if (cursor.AtEnd()) {
      return Fail(error, cursor.LineNumber(),
                  "構造物データの行がありません（ファイルが途中で終わっています）。");
    }
    section.structure_text = std::string(cursor.Next());
  }
  section.l_offset = 0.0f;
  section.l_scale = 1.0f;
  return true;
}

}  // namespace

bool ReadNativeSection(LineCursor& cursor, Section& section, SectionExtras* extras,
                       ReadError& error, bool cleared, ReadNotes* notes) {
  return ReadSection(cursor, section, extras, error, cleared, notes);
}

bool ReadNativeSurvey(std::string_view bytes, Survey& survey, ReadError& error, ReadNotes* notes) {
  std::string converted;
  std::string_view text;
  if (!SurveyFileText(bytes, converted, text, notes, error)) return false;
  survey.Clear();
  LineCursor cursor(text);
  int read = 0;
  while (!cursor.AtEnd()) {
    if (read == kMaxSections) break;  // a 491st section is dropped
    // Survey::Clear left every section and its extras cleared.
    if (!ReadSection(cursor, survey.section(read + 1), &survey.extra(read + 1), error, true,
                     notes)) {
      return false;
    }
    ++read;
  }
  survey.FinishLoad(read);
  return true;
}

void AppendSectionHeaderFields(std::string& out, const SectionHeader& h, int count_width,
                               int flag_width) {
  for (float v : {h.kp, h.flow_distance, h.left_stake_height, h.right_stake_height,
                  h.left_water_edge_height, h.right_water_edge_height}) {
    AppendFixed3(out, v, 8);
    out += ',';
  }
  AppendInt(out, h.point_count, count_width);
  for (float v : {h.left_levee_toe_height, h.left_inland_height, h.right_levee_toe_height,
                  h.right_inland_height}) {
    out += ',';
    AppendFixed3(out, v, 8);
  }
  out += ',';
  AppendInt(out, h.structure_flag, flag_width);
  out += ',';
  AppendInt(out, h.survey_date, 8);
}

namespace {

// Builds a text in place at the end of a buffer reserved for it: each line is
// formatted straight into its final place (appending each column to a string on
// its own would cost a library call per column, half a million lines over, and a
// separate line buffer a copy of the whole text).
class TextBuffer {
 public:
  explicit TextBuffer(ByteBuffer& out) : out_(out) {}

  // Where the next `n` bytes go; Commit() says where they end.
  char* Room(size_t n) {
    out_.reserve(out_.size() + n);
    return out_.data() + out_.size();
  }
  void Commit(const char* end) { out_.resize(static_cast<size_t>(end - out_.data())); }
  void Append(std::string_view text) { out_.append(text.data(), text.size()); }
  // A text for formatting a piece before it is appended.
  std::string& Scratch() { return scratch_; }

 private:
  ByteBuffer& out_;
  std::string scratch_;
};

void AppendSection(TextBuffer& out, const Survey& survey, int s) {
  const Section& section = survey.section(s);
  const SectionHeader& h = section.header;
  // "%8.3f,%8.3f,%8.3f,%8.3f,%8.3f,%8.3f,%4i,%8.3f,%8.3f,%8.3f,%8.3f,%2i,%8i\r\n"
  // Formatted in the buffer's scratch text, which keeps its memory from section to
  // section.
  std::string& header = out.Scratch();
  header.clear();
  AppendSectionHeaderFields(header, h, 4, 2);
  BlankZeroFields(header);
  const SectionExtras& extras = survey.extra(s);
  if (extras.HasHeaderTexts()) {
    for (const std::string& text : extras.header) {
      header += ',';
      header += text;
    }
  }
  header += "\r\n";
  out.Append(header);

  const int n = std::min(h.point_count, kMaxPoints);
  const bool values = extras.HasPointValues();
  std::string tail;
  for (int k = 1; k <= n; ++k) {
    // "%4i,%8.3f,%8.3f" and, for a division boundary, its ten parameters "%8.3f"
    const SurveyPoint& p = section.point(k);
    char* at = out.Room(3 * kPutRoom + 2);
    at = PutInt(at, p.legend, 4);
    *at++ = ',';
    at = PutFixed3(at, section.TransformedL(k), 8);
    *at++ = ',';
    at = PutFixed3(at, p.h, 8);
    const bool division = legend::IsDivision(p.legend);
    if (!division && (!values || extras.PointValue(k).empty())) {
      *at++ = '\r';
      *at++ = '\n';
      out.Commit(at);
      continue;
    }
    out.Commit(at);
    tail.clear();
    if (division) {
      const auto& b = section.boundary[static_cast<size_t>(p.legend - legend::kDivision)];
      for (BoundaryParam param : kFileOrder) {
        tail += ',';
        AppendFixed(tail, b[param], 8, 3);
      }
    }
    const std::string& value = extras.PointValue(k);
    if (!value.empty()) {
      tail += ',';
      tail += value;
    }
    tail += "\r\n";
    out.Append(tail);
  }
  if (h.structure_flag != 0) {
    out.Append(section.structure_text);
    out.Append("\r\n");
  }
}

// Room for the widest usual lines of section s (a point line is 24 bytes, 114 with
// boundary parameters), so that its text is not copied while it grows.
size_t SectionRoom(const Survey& survey, int s) {
  return 256 +
         32 * static_cast<size_t>(std::clamp(survey.section(s).header.point_count, 0, kMaxPoints));
}

}  // namespace

void AppendNativeSection(std::string& out, const Survey& survey, int s) {
  ByteBuffer bytes;
  bytes.reserve(SectionRoom(survey, s));
  TextBuffer buffer(bytes);
  AppendSection(buffer, survey, s);
  out.append(bytes.view());
}

void WriteNativeSurvey(const Survey& survey, ByteBuffer& out) {
  // Reserved pages that stay unused cost nothing.
  size_t room = 0;
  for (int s = 1; s <= survey.section_count; ++s) room += SectionRoom(survey, s);
  out.clear();
  out.reserve(room);
  platform::AdviseLargePages(out.data(), out.capacity());
  TextBuffer buffer(out);
  for (int s = 1; s <= survey.section_count; ++s) AppendSection(buffer, survey, s);
}

std::string WriteNativeSurvey(const Survey& survey) {
  ByteBuffer bytes;
  WriteNativeSurvey(survey, bytes);
  return std::string(bytes.view());
}

bool LoadNativeFile(const std::string& path, Document& document, std::string& message,
                    std::string* notes) {
  ByteBuffer bytes;
  if (!ReadFileBytes(path, bytes, message)) return false;
  ReadError error;
  ReadNotes read_notes;
  if (!ReadNativeSurvey(bytes.view(), document.scratch(), error, &read_notes)) {
    message = DescribeReadError(path, error);
    return false;
  }
  if (notes) *notes = DescribeReadNotes(path, read_notes);
  document.CommitScratch();
  document.path = path;
  document.modified = false;
  return true;
}

bool SaveNativeFile(const std::string& path, const Survey& survey, std::string& message,
                    const SaveOptions& options) {
  ByteBuffer bytes;
  WriteNativeSurvey(survey, bytes);
  return SaveFileSafely(path, bytes.view(), message, options);
}

}  // namespace kawax
