// kawax._core: the survey and the batch tool's commands for Python. The survey is
// the core's own (a Document), read and written by the core's readers and writers;
// a command runs through the batch tool's runners with its dialogs answered from
// the keyword arguments, exactly as kawax-cli answers them from its options, so the
// bytes of every result are the batch tool's. Texts cross into Python as UTF-8.
#include <pybind11/functional.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/cp932.h"
#include "base/fast_number.h"
#include "base/file_bytes.h"
#include "base/folder.h"
#include "base/platform.h"
#include "base/printf.h"
#include "cli/command_table.h"
#include "commands/file_commands.h"
#include "formats/db_file.h"
#include "formats/flood_marks.h"
#include "formats/stake_file.h"
#include "formats/supplementary.h"
#include "formats/native_file.h"
#include "formats/section_files.h"
#include "kawax_version.h"
#include "model/division_table.h"
#include "model/legend.h"
#include "session/view_state.h"

namespace py = pybind11;

namespace kawax::python {
namespace {

// A survey as Python holds it: the document, and how it was read (which decides
// how a command's view is set up, as after that load in the batch tool).
struct PySurvey {
  Document document;
  LoadKind kind = LoadKind::kNative;
  std::vector<std::string> warnings;  // UTF-8: what the read took leniently
  // A command has the document while it runs without the GIL; another thread
  // must not find the empty one left in its place.
  bool running = false;

