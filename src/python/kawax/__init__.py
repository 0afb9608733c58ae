"""Kawax for Python: river cross-section surveys and every command of the batch tool.

    import kawax
    survey = kawax.read("sample.csv")
    result = kawax.nonuniform(survey, kp=0, level=9, q=300, supp="sample_supp.csv")
    print(result.text)

A command is a function named after the batch command (``avg-bed`` is ``avg_bed``)
taking the survey and keyword arguments named after the batch tool's options
(``--q-range`` is ``q_range``, ``--with`` is ``with_``; a flag is ``True``; an
option given several times is a list). It returns a `Result` with exactly the text
the batch tool writes. A file that cannot be read raises `Error` with the Japanese
message and the file and line; a value the command refuses raises `UsageError`.
"""

from __future__ import annotations

import os
import re
import shutil
import tempfile
from typing import Any, Callable, Iterator, Optional

import numpy as np

from . import _core

__all__ = ["Error", "UsageError", "Cancelled", "Survey", "Section", "Result", "read", "run",
           "commands", "Supplementary", "read_supplementary", "Stakes", "read_stakes",
           "FloodMarks", "read_flood_marks"]


class Error(Exception):
    """A file could not be read or written, or a command had nothing to give.

    ``message`` is the Japanese message of the desktop program, ``file`` the file it
    names (or None) and ``line`` its line (1-based, or None).
    """

    def __init__(self, message: str, file: Optional[str] = None, line: Optional[int] = None):
        super().__init__(message)
        self.message = message
        self.file = file
        self.line = line


class UsageError(Error, ValueError):
    """A keyword argument the command refuses (the batch tool's exit status 2)."""


class Cancelled(Error):
    """The progress callback cancelled the computation."""


_core._set_errors(Error, UsageError, Cancelled)
__version__ = _core.__version__  # as kawax-cli --version says it


def _module_folder() -> Optional[str]:
    # The batch tool's drawing module: build/lib/kawax beside build/python/kawax,
    # /usr/lib/kawax beside /usr/lib/python3/dist-packages/kawax.
    here = os.path.dirname(os.path.abspath(__file__))
    for folder in (os.path.join(here, "..", "..", "lib", "kawax"),
                   os.path.join(here, "..", "..", "..", "kawax")):
        if os.path.isdir(folder):
            return os.path.normpath(folder)
    return None


_folder = _module_folder()
if _folder:
    _core._set_module_folder(_folder)


class Section:
    """One cross-section: its header values as attributes and its points as arrays.

    ``legend`` (int32), ``L`` (m, float32, the stored horizontal distance) and ``H``
    (m, float32) are fresh arrays, one per column. Change points with
    `set_points` or by assigning a whole column; the values are checked as the
    editor checks them and the section's division table is rebuilt.
    """

    def __init__(self, core: Any):
        self._core = core

    def __getattr__(self, name: str) -> Any:
        return getattr(self._core, name)

    def __setattr__(self, name: str, value: Any) -> None:
        if name == "_core":
            object.__setattr__(self, name, value)
        elif name in ("legend", "L", "H"):
            columns = {"legend": self._core.legend, "L": self._core.L, "H": self._core.H}
            columns[name] = value
            self._core.set_points(columns["legend"], columns["L"], columns["H"])
        else:
            setattr(self._core, name, value)

    def set_points(self, legend, L, H) -> None:
        """Replaces every point: three arrays of the same length (3 to 999)."""
        self._core.set_points(legend, L, H)

    def __len__(self) -> int:
        return self._core.point_count

    def __repr__(self) -> str:
        return f"<kawax.Section KP {self.kp:.3f}, {self.point_count} points>"