  Document& doc();
  const Document& doc() const { return const_cast<PySurvey*>(this)->doc(); }
};

// The module's exception classes (defined in kawax/__init__.py, handed over once).
py::object error_class;
py::object usage_error_class;
py::object cancelled_class;

// Builds the exception by calling `type` with (message, file, line), after turning the cp932
// text's CR LF into LF and converting it to UTF-8. It then sets that object as the pending Python
// error and throws error_already_set, so pybind11 passes the exception to the caller unchanged.
// Every caller therefore hands in cp932, never UTF-8.
[[noreturn]] void Raise(const py::object& type, const std::string& cp932, py::object file,
                        py::object line) {
  py::object e = type(Cp932ToUtf8(CrLfToLf(cp932)), file, line);
  PyErr_SetObject(type.ptr(), e.ptr());
  throw py::error_already_set();
}

[[noreturn]] void RaiseReadError(const std::string& path, const ReadError& error) {
  Raise(error_class, DescribeReadError(path, error), py::str(path),
        error.line > 0 ? py::object(py::int_(error.line)) : py::object(py::none()));
}

// A failure to list, read or save a file has no line, so the exception carries only the path.
[[noreturn]] void RaiseFileError(const std::string& path, const std::string& message) {
  Raise(error_class, message, py::str(path), py::none());
}

// Every access to the document goes through this check. While a command holds the real document,
// the member holds the context's empty one, and any call from another Python thread is refused
// with a usage error instead of reading it.
Document& PySurvey::doc() {
  if (running) {
    Raise(usage_error_class, "この測量データではほかのコマンドを実行中です", py::none(),
          py::none());
  }
  return document;
}

// Reads into the document's scratch and commits only after the read succeeded. A raise leaves the
// new PySurvey unreferenced, so no half-read survey reaches Python. `kind` is recorded here
// because RunCommand later sets up the view differently for each kind of load.
std::shared_ptr<PySurvey> ReadSurvey(const std::string& path, const std::string& format) {
  auto survey = std::make_shared<PySurvey>();
  Document& document = survey->document;
  std::string message;
  // Native files and db imports share the byte read and differ only in the reader. Only the native
  // reader reports lenient readings as notes.
  if (format == "native" || format == "db") {
    ByteBuffer bytes;
    if (!ReadFileBytes(path, bytes, message)) RaiseFileError(path, message);
    ReadError error;
    ReadNotes notes;
    const bool read = format == "native"
                          ? ReadNativeSurvey(bytes.view(), document.scratch(), error, &notes)
                          : ReadDbSurvey(bytes.view(), document.scratch(), error);
    // The raise comes before CommitScratch, so nothing read so far is kept.
    if (!read) RaiseReadError(path, error);
    if (!notes.Empty())
      survey->warnings.push_back(Cp932ToUtf8(CrLfToLf(DescribeReadNotes(path, notes))));
    document.CommitScratch();
    // Only a native read keeps its path. A db import or folder read leaves it empty, and that is
    // what the Survey.path property and a command's survey_path then see.
    document.path = format == "native" ? path : std::string();
    survey->kind = format == "native" ? LoadKind::kNative : LoadKind::kDbImport;
  } else if (format == "folder") {
    std::vector<std::string> paths;
    // A folder read takes the folder's .csv files, and only those, as section files.
    if (!ListFolderFiles(path, ".csv", paths, message)) RaiseFileError(path, message);
    SectionFilesReport report;
    ReadSectionFilePaths(paths, false, document.scratch(), report);
    // The folder read is all or nothing: any failed file, any dropped section, or no section read
    // at all raises with the whole report text.
    if (!report.failures.empty() || report.sections_dropped > 0 || report.sections_read == 0) {
      RaiseFileError(path, report.Text());
    }
    if (!report.notes.empty())
      survey->warnings.push_back(Cp932ToUtf8(CrLfToLf(report.NotesText())));
    document.CommitScratch();
    survey->kind = LoadKind::kSectionFiles;
  } else {
    // The format name is converted to cp932 because Raise expects cp932 text.
    Raise(usage_error_class, "format は native, db, folder のいずれかです: " + Utf8ToCp932(format),
          py::none(), py::none());
  }
  // Reset after the read so that `modified` reports only changes made later through this module or
  // kept by a command.
  document.modified = false;
  return survey;
}

// A command's outcome as the batch tool ends it: exit status, what it wrote to -o,
// and its messages (UTF-8).
struct RunOutcome {
  // The value cli::RunCommand returned, the same number the batch tool would exit with.
  int status = 0;
  std::vector<std::string> messages;
  // Copied from the context's ui after the run.
  bool refused = false;
  // One entry per chart kept by the run, in the order the context kept them.
  py::list charts;  // (option, chart as a dict)
};

// Copies the values into a new one-dimensional float64 array of the same length; an empty vector
// gives a length-0 array.
py::array_t<double> Values(const std::vector<double>& v) {
  py::array_t<double> out(static_cast<py::ssize_t>(v.size()));
  std::copy(v.begin(), v.end(), out.mutable_data());
  return out;
}

// A chart as data for matplotlib: texts as str, every line's x and y as arrays
// (NaN leaves a gap), colours as (r, g, b) of 0..255.
py::dict ChartData(const chart::Chart& c) {
  // Both tables are indexed by the enum's integer value, so their order must follow the
  // enumerators of chart dash and marker; a new enumerator needs an entry here.
  static const char* const dashes[] = {"-", "--", ":", "-."};
  static const char* const markers[] = {"", "o", "s", "^", "x", "D"};
  py::list series;
  for (const chart::Series& s : c.series) {
    std::vector<double> x, y;
    for (const chart::Point& p : s.points) {
      x.push_back(p.x);
      y.push_back(p.y);
    }
    py::dict d;
    d["name"] = Cp932ToUtf8(s.name);
    d["colour"] = py::make_tuple(s.colour.red, s.colour.green, s.colour.blue);
    d["linestyle"] = dashes[static_cast<int>(s.dash)];
    d["linewidth"] = s.line_width;
    d["marker"] = markers[static_cast<int>(s.marker)];
    // Any axis other than kLeft is reported as "right"; the same holds for bands below.
    d["axis"] = s.axis == chart::Axis::kLeft ? "left" : "right";
    d["x"] = Values(x);
    d["y"] = Values(y);
    series.append(d);
  }
  py::list bands;
  for (const chart::Band& b : c.bands) {
    std::vector<double> x, low, high;
    for (const chart::BandPoint& p : b.points) {
      x.push_back(p.x);
      low.push_back(p.low);
      high.push_back(p.high);
    }
    py::dict d;
    d["name"] = Cp932ToUtf8(b.name);
    d["colour"] = py::make_tuple(b.colour.red, b.colour.green, b.colour.blue);
    // Opacity 0..255 becomes matplotlib's alpha 0..1; for example 64 gives 0.251 and 255 gives
    // 1.0.
    d["alpha"] = b.opacity / 255.0;
    d["axis"] = b.axis == chart::Axis::kLeft ? "left" : "right";
    d["x"] = Values(x);
    d["low"] = Values(low);
    d["high"] = Values(high);
    bands.append(d);
  }
  py::list marks;
  for (const chart::XMark& m : c.x_marks) {
    py::dict d;
    d["x"] = m.x;
    d["label"] = Cp932ToUtf8(m.label);
    d["colour"] = py::make_tuple(m.colour.red, m.colour.green, m.colour.blue);
    marks.append(d);
  }
  py::dict d;
  d["title"] = Cp932ToUtf8(c.title);
  d["x_label"] = Cp932ToUtf8(c.x_label);
  d["y_label"] = Cp932ToUtf8(c.y_label);
  d["y2_label"] = Cp932ToUtf8(c.y2_label);
  d["series"] = series;
  d["bands"] = bands;
  d["x_marks"] = marks;
  return d;
}

// Runs batch command `name` on `survey` with `options` ("--name" → values).
// The survey's document is the command's for the run and comes back afterwards
// with whatever the command kept (a check or conversion keeps its changes only with
// --save, as in the batch tool). The GIL is released for the run; `progress` is
// called with it held and cancels the run when it returns false; an exception it
// raises cancels the run too and comes out of this call.
RunOutcome RunCommand(PySurvey& survey, const std::string& name,
                      const std::map<std::string, std::vector<std::string>>& options,
                      const py::object& progress) {
  // Commands that take an operand are run by _run_on_file. Here they are reported as unknown, as
  // is a name FindCommand does not find.
  const cli::BatchCommand* command = cli::FindCommand(name);
  if (!command || command->operand) {
    Raise(usage_error_class, "コマンド " + Utf8ToCp932(name) + " はありません", py::none(),
          py::none());
  }
  // A fresh context for every run, so no view, message or chart from an earlier call carries over.
  auto context = std::make_unique<cli::Context>();
  context->args.command = name;
  context->args.options = options;
  // This doc() call is also the check against a concurrent run. A second _run on the same survey
  // raises here, before any swap has happened.
  context->args.survey_path = survey.doc().path;
  context->ui.print_messages = false;
  context->ui.keep_charts = true;
  std::exception_ptr callback_error;  // destroyed with the GIL held, as it may hold a Python error
  bool cancelled = false;
  if (!progress.is_none()) {
    // Called by the command on its own thread without the GIL, so the lambda takes the GIL first.
    // Once it has cancelled or caught an error, it returns false without calling Python again.
    context->ui.progress = [&](long long done, long long total) {
      py::gil_scoped_acquire gil;
      if (callback_error || cancelled) return false;
      try {
        const py::object answer = progress(done, total);
        // None goes on; anything else by its truth, as Python's `if` takes it.
        const int truth = answer.is_none() ? 1 : PyObject_IsTrue(answer.ptr());
        // PyObject_IsTrue gives -1 when the object's truth test raised. Throwing here sends that
        // Python error into the catch below, so it is stored like any other.
        if (truth < 0) throw py::error_already_set();
        if (truth == 0) cancelled = true;
      } catch (...) {
        // The exception is kept rather than thrown through the command's code. The false return
        // cancels the run, and the exception is rethrown only after the document is back in the
        // survey.
        callback_error = std::current_exception();
      }
      return !cancelled && !callback_error;
    };
  }
  // The command gets the document itself, not a copy. Both this swap and setting `running` happen
  // with the GIL held, so no Python thread sees the survey between them.
  std::swap(context->document, survey.document);
  survey.running = true;
  RunOutcome outcome;
  std::optional<std::string> usage;
  {
    // Other Python threads run while the command runs. doc() keeps them away from this survey, and
    // `progress` takes the GIL back when it needs it.
    py::gil_scoped_release release;
    try {
      // The view starts at section 1, or at 0 when the survey has no sections.
      context->view.current.section = context->document.survey().section_count > 0 ? 1 : 0;
      // Mirrors the batch tool after a load. A native file gets the native-load flags and an
      // analysis of the current section; other kinds go through ShowLoadedSurvey with their kind.
      if (survey.kind == LoadKind::kNative) {
        context->view.flags.OnNativeLoad();
        AnalyseCurrentSection(context->document, context->view, context->ui);
      } else {
        // The path is kept aside and restored, so that whatever ShowLoadedSurvey does to the
        // document, the path stays as the read left it.
        const std::string path = context->document.path;
        ShowLoadedSurvey(context->document, context->view, context->ui, survey.kind);
        context->document.path = path;
      }
      context->ui.messages.clear();  // the load's own messages were given at read
      outcome.status = cli::RunCommand(*context, *command);
    } catch (const cli::UsageError& e) {
      usage = e.message;
    } catch (...) {
      // For any other exception, the document is returned and `running` cleared before rethrowing,
      // so a failed run never leaves the survey locked or emptied.
      py::gil_scoped_acquire gil;
      std::swap(context->document, survey.document);
      survey.running = false;
      throw;
    }
  }
  std::swap(context->document, survey.document);
  survey.running = false;
  // The order decides which outcome wins. An exception from `progress` comes first, then a usage
  // error, then cancellation. In each case the document, with whatever the command kept, is
  // already back in the survey.
  if (callback_error) std::rethrow_exception(callback_error);
  if (usage) Raise(usage_error_class, *usage, py::none(), py::none());
  if (cancelled) Raise(cancelled_class, "中止しました", py::none(), py::none());
  // Reached only when the run ended normally. The charts are converted here because ChartData
  // builds Python objects and needs the GIL.
  outcome.refused = context->ui.refused;
  for (const auto& [option, chart] : context->ui.kept_charts) {
    outcome.charts.append(py::make_tuple(option, ChartData(chart)));
  }
  for (const std::string& m : context->ui.messages) {
    outcome.messages.push_back(Cp932ToUtf8(CrLfToLf(m)));
  }
  return outcome;
}

// A section of a survey, by its 1-based slot; it keeps the survey alive.
struct PySection {
  // Shared ownership keeps the survey, and so the document, alive for as long as Python holds the
  // section.
  std::shared_ptr<PySurvey> survey;
  // 1-based slot, set by Survey._section as index + 1 with no range check.
  int s = 1;

  // Each access goes through doc(), so a Section object is refused while its survey runs a
  // command.
  Section& section() const { return survey->doc().survey().section(s); }
  SectionExtras& extras() const { return survey->doc().survey().extra(s); }
};

// Copies one field of points 1..n into a new array at 0..n-1. T is the array's element type, and
// `get` picks the field from a SurveyPoint.
template <typename T, typename Get>
py::array_t<T> Column(const PySection& p, Get get) {
  const Section& section = p.section();
  const int n = section.PointCount();
  py::array_t<T> out(n);
  auto view = out.template mutable_unchecked<1>();
  for (int k = 1; k <= n; ++k) view(k - 1) = get(section.point(k));
  return out;
}

// The new points of a section, checked as the editor checks what is typed: at least
// three points and at most 999, numbers the program can hold, legend codes it knows.
void SetPoints(PySection& p, const py::array_t<int, py::array::forcecast>& legend,
               const py::array_t<double, py::array::forcecast>& l,
               const py::array_t<double, py::array::forcecast>& h) {
  // All three arrays must be one-dimensional and of equal length. forcecast has already converted
  // other numeric dtypes to int and double.
  if (legend.ndim() != 1 || l.ndim() != 1 || h.ndim() != 1 || legend.shape(0) != l.shape(0) ||
      l.shape(0) != h.shape(0)) {
    Raise(usage_error_class, "凡例, L, H は同じ長さの一次元の配列で与えてください", py::none(),
          py::none());
  }
  const py::ssize_t n = l.shape(0);
  // For example, two points are refused, as is any count above kMaxPoints.
  if (n < 3 || n > kMaxPoints) {
    Raise(usage_error_class, Format("点の数は 3 から %d までです (%d)", kMaxPoints, int(n)),
          py::none(), py::none());
  }
  auto c = legend.unchecked<1>();
  auto lv = l.unchecked<1>();
  auto hv = h.unchecked<1>();
  // The first pass only validates. Since every raise comes before the second pass, a refused call
  // leaves the section as it was.
  for (py::ssize_t i = 0; i < n; ++i) {
    const int code = c(i);
    // A code is accepted when it is 0, kDivision, a division code, or any code that has a legend
    // label.
    if (code != 0 && code != legend::kDivision && !legend::IsDivision(code) &&
        legend::Label(code).empty()) {
      Raise(usage_error_class, Format("%d 点目の凡例 %d はありません", int(i + 1), code),
            py::none(), py::none());
    }
    if (!IsRepresentable(lv(i)) || !IsRepresentable(hv(i))) {
      Raise(usage_error_class,
            Format("%d 点目の L または H が扱える範囲を超えています", int(i + 1)), py::none(),
            py::none());
    }
  }
  Section& section = p.section();
  for (py::ssize_t i = 0; i < n; ++i) {
    SurveyPoint& point = section.point(static_cast<int>(i + 1));
    // kDivision is stored as kFirstDivision; every other code is stored as given.
    point.legend = c(i) == legend::kDivision ? legend::kFirstDivision : c(i);
    point.l = static_cast<float>(lv(i));
    point.h = static_cast<float>(hv(i));
  }
  // Points past the new count are reset and their extras dropped. For example, 10 points replaced
  // by 4 clears slots 5..10 and drops the extras after point 4.
  for (int k = static_cast<int>(n) + 1; k <= section.PointCount(); ++k) section.point(k) = {};
  if (static_cast<int>(n) < section.PointCount()) p.extras().DropPointsAfter(static_cast<int>(n));
  section.header.point_count = static_cast<int>(n);
  // The division table is rebuilt from the final legend codes, so it has to come after all points
  // are written.
  RebuildDivisionTable(section);
  p.survey->doc().modified = true;
}

// Registers a read-write property for one float member of SectionHeader through a pointer to
// member. The getter widens to double. The setter refuses values IsRepresentable rejects, narrows
// to float and marks the document modified. `name` is a string literal, so capturing the pointer
// is enough.
template <typename Member>
void HeaderFloat(py::class_<PySection>& c, const char* name, Member member, const char* doc) {
  c.def_property(
      name,
      [member](const PySection& p) { return static_cast<double>(p.section().header.*member); },
      [member, name](PySection& p, double v) {
        if (!IsRepresentable(v)) {
          Raise(usage_error_class, std::string(name) + " が扱える範囲を超えています", py::none(),
                py::none());
        }
        p.section().header.*member = static_cast<float>(v);
        p.survey->doc().modified = true;
      },
      doc);
}

// A file's bytes, or the exception that names it.
std::string FileBytes(const std::string& path) {
  std::string bytes, message;
  if (!ReadFileBytes(path, bytes, message)) RaiseFileError(path, message);
  return bytes;
}

// A per-section value of the supplementary data as an array over the survey's
// sections, NaN where no record matched.
template <typename T>
py::array_t<double> PerSection(const std::array<T, kSectionSlots>& values, int count) {
  py::array_t<double> out(count);
  auto v = out.mutable_unchecked<1>();
  for (int s = 1; s <= count; ++s) {
    const double x = static_cast<double>(values[static_cast<size_t>(s)]);
    v(s - 1) = IsUnset(x) ? std::numeric_limits<double>::quiet_NaN() : x;
  }
  return out;
}

// The records are matched against this survey's sections, so the arrays have one entry per
// section, in the survey's order. Reading the survey through doc() means this is refused while a
// command runs on it.
py::dict ReadSupplementary(const std::string& path, const PySurvey& survey) {
  const std::string bytes = FileBytes(path);
  auto data = std::make_unique<SupplementaryData>();
  ReadError error;
  const Survey& sections = survey.doc().survey();
  if (!ReadSupplementaryData(bytes, sections, *data, error)) RaiseReadError(path, error);
  const int n = sections.section_count;
  // The KPs are returned with the values so that each array entry can be matched to its section.
  py::array_t<float> kps(n);
  for (int s = 1; s <= n; ++s) kps.mutable_at(s - 1) = sections.section(s).header.kp;
  LineCursor first(bytes);
  py::dict d;
  // The first line as it is (the reader's titles have their blanks removed), so
  // that a file written again keeps it.
  d["title"] = Cp932ToUtf8(first.AtEnd() ? std::string_view() : first.Next());
  d["kp"] = kps;
  d["value2"] = PerSection(data->value2, n);
  d["roughness"] = PerSection(data->roughness, n);
  d["high_water"] = PerSection(data->high_water, n);
  d["value5"] = PerSection(data->value5, n);
  d["value6"] = PerSection(data->value6, n);
  d["low_water"] = PerSection(data->low_water, n);
  return d;
}

[[noreturn]] void RaiseUsage(const std::string& cp932) {
  Raise(usage_error_class, cp932, py::none(), py::none());
}

// A title or note from Python as the file's cp932 line: refused when it breaks the
// line or holds a character cp932 has no form for (it would be written as '?').
std::string LineText(const std::string& utf8, const std::string& what) {
  // A CR or LF would split the file's line, so it is refused rather than written.
  if (utf8.find_first_of("\r\n") != std::string::npos) {
    RaiseUsage(what + " に改行は書けません");
  }
  const size_t bad = FirstCharWithoutCp932(utf8);
  if (bad != std::string::npos) {
    // The message is cp932 too: the character is named by its code point.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    // The UTF-8 sequence length comes from the lead byte: F0 and above is 4, E0 and above is 3, C0
    // and above is 2, otherwise 1. The mask 0x7F >> length keeps the lead byte's payload bits. For
    // example, E2 82 AC gives length 3 and then 0x02, 0x82 and 0x20AC, so the message shows
    // U+20AC.
    const int length = byte(bad) >= 0xF0 ? 4 : byte(bad) >= 0xE0 ? 3 : byte(bad) >= 0xC0 ? 2 : 1;
    unsigned code = length == 1 ? byte(bad) : byte(bad) & (0x7Fu >> length);
    // The loop stops at the end of the string, so a truncated sequence still yields a code point.
    for (int i = 1; i < length && bad + i < utf8.size(); ++i)
      code = code << 6 | (byte(bad + i) & 0x3Fu);
    // The message quotes the text before the character, converted to cp932, so the user can find
    // where it is.
    RaiseUsage(what + "「" + Utf8ToCp932(utf8.substr(0, bad)) +
               Format("」の次の文字 (U+%04X) は cp932 で書けません", code));
  }
  return Utf8ToCp932(utf8);
}

// The supplementary data file of `kp` (one record each) and its fields 2..7 in
// `values` (value2, roughness, high_water, value5, value6, low_water), NaN for
// unset; checked as the reader would read it, then saved safely.
void WriteSupplementary(const std::string& path, const std::string& title,
                        const py::array_t<double, py::array::forcecast>& kp,
                        const std::vector<py::array_t<double, py::array::forcecast>>& values) {
  static const char* const names[] = {"value2", "roughness", "high_water",
                                      "value5", "value6",    "low_water"};
  // The title is checked first, so a bad title is reported before any array.
  const std::string title_line = LineText(title, "title");
  // Exactly six value arrays are needed, each one-dimensional and as long as kp.
  if (values.size() != 6 || kp.ndim() != 1 ||
      std::any_of(values.begin(), values.end(),
                  [&](const auto& v) { return v.ndim() != 1 || v.shape(0) != kp.shape(0); })) {
    RaiseUsage("kp と各値は同じ長さの一次元の配列で与えてください");
  }
  std::vector<SupplementaryRecord> records(static_cast<size_t>(kp.shape(0)));
  for (size_t i = 0; i < records.size(); ++i) {
    const auto at = static_cast<py::ssize_t>(i);
    const double k = kp.at(at);
    // A NaN KP is refused because a record cannot be written without one, while a NaN value means
    // unset.
    if (std::isnan(k)) RaiseUsage(Format("%d 番目の記録に距離標 (kp) がありません", int(i + 1)));
    if (!IsRepresentable(k)) {
      RaiseUsage(Format("%d 番目の記録の距離標 (kp) が扱える範囲を超えています", int(i + 1)));
    }
    SupplementaryRecord& r = records[i];
    r.kp = static_cast<float>(k);
    // The null entry marks value6, an integer field, which is handled separately below. The order
    // matches `names` and the `values` arrays.
    float* fields[] = {&r.value2, &r.roughness, &r.high_water, &r.value5, nullptr, &r.low_water};
    for (size_t f = 0; f < 6; ++f) {
      const double v = values[f].at(at);
      if (std::isnan(v)) continue;  // unset: 999 in the file
      if (!IsRepresentable(v)) {
        RaiseUsage(Format("距離標 %.3f の %s (%g) が扱える範囲を超えています", k, names[f], v));
      }
      // 999 in the file means no value: written, it would come back unset.
      if (static_cast<float>(v) == static_cast<float>(kUnset)) {
        RaiseUsage(
            Format("距離標 %.3f の %s に 999 は書けません（ファイルでは値なしを表します）。"
                   "値なしは NaN で与えてください",
                   k, names[f]));
      }
      if (fields[f]) {
        *fields[f] = static_cast<float>(v);
      } else if (v != std::floor(v)) {
        RaiseUsage(Format("距離標 %.3f の %s (%g) が整数ではありません", k, names[f], v));
      } else {
        r.value6 = static_cast<int>(v);
      }
    }
  }
  std::string message;
  // The whole file is built and checked before anything is saved, so a refused record leaves any
  // existing file untouched.
  if (!SaveFileSafely(path, WriteSupplementaryData(title_line, records), message)) {
    RaiseFileError(path, message);
  }
}

// Returns (EPSG, rows), where each row ends with the line number the reader recorded.
py::tuple ReadStakes(const std::string& path) {
  const std::string bytes = FileBytes(path);
  StakeFile file;
  ReadError error;
  if (!ReadStakeFile(bytes, file, error)) RaiseReadError(path, error);
  std::vector<py::tuple> rows;
  for (const StakePair& p : file.stakes) {
    rows.push_back(py::make_tuple(p.kp, p.left_x, p.left_y, p.right_x, p.right_y, p.line));
  }
  return py::make_tuple(file.epsg, rows);
}

void WriteStakes(const std::string& path, int epsg, const std::vector<std::vector<double>>& rows) {
  StakeFile file;
  file.epsg = epsg;
  for (const std::vector<double>& r : rows) {
    // Each row is exactly kp, left_x, left_y, right_x, right_y, and every value must be finite.
    if (r.size() != 5) {
      Raise(usage_error_class, "杭の行は kp, left_x, left_y, right_x, right_y です", py::none(),
            py::none());
    }
    for (const double v : r) {
      if (!std::isfinite(v)) {
        Raise(usage_error_class, "杭の座標が数値ではありません", py::none(), py::none());
      }
    }
    // KP is narrowed to float and the coordinates stay double. The last field, read back as a
    // row's line, is 0 for a written row.
    file.stakes.push_back({static_cast<float>(r[0]), r[1], r[2], r[3], r[4], 0});
  }
  std::string message;
  if (!SaveFileSafely(path, WriteStakeFile(file), message)) RaiseFileError(path, message);
}

py::tuple ReadMarks(const std::string& path) {
  const std::string bytes = FileBytes(path);
  FloodMarks marks;
  ReadError error;
  if (!ReadFloodMarks(bytes, marks, error)) RaiseReadError(path, error);
  // A bank without a mark comes out as NaN, the same convention WriteMarks takes in.
  const double none = std::numeric_limits<double>::quiet_NaN();
  std::vector<py::tuple> rows;
  for (const FloodMark& m : marks.marks) {
    rows.push_back(py::make_tuple(m.kp, m.left.value_or(none), m.right.value_or(none),
                                  Cp932ToUtf8(m.note), m.line));
  }
  return py::make_tuple(Cp932ToUtf8(marks.title), rows);
}

// A flood-mark file of `rows` (kp, left, right, note; NaN for a bank without a
// mark), checked as the reader would read it, then saved safely.
void WriteMarks(const std::string& path, const std::string& title,
                const std::vector<std::tuple<double, double, double, std::string>>& rows) {
  FloodMarks marks;
  marks.title = LineText(title, "title");
  for (const auto& [kp, left, right, note] : rows) {
    // Every row is either pushed or raises, so this is the row's 1-based position, used in the
    // messages.
    const int number = static_cast<int>(marks.marks.size()) + 1;
    if (std::isnan(kp)) RaiseUsage(Format("%d 番目の痕跡に距離標 (kp) がありません", number));
    if (!IsRepresentable(kp)) {
      RaiseUsage(Format("%d 番目の痕跡の距離標 (kp) が扱える範囲を超えています", number));
    }
    FloodMark mark;
    mark.kp = kp;
    const char* names[2] = {"左岸痕跡水位 (left)", "右岸痕跡水位 (right)"};
    const double levels[2] = {left, right};
    std::optional<double>* targets[2] = {&mark.left, &mark.right};
    for (int b = 0; b < 2; ++b) {
      // A NaN bank is simply left without a mark; only a row with no mark on either bank is
      // refused below.
      if (std::isnan(levels[b])) continue;  // no mark on this bank
      if (!IsRepresentable(levels[b])) {
        RaiseUsage(Format("距離標 %.3f の%sが扱える範囲を超えています", kp, names[b]));
      }
      *targets[b] = levels[b];
    }
    if (!mark.left && !mark.right) {
      RaiseUsage(Format("距離標 %.3f の痕跡は左岸・右岸とも痕跡水位がありません", kp));
    }
    // The note goes through the same line checks as the title, with the KP named in its message.
    mark.note = LineText(note, Format("距離標 %.3f の備考", kp));
    marks.marks.push_back(std::move(mark));
  }
  std::string message;
  if (!SaveFileSafely(path, WriteFloodMarks(marks), message)) RaiseFileError(path, message);
}

std::string ModuleDoc() {
  return "The core of Kawax: surveys, and every command of the batch tool.";
}

}  // namespace
}  // namespace kawax::python