class Survey:
    """A survey as Kawax holds it: up to 490 sections of up to 999 points.

    ``len(survey)``, iteration, ``survey[i]`` by position (from 0, negative from the
    end) and ``survey[kp]`` by KP when the key is a float (km).
    """

    def __init__(self, core: Any):
        self._core = core

    def __len__(self) -> int:
        return len(self._core)

    def __iter__(self) -> Iterator[Section]:
        for i in range(len(self)):
            yield Section(self._core._section(i))

    def __getitem__(self, key) -> Section:
        n = len(self)
        if isinstance(key, (int, np.integer)) and not isinstance(key, bool):
            i = int(key)
            if i < 0:
                i += n
            if not 0 <= i < n:
                raise IndexError(f"section {key} of {n}")
            return Section(self._core._section(i))
        if isinstance(key, (float, np.floating)):
            return self.at_kp(float(key))
        raise TypeError("a section is taken by position (int) or by KP (float)")

    def at_kp(self, kp: float) -> Section:
        """The section at KP ``kp`` (within half a metre)."""
        kps = self._core.kps()
        hits = np.flatnonzero(np.abs(kps.astype(np.float64) - kp) < 0.0005)
        if hits.size == 0:
            raise KeyError(f"no section at KP {kp:.3f}")
        return Section(self._core._section(int(hits[0])))

    def points(self) -> tuple:
        """Every point of the survey at once, one array a column: ``(starts, legend,
        L, H)``, where section ``i``'s points are ``starts[i]:starts[i + 1]``."""
        return self._core._points()

    def kps(self) -> np.ndarray:
        """The KP of every section (km, float32)."""
        return self._core.kps()

    @property
    def path(self) -> str:
        """The native file it was read from (empty for the other formats)."""
        return self._core.path

    @property
    def modified(self) -> bool:
        """Whether a section has been changed since the survey was read."""
        return self._core.modified

    @property
    def warnings(self) -> list:
        """What the read took leniently: fields that are not numbers, a UTF-8 file,
        or what the import of a HEC-RAS geometry reported."""
        return self._core.warnings + getattr(self, "_hecras_warnings", [])

    def copy(self) -> "Survey":
        """An independent copy (a check or conversion with ``save=`` changes the
        survey it runs on)."""
        return Survey(self._core._copy())

    def native_bytes(self) -> bytes:
        """The native file's bytes (cp932, CR LF) as `write` saves them."""
        return self._core._bytes()

    def write(self, path: str, format: str = "native", **options: Any) -> "Result":
        """Writes the survey safely: ``format`` is one of `WRITE_FORMATS`.

        The options are the batch command's (``supp=`` for ``db``, ``stakes=`` for
        ``riv``, ``name=`` for ``folder``...). Warnings are in the result.
        """
        if format not in WRITE_FORMATS:
            raise UsageError(f"format は {', '.join(WRITE_FORMATS)} のいずれかです: {format}")
        return run(WRITE_FORMATS[format], self, output=os.fspath(path), **options)

    def __repr__(self) -> str:
        return f"<kawax.Survey {len(self)} sections>"


# Every format a survey is written in, and the batch command that writes it.
WRITE_FORMATS = {
    "native": "save",
    "db": "export-db",
    "folder": "export-folder",
    "riv": "export-riv",
    "longitudinal": "longitudinal",
    "hecras": "export-hecras",
    "geojson": "export-geojson",
}


def read(path: str, format: str = "native", **options: Any) -> Survey:
    """Reads a survey: ``native`` (Kawax's file), ``db`` (DB format file), ``folder``
    (a folder of per-section files) or ``hecras`` (a HEC-RAS geometry file, with the
    options of the batch command import-hecras: ``reach=``, ``rs_unit=``,
    ``kp_offset=``, ``supp_out=``, ``stakes_out=``). Raises `Error` with the file and
    line."""
    path = os.fspath(path)
    if format != "hecras":
        if options:
            raise UsageError(f"{format} の読み込みにオプションはありません")
        return Survey(_core._read(path, format))
    with tempfile.TemporaryDirectory(prefix="kawax-") as scratch:
        native = os.path.join(scratch, "survey.csv")
        args = {"--" + k.replace("_", "-"): _option_values(v) for k, v in options.items()}
        args = {k: v for k, v in args.items() if v is not None}
        known = {o[0] for o in _COMMANDS["import-hecras"][4]}
        for option in args:
            if option not in known:
                raise UsageError(f"import-hecras にオプション {option[2:]} はありません")
        args["-o"] = [native]
        status, messages = _core._run_on_file("import-hecras", path, args)
        if status != 0:
            place = _MESSAGE_PLACE.match(messages[-1]) if messages else None
            raise (UsageError if status == 2 else Error)(
                "\n".join(messages) or f"{path} を読み込めません",
                place.group(1) if place else path, int(place.group(2)) if place else None)
        survey = Survey(_core._read(native, "native"))
        survey._hecras_warnings = messages
        return survey


class Supplementary:
    """A supplementary data file (補完データ): one record per KP, each value an array
    beside ``kp`` (NaN where the record gives none, 999 in the file): ``roughness``
    (n), ``high_water`` (planned high water level, m), ``low_water`` (reference low
    water level, m) and the file's other fields ``value2``, ``value5``, ``value6``
    (an integer); ``title`` is its first line.

    `read_supplementary` gives one record per section of the survey (``kp`` the
    sections' KPs, NaN where no record has the section's KP). Build one with
    ``Supplementary(kp, roughness=..., ...)`` (a value not given is unset) or change
    the arrays of one read, and save it with `write`.
    """

    FIELDS = ("value2", "roughness", "high_water", "value5", "value6", "low_water")

    def __init__(self, kp, roughness=None, high_water=None, low_water=None, value2=None,
                 value5=None, value6=None, title: str = ""):
        self.title = title
        self.kp = np.asarray(kp)
        n = self.kp.shape[0] if self.kp.ndim == 1 else 0
        given = {"roughness": roughness, "high_water": high_water, "low_water": low_water,
                 "value2": value2, "value5": value5, "value6": value6}
        for name, value in given.items():
            setattr(self, name, np.full(n, np.nan) if value is None
                    else np.asarray(value, dtype=np.float64))

    def write(self, path: str) -> None:
        """Saves the file safely: the title line, then a record per KP in order,
        the way the program writes it (cp932, CR LF). Refuses with `UsageError`
        what the program could not read back: a KP that is missing (NaN) or not
        finite, a value that is not finite or out of range, a ``value6`` that is not
        an integer, arrays of another length than ``kp``, a title with a line break
        or a character cp932 lacks. Nothing is written then."""
        _core._write_supplementary(os.fspath(path), self.title, _floats(self.kp),
                                   [_floats(getattr(self, f)) for f in self.FIELDS])


def _floats(values) -> np.ndarray:
    try:
        return np.asarray(values, dtype=np.float64)
    except (TypeError, ValueError) as e:
        raise UsageError(f"数値の配列ではありません: {e}") from None


def read_supplementary(path: str, survey: Survey) -> Supplementary:
    """Reads a supplementary data file for the sections of ``survey``: one record
    per section."""
    return Supplementary(**_core._read_supplementary(os.fspath(path), survey._core))


STAKE_DTYPE = np.dtype([("kp", np.float32), ("left_x", np.float64), ("left_y", np.float64),
                        ("right_x", np.float64), ("right_y", np.float64), ("line", np.int32)])


class Stakes:
    """A stake file: the plane coordinates (m) of each KP's left and right stake,
    ``rows`` a structured array of kp, left_x, left_y, right_x, right_y and the line
    it was read from; ``epsg`` its coordinate system (0 when the file names none)."""

    def __init__(self, epsg: int, rows: np.ndarray):
        self.epsg = epsg
        self.rows = rows

    def write(self, path: str) -> None:
        """Saves the stake file safely (the rows as they are now)."""
        r = self.rows
        _core._write_stakes(os.fspath(path), int(self.epsg),
                            np.column_stack([r["kp"], r["left_x"], r["left_y"], r["right_x"],
                                             r["right_y"]]).astype(np.float64).tolist())


def read_stakes(path: str) -> Stakes:
    """Reads a stake file (距離標の座標)."""
    epsg, rows = _core._read_stakes(os.fspath(path))
    return Stakes(epsg, np.array(rows, dtype=STAKE_DTYPE))


MARK_DTYPE = np.dtype([("kp", np.float64), ("left", np.float64), ("right", np.float64),
                       ("note", object), ("line", np.int32)])


class FloodMarks:
    """A flood-mark file (痕跡水位): ``rows`` a structured array of kp (km), left and
    right mark levels (m, NaN for none), the note (str) and the line it was read
    from; ``title`` its first line. Build one with ``FloodMarks(title,
    np.zeros(n, dtype=MARK_DTYPE))`` and fill the columns, or change one read, and
    save it with `write`."""

    def __init__(self, title: str, rows: np.ndarray):
        self.title = title
        self.rows = rows

    def write(self, path: str) -> None:
        """Saves the file safely (cp932, CR LF): the title line, then per row its
        KP, the two levels (NaN: an empty field) and the note when it has one; the
        ``line`` column is not written. Refuses with `UsageError` what the program
        could not read back: a KP that is missing (NaN) or not finite, a row without
        either level, a level out of range, a title or note with a line break or a
        character cp932 lacks. Nothing is written then."""
        r = self.rows
        notes = [n if isinstance(n, str) else ("" if n is None or n == 0 else str(n))
                 for n in r["note"]]
        _core._write_flood_marks(os.fspath(path), self.title,
                                 list(zip(_floats(r["kp"]).tolist(), _floats(r["left"]).tolist(),
                                          _floats(r["right"]).tolist(), notes)))