PYBIND11_MODULE(_core, m) {
  using namespace kawax;
  using namespace kawax::python;
  m.doc() = ModuleDoc();
  m.attr("__version__") = kVersion;

  // Must be called before anything that can raise, since every Raise constructs one of these
  // classes.
  m.def(
      "_set_errors",
      [](py::object error, py::object usage, py::object cancelled) {
        error_class = std::move(error);
        usage_error_class = std::move(usage);
        cancelled_class = std::move(cancelled);
      },
      "Hands the module its exception classes (kawax.Error, UsageError, Cancelled).");
  m.def(
      "_set_module_folder", [](const std::string& folder) { platform::SetModuleFolder(folder); },
      "Where the drawing module kawax-plot.so is (the batch tool's lib/kawax).");

  // The shared_ptr holder lets a Section, or the result of _read or _copy, share ownership of the
  // same PySurvey.
  py::class_<PySurvey, std::shared_ptr<PySurvey>>(m, "Survey", "A survey in the core's memory.")
      .def("__len__", [](const PySurvey& s) { return s.doc().survey().section_count; })
      .def_property_readonly(
          "path", [](const PySurvey& s) { return s.doc().path; },
          "The native file read (empty for other formats).")
      .def_property_readonly(
          "warnings", [](const PySurvey& s) { return s.warnings; },
          "What the read took leniently (fields that are not numbers, a UTF-8 file).")
      .def_property_readonly(
          "modified", [](const PySurvey& s) { return s.doc().modified; },
          "Whether a section has been changed since it was read.")
      .def(
          "kps",
          [](const PySurvey& s) {
            const Survey& survey = s.doc().survey();
            py::array_t<float> out(survey.section_count);
            auto v = out.mutable_unchecked<1>();
            for (int i = 1; i <= survey.section_count; ++i) v(i - 1) = survey.section(i).header.kp;
            return out;
          },
          "The KP of every section (km), in order.")
      .def(
          "_points",
          [](const PySurvey& s) {
            const Survey& survey = s.doc().survey();
            py::ssize_t total = 0;
            // Total points, used to size the flat columns in one allocation.
            for (int i = 1; i <= survey.section_count; ++i) total += survey.section(i).PointCount();
            // CSR-style layout: section i's points are at starts[i]..starts[i+1]. Two sections of
            // 3 and 5 points give starts [0, 3, 8] and columns of length 8.
            py::array_t<int64_t> starts(survey.section_count + 1);
            py::array_t<int32_t> legend(total);
            py::array_t<float> l(total), h(total);
            int64_t* start = starts.mutable_data();
            int32_t* c = legend.mutable_data();
            float* lv = l.mutable_data();
            float* hv = h.mutable_data();
            int64_t at = 0;
            for (int i = 1; i <= survey.section_count; ++i) {
              const Section& section = survey.section(i);
              start[i - 1] = at;
              for (int k = 1; k <= section.PointCount(); ++k, ++at) {
                const SurveyPoint& p = section.point(k);
                c[at] = p.legend;
                lv[at] = p.l;
                hv[at] = p.h;
              }
            }
            start[survey.section_count] = at;
            return py::make_tuple(starts, legend, l, h);
          },
          "Every point of the survey: (section starts, legend, L, H), one array a column.")
      .def(
          "_section",
          [](const std::shared_ptr<PySurvey>& s, int index) {
            // Converts the 0-based Python index to the 1-based slot PySection uses.
            return PySection{s, index + 1};
          },
          "Section `index`, counted from 0 (no range check: the wrapper checks).")
      .def(
          "_bytes",
          [](const PySurvey& s) {
            ByteBuffer bytes;
            // Written from the survey alone, so the bytes do not depend on the path or on how the
            // survey was read.
            WriteNativeSurvey(s.doc().survey(), bytes);
            return py::bytes(bytes.view().data(), bytes.view().size());
          },
          "The native file's bytes (cp932, CR LF).")
      .def(
          "_copy",
          [](const PySurvey& s) {
            // Copies the survey, path, modified flag, kind and warnings into a new PySurvey whose
            // `running` is false. Copying a survey that is running a command raises through doc().
            auto copy = std::make_shared<PySurvey>();
            copy->document.survey() = s.doc().survey();
            copy->document.path = s.doc().path;
            copy->document.modified = s.doc().modified;
            copy->kind = s.kind;
            copy->warnings = s.warnings;
            return copy;
          },
          "An independent copy.");

  // PySection is held by value, so each Section object owns its own shared_ptr to the survey.
  py::class_<PySection> section(m, "Section", "One cross-section of a survey.");
  HeaderFloat(section, "kp", &SectionHeader::kp, "KP (km).");
  HeaderFloat(section, "flow_distance", &SectionHeader::flow_distance,
              "Distance from the previous section along the flow centre (m).");
  HeaderFloat(section, "left_stake_height", &SectionHeader::left_stake_height, "m.");
  HeaderFloat(section, "right_stake_height", &SectionHeader::right_stake_height, "m.");
  HeaderFloat(section, "left_water_edge_height", &SectionHeader::left_water_edge_height, "m.");
  HeaderFloat(section, "right_water_edge_height", &SectionHeader::right_water_edge_height, "m.");
  HeaderFloat(section, "left_levee_toe_height", &SectionHeader::left_levee_toe_height, "m.");
  HeaderFloat(section, "left_inland_height", &SectionHeader::left_inland_height, "m.");
  HeaderFloat(section, "right_levee_toe_height", &SectionHeader::right_levee_toe_height, "m.");
  HeaderFloat(section, "right_inland_height", &SectionHeader::right_inland_height, "m.");
  section
      .def_property(
          "survey_date", [](const PySection& p) { return p.section().header.survey_date; },
          [](PySection& p, int date) {
            // Only the bounds are checked; month and day within the number are not.
            if (date < 0 || date > 99991231) {
              Raise(usage_error_class, "survey_date は YYYYMMDD です", py::none(), py::none());
            }
            p.section().header.survey_date = date;
            p.survey->doc().modified = true;
          },
          "Survey date as YYYYMMDD (0: undated).")
      .def_property_readonly(
          "point_count", [](const PySection& p) { return p.section().PointCount(); },
          "Number of points.")
      .def_property_readonly(
          "structure_text",
          [](const PySection& p) { return Cp932ToUtf8(p.section().structure_text); },
          "The structure line (empty for none).")
      .def_property_readonly(
          "index", [](const PySection& p) { return p.s - 1; }, "Position in the survey, from 0.")
      .def_property_readonly(
          "legend",
          [](const PySection& p) {
            return Column<int32_t>(p, [](const SurveyPoint& q) { return q.legend; });
          },
          "Legend code of every point (int32; division boundaries 61..69).")
      .def_property_readonly(
          "L",
          [](const PySection& p) {
            return Column<float>(p, [](const SurveyPoint& q) { return q.l; });
          },
          "Horizontal distance of every point as stored (m, float32).")
      .def_property_readonly(
          "H",
          [](const PySection& p) {
            return Column<float>(p, [](const SurveyPoint& q) { return q.h; });
          },
          "Ground height of every point (m, float32).")
      .def("set_points", &SetPoints, py::arg("legend"), py::arg("L"), py::arg("H"),
           "Replaces the points (3 to 999), checked as the editor checks them.")
      .def_property_readonly(
          "point_values",
          [](const PySection& p) {
            std::vector<std::string> values;
            const SectionExtras& e = p.extras();
            // One text per point, 1..PointCount, in point order.
            for (int k = 1; k <= p.section().PointCount(); ++k) {
              values.push_back(Cp932ToUtf8(e.PointValue(k)));
            }
            return values;
          },
          "The offices' per-point value after the fixed columns, as read (text).")
      .def_property_readonly(
          "header_texts",
          [](const PySection& p) {
            std::vector<std::string> texts;
            for (const std::string& t : p.extras().header) texts.push_back(Cp932ToUtf8(t));
            return texts;
          },
          "The offices' river code, water-system name and river name, as read.");

  m.def("_read_supplementary", &ReadSupplementary, py::arg("path"), py::arg("survey"),
        "The supplementary data of `survey`'s sections: a dict of title and arrays.");
  m.def("_read_stakes", &ReadStakes, py::arg("path"), "(EPSG, rows of kp, xy, xy, line).");
  m.def("_write_stakes", &WriteStakes, py::arg("path"), py::arg("epsg"), py::arg("rows"),
        "Saves a stake file safely.");
  m.def("_read_flood_marks", &ReadMarks, py::arg("path"),
        "(title, rows of kp, left, right, note, line).");
  m.def("_write_supplementary", &WriteSupplementary, py::arg("path"), py::arg("title"),
        py::arg("kp"), py::arg("values"),
        "Saves a supplementary data file safely: a record per KP, the values "
        "(value2, roughness, high_water, value5, value6, low_water) NaN where unset.");
  m.def("_write_flood_marks", &WriteMarks, py::arg("path"), py::arg("title"), py::arg("rows"),
        "Saves a flood-mark file safely: rows of kp, left, right (NaN: none), note.");
  m.def("_read", &ReadSurvey, py::arg("path"), py::arg("format"),
        "Reads a survey: format native, db or folder.");
  m.def(
      "_run",
      [](PySurvey& survey, const std::string& name,
         const std::map<std::string, std::vector<std::string>>& options, py::object progress) {
        // Converts the outcome to the tuple the Python wrapper unpacks.
        const RunOutcome o = RunCommand(survey, name, options, progress);
        return py::make_tuple(o.status, o.messages, o.refused, o.charts);
      },
      py::arg("survey"), py::arg("name"), py::arg("options"), py::arg("progress") = py::none(),
      "Runs a batch command; returns (exit status, messages, refused, charts).");
  m.def(
      "_run_on_file",
      [](const std::string& name, const std::string& operand,
         const std::map<std::string, std::vector<std::string>>& options) {
        const cli::BatchCommand* command = cli::FindCommand(name);
        // The counterpart of RunCommand's check: only commands with an operand run here, on the
        // operand's path rather than on a survey.
        if (!command || !command->operand) {
          Raise(usage_error_class, "コマンド " + Utf8ToCp932(name) + " はありません", py::none(),
                py::none());
        }
        auto context = std::make_unique<cli::Context>();
        context->args.command = name;
        context->args.options = options;
        context->args.survey_path = operand;
        // There is no survey, no progress callback and no kept charts, so only the status and
        // messages come back.
        context->ui.print_messages = false;
        int status = 0;
        std::optional<std::string> usage;
        {
          py::gil_scoped_release release;
          try {
            // Only a usage error is caught and raised after the GIL returns; any other exception
            // leaves through the release scope, which takes the GIL back.
            status = cli::RunCommand(*context, *command);
          } catch (const cli::UsageError& e) {
            usage = e.message;
          }
        }
        if (usage) Raise(usage_error_class, *usage, py::none(), py::none());
        std::vector<std::string> messages;
        for (const std::string& m : context->ui.messages) {
          messages.push_back(Cp932ToUtf8(CrLfToLf(m)));
        }
        return py::make_tuple(status, messages);
      },
      py::arg("name"), py::arg("operand"), py::arg("options"),
      "Runs a batch command that reads a file or folder of its own (import-hecras); "
      "returns (exit status, messages).");
  m.def(
      "_commands",
      []() {
        py::list out;
        for (const cli::BatchCommand& c : cli::Commands()) {
          py::list options;
          for (const BatchOption& o : c.options) {
            // An option that takes no value gets None instead of a value name.
            options.append(py::make_tuple(
                o.name, o.value ? py::object(py::str(o.value)) : py::object(py::none()), o.required,
                o.repeatable, Cp932ToUtf8(o.help)));
          }
          out.append(py::make_tuple(c.name, Cp932ToUtf8(c.menu_item), Cp932ToUtf8(c.help),
                                    c.operand != nullptr, options));
        }
        return out;
      },
      "The batch tool's commands: (name, menu item, help, has operand, options).");
}