def read_flood_marks(path: str) -> FloodMarks:
    """Reads a flood-mark file."""
    title, rows = _core._read_flood_marks(os.fspath(path))
    return FloodMarks(title, np.array(rows, dtype=MARK_DTYPE))


class Result:
    """What a command gave.

    ``text``: the table as the desktop program shows it (str, LF line ends);
    ``bytes``: the same as the batch tool's ``-o`` writes it (cp932, CR LF);
    ``warnings``: the messages the batch tool writes to standard error;
    ``rows``: the table as a numpy structured array where the command has one
    (read from the text: to the precision the table prints; see kawax._tables.NAMES
    for the columns' English names and units);
    ``series``: each chart the batch tool can draw, by its option's name
    (``"chart"``, ``"profile_chart"``...), as a dict of ``title``, ``x_label``,
    ``y_label``, ``y2_label``, ``series`` (``name``, ``x``, ``y``, ``colour``,
    ``linestyle``, ``linewidth``, ``marker``, ``axis``), ``bands`` (``x``, ``low``,
    ``high``...) and ``x_marks``. `plot` draws one with matplotlib.
    """

    def __init__(self, command: str, data: bytes, warnings: list, rows: Optional[np.ndarray],
                 series: Optional[dict] = None):
        self.series = series or {}
        self.command = command
        self.bytes = data
        self.text = data.decode("cp932", errors="replace").replace("\r\n", "\n")
        self.warnings = warnings
        self.rows = rows

    @property
    def units(self) -> dict:
        """The unit of each column of `rows` ("km", "m", "m2", "m3/s"...; "" for none)."""
        from . import _tables  # noqa: PLC0415

        return {} if self.rows is None else {n: _tables.unit(n) for n in self.rows.dtype.names}

    def to_pandas(self):
        """The rows as a pandas DataFrame (needs pandas)."""
        import pandas  # noqa: PLC0415 (optional)

        if self.rows is None:
            raise UsageError(f"{self.command} の結果に表の行はありません")
        return pandas.DataFrame.from_records(self.rows)

    def plot(self, name: str = "chart", ax=None):
        """Draws chart ``name`` of `series` on a matplotlib Axes (a new figure's
        without one) and returns the Axes."""
        import matplotlib.pyplot as plt  # noqa: PLC0415 (optional)

        if name not in self.series:
            raise UsageError(f"{self.command} の結果に図 {name} はありません")
        chart = self.series[name]
        if ax is None:
            ax = plt.figure(figsize=(12, 6)).add_subplot()
        right = None
        for band in chart["bands"]:
            target = ax if band["axis"] == "left" else (right or ax.twinx())
            target.fill_between(band["x"], band["low"], band["high"], alpha=band["alpha"],
                                color=np.array(band["colour"]) / 255, label=band["name"] or None)
        for s in chart["series"]:
            if s["axis"] == "right":
                right = right or ax.twinx()
            target = ax if s["axis"] == "left" else right
            target.plot(s["x"], s["y"], color=np.array(s["colour"]) / 255,
                        linestyle=s["linestyle"] if s["linewidth"] > 0 else "none",
                        linewidth=s["linewidth"] * 0.75, marker=s["marker"] or None,
                        label=s["name"] or None)
        for mark in chart["x_marks"]:
            ax.axvline(mark["x"], color=np.array(mark["colour"]) / 255, linewidth=0.8)
        ax.set_title(chart["title"])
        ax.set_xlabel(chart["x_label"])
        ax.set_ylabel(chart["y_label"])
        if right is not None:
            right.set_ylabel(chart["y2_label"])
        ax.grid(True, linewidth=0.3)
        if any(s["name"] for s in chart["series"]):
            ax.legend()
        return ax

    def __str__(self) -> str:
        return self.text

    def __repr__(self) -> str:
        return f"<kawax.Result {self.command}: {len(self.text.splitlines())} lines>"


_COMMANDS = {c[0]: c for c in _core._commands()}
_MESSAGE_PLACE = re.compile(r"^(.+?):(\d+): ")


def commands() -> list:
    """The batch commands a survey runs, by their Python names."""
    return sorted(_python_name(name) for name, c in _COMMANDS.items() if not c[3])


def _python_name(name: str) -> str:
    return name.replace("-", "_")


def _option_values(value: Any) -> Optional[list]:
    if value is None or value is False:
        return None
    if value is True:
        return [""]
    if isinstance(value, (list, tuple)):
        return [v for item in value for v in _option_values(item) or []]
    if isinstance(value, os.PathLike):
        return [os.fspath(value)]
    if isinstance(value, (float, np.floating)):
        return [repr(float(value))]
    return [str(value)]


def run(command: str, survey: Survey, *, output: Optional[str] = None,
        progress: Optional[Callable[[int, int], Any]] = None, **options: Any) -> Result:
    """Runs batch command ``command`` (``"nonuniform"``) on ``survey``.

    ``output``: the file (or folder) the batch tool's ``-o`` names; without it the
    text is only returned. A command whose ``-o`` is a picture, a PDF or a folder
    (``render``, ``profile``, ``print``, ``export_folder``) needs it. ``progress(done, total)`` hears the progress of a long
    computation and cancels it by returning False (`Cancelled` is raised).
    """
    name = command.replace("_", "-")
    if name not in _COMMANDS or _COMMANDS[name][3]:
        raise UsageError(f"コマンド {command} はありません")
    known = {o[0]: o for o in _COMMANDS[name][4]}
    args: dict = {}
    for key, value in options.items():
        option = "--" + key.rstrip("_").replace("_", "-")
        if option not in known:
            raise UsageError(f"{command} にオプション {key} はありません")
        values = _option_values(value)
        if values is None:
            continue
        if len(values) > 1 and not known[option][3]:
            raise UsageError(f"{key} は一つだけ与えてください")
        if known[option][1] is None:
            values = [""]
        args[option] = values
    for option, o in known.items():
        if o[2] and option != "-o" and option not in args:
            raise UsageError(f"{command} には {option[2:].replace('-', '_')} が要ります")
    # A command whose -o is a picture, a PDF or a folder writes only there.
    writes_file = "-o" in known and known["-o"][1] == "FILE"
    if output is not None and "-o" not in known:
        raise UsageError(f"{command} は output を取りません")
    if output is None and "-o" in known and known["-o"][2] and not writes_file:
        raise UsageError(f"{command} には output ({known['-o'][1]}) が要ります")
    scratch = None
    try:
        if output is not None:
            args["-o"] = [os.fspath(output)]
        elif "-o" in known:
            scratch = tempfile.mkdtemp(prefix="kawax-")
            args["-o"] = [os.path.join(scratch, "result.txt")]
        status, messages, refused, charts = _core._run(survey._core, name, args, progress)
        if status != 0:
            text = "\n".join(messages) or f"{command} は何も書きませんでした"
            place = _MESSAGE_PLACE.match(messages[-1]) if messages else None
            error = UsageError if status == 2 or refused else Error
            raise error(text, place.group(1) if place else None,
                        int(place.group(2)) if place else None)
        data = b""
        written = args.get("-o", [None])[0]
        if written and writes_file and os.path.isfile(written):
            with open(written, "rb") as f:
                data = f.read()
        series: dict = {}
        for option, chart in charts:
            key = option.lstrip("-").replace("-", "_")
            if key in series:  # an option given several times (--hq)
                key += f"_{sum(1 for k in series if k.startswith(key))}"
            series[key] = chart
        return Result(name, data, messages, _rows(name, data), series)
    finally:
        if scratch:
            shutil.rmtree(scratch, ignore_errors=True)


def _rows(name: str, data: bytes) -> Optional[np.ndarray]:
    from . import _tables  # noqa: PLC0415

    return _tables.rows(name, data)


def _make_command(name: str, help_text: str, menu: str, options: list) -> Callable[..., Result]:
    def command(survey: Survey, *, output: Optional[str] = None,
                progress: Optional[Callable[[int, int], Any]] = None, **kwargs: Any) -> Result:
        return run(name, survey, output=output, progress=progress, **kwargs)

    lines = [help_text + (f" ({menu})" if menu else ""), "", "Keyword arguments (the batch tool's options):"]
    for option, value, required, repeatable, text in options:
        if option == "-o":
            key = "output"
        else:
            key = option[2:].replace("-", "_") + ("_" if option == "--with" else "")
        flags = ", ".join(f for f, on in (("required", required), ("list", repeatable)) if on)
        lines.append(f"  {key}={value or 'True'}: {text}" + (f" [{flags}]" if flags else ""))
    lines.append("  progress=callable(done, total): False cancels")
    command.__name__ = _python_name(name)
    command.__qualname__ = command.__name__
    command.__doc__ = "\n".join(lines)
    return command


for _name, _menu, _help, _operand, _options in _COMMANDS.values():
    if not _operand:
        globals()[_python_name(_name)] = _make_command(_name, _help, _menu, _options)
        __all__.append(_python_name(_name))
