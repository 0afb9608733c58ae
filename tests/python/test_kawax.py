"""The Python module against the batch tool and the survey file.

Run by CTest with PYTHONPATH at the build's python folder, KAWAX_CLI the batch tool
and KAWAX_SOURCE the source tree.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import numpy as np

import kawax

SOURCE = os.environ.get("KAWAX_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
CLI = os.environ.get("KAWAX_CLI", "kawax-cli")
SAMPLE = os.path.join(SOURCE, "samples", "sample.csv")
SUPP = os.path.join(SOURCE, "samples", "sample_supp.csv")
MARKS = os.path.join(SOURCE, "samples", "sample_marks.csv")


def cli(*args):
    """The batch tool's run: (exit status, standard output, standard error)."""
    # The same locale as the module's: a chart's font names are the locale's.
    done = subprocess.run([CLI, *args], capture_output=True)
    return done.returncode, done.stdout, done.stderr.decode("utf-8")


def sections_of(path):
    """The sections of a native file as (header fields, legend, L, H) lists, read
    here line by line without Kawax: a header line of thirteen fields, its point
    lines (code, L, H first) and a structure line where the flag is set."""
    with open(path, "rb") as f:
        lines = f.read().decode("cp932").split("\r\n")
    number = lambda text: float(text) if text.strip() else 0.0  # noqa: E731
    out, i = [], 0
    while i < len(lines) and lines[i].strip():
        header = lines[i].split(",")
        count, flag = int(header[6]), int(header[11])
        points = [lines[i + 1 + k].split(",") for k in range(count)]
        out.append(([number(h) for h in header], [int(p[0]) for p in points],
                    [number(p[1]) for p in points], [number(p[2]) for p in points]))
        i += 1 + count + (1 if flag else 0)
    return out


class Scratch(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="kawax-test-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, text):
        with open(self.path(name), "wb") as f:
            f.write(text.encode("cp932").replace(b"\n", b"\r\n"))
        return self.path(name)


class CommandsAgainstBatchTool(Scratch):
    # command, keyword arguments; the batch tool gets the same as options.
    CASES = [
        ("dump", {}),
        ("deepest", {}),
        ("levee", {}),
        ("inland", {}),
        ("levee-toe", {}),
        ("stake", {}),
        ("division", {}),
        ("avg-bed", {"supp": SUPP}),
        ("area", {"kp": 2, "high": 15, "low": 8}),
        ("width", {"supp": SUPP}),
        ("form22", {}),
        ("analyse", {"section": 3}),
        ("uniform", {"section": 3, "slope": 1000, "n": 0.03, "step": 0.5}),
        ("uniform", {"section": 2, "slope": 800, "n": 0.035, "level": 10}),
        ("nonuniform", {"kp": 0, "level": 9, "q": 300, "supp": SUPP}),
        ("nonuniform", {"kp": 0, "level": 10, "q": 300}),
        ("quasi2d", {"kp": 0, "level": 10, "q": 300}),
        ("compare", {"with_": [SAMPLE], "offset": [SAMPLE + "=0.5"], "supp": SUPP}),
        ("capacity", {"supp": SUPP, "q_range": "100:800:50", "start_slope": 1000}),
        ("capacity", {"supp": SUPP, "q_list": "200,400,600", "start_level": 9, "design": 500,
                      "method": "quasi2d"}),
        ("calibrate", {"marks": MARKS, "q": 150, "kp": 0, "level": 13, "supp": SUPP}),
        ("check", {}),
        ("dedupe", {}),
        ("conv33", {}),
        ("set50", {}),
        ("longitudinal", {}),
        ("save", {}),
        ("export-db", {"supp": SUPP}),
    ]

    @staticmethod
    def options(kwargs):
        args = []
        for key, value in kwargs.items():
            option = "--" + key.rstrip("_").replace("_", "-")
            for v in value if isinstance(value, list) else [value]:
                args += [option] if v is True else [option, str(v)]
        return args

    def test_each_command_writes_the_batch_tools_bytes(self):
        for command, kwargs in self.CASES:
            with self.subTest(command=command, options=kwargs):
                expected = self.path("expected.out")
                status, _, stderr = cli(command, *self.options(kwargs), "-o", expected, SAMPLE)
                self.assertEqual(status, 0, stderr)
                result = kawax.run(command, kawax.read(SAMPLE), **kwargs)
                with open(expected, "rb") as f:
                    self.assertEqual(result.bytes, f.read())
                self.assertEqual(result.warnings, [w for w in stderr.splitlines() if w][:len(result.warnings)])

    def test_text_is_what_the_batch_tool_prints(self):
        status, stdout, _ = cli("nonuniform", "--kp", "0", "--level", "9", "--q", "300",
                                "--supp", SUPP, SAMPLE)
        self.assertEqual(status, 0)
        result = kawax.nonuniform(kawax.read(SAMPLE), kp=0, level=9, q=300, supp=SUPP)
        self.assertEqual(result.text, stdout.decode("utf-8"))
        self.assertIn("流量", result.text)

    def test_charts_are_the_batch_tools_files(self):
        status, _, stderr = cli("capacity", "--supp", SUPP, "--q-range", "100:800:50",
                                "--start-slope", "1000", "--chart", self.path("cli.svg"), SAMPLE)
        if status != 0 and ("モジュール" in stderr or "not available" in stderr):
            self.skipTest("built without the chart drawing")
        self.assertEqual(status, 0, stderr)
        kawax.capacity(kawax.read(SAMPLE), supp=SUPP, q_range="100:800:50", start_slope=1000,
                       chart=self.path("py.svg"))
        with open(self.path("cli.svg"), "rb") as a, open(self.path("py.svg"), "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_a_picture_goes_to_its_output(self):
        status, _, stderr = cli("render", "--section", "2", "-o", self.path("cli.png"), SAMPLE)
        if status != 0 and ("モジュール" in stderr or "not available" in stderr):
            self.skipTest("built without the chart drawing")
        result = kawax.render(kawax.read(SAMPLE), section=2, output=self.path("py.png"))
        self.assertEqual(result.text, "")
        with open(self.path("cli.png"), "rb") as a, open(self.path("py.png"), "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_version_is_the_batch_tools(self):
        status, stdout, _ = cli("--version")
        self.assertEqual(status, 0)
        self.assertEqual(stdout.decode().strip(), f"kawax-cli {kawax.__version__}")

    def test_every_batch_command_on_a_survey_is_a_function(self):
        for name in kawax.commands():
            self.assertTrue(callable(getattr(kawax, name)), name)
            self.assertIn("Keyword arguments", getattr(kawax, name).__doc__)


    def test_the_stubs_declare_every_command_with_its_options(self):
        sys.path.insert(0, os.path.join(SOURCE, "src", "python"))
        try:
            import make_stubs
        finally:
            sys.path.pop(0)
        with open(os.path.join(SOURCE, "src", "python", "kawax", "__init__.pyi"),
                  encoding="utf-8") as f:
            text = f.read()
        self.assertEqual(text, make_stubs.stubs(text),
                         "run src/python/make_stubs.py to write the stubs anew")
        for name in kawax.commands():
            self.assertIn(f"\ndef {name}(survey: Survey", text, name)


class Rows(unittest.TestCase):
    def test_nonuniform_rows_are_the_table(self):
        result = kawax.nonuniform(kawax.read(SAMPLE), kp=0, level=9, q=300, supp=SUPP)
        rows = result.rows
        self.assertEqual(len(rows), len(kawax.read(SAMPLE)))
        self.assertAlmostEqual(float(rows["kp"][0]), 0.0)
        self.assertAlmostEqual(float(rows["level"][0]), 9.0)
        # The depth column is the level less the deepest bed, to the table's mm.
        np.testing.assert_allclose(rows["depth"], rows["level"] - rows["bed"], atol=0.0015)
        self.assertTrue(np.all(np.diff(rows["level"]) > 0))
        self.assertEqual((result.units["kp"], result.units["level"], result.units["area"]),
                         ("km", "m", "m2"))

    def test_each_table_has_named_columns(self):
        survey = kawax.read(SAMPLE)
        for command, kwargs in CommandsAgainstBatchTool.CASES:
            if command in ("check", "dedupe", "conv33", "set50", "save", "export-db",
                           "longitudinal", "form22", "analyse"):
                continue  # lists, files and reports, not tables
            with self.subTest(command=command):
                rows = kawax.run(command, survey.copy(), **kwargs).rows
                self.assertIsNotNone(rows)
                self.assertGreater(len(rows), 0)
                unnamed = [n for n in rows.dtype.names if n.startswith("column")]
                self.assertEqual(unnamed, [])

    def test_to_pandas(self):
        try:
            import pandas  # noqa: F401
        except ImportError:
            self.skipTest("pandas is not installed")
        frame = kawax.deepest(kawax.read(SAMPLE)).to_pandas()
        self.assertEqual(len(frame), len(kawax.read(SAMPLE)))


class Arrays(Scratch):
    def test_sections_are_the_files(self):
        survey = kawax.read(SAMPLE)
        expected = sections_of(SAMPLE)
        self.assertEqual(len(survey), len(expected))
        for section, (header, legend, l, h) in zip(survey, expected):
            self.assertAlmostEqual(section.kp, header[0], places=5)
            self.assertAlmostEqual(section.left_stake_height, header[2], places=5)
            self.assertEqual(section.survey_date, int(header[12]))
            self.assertEqual(section.legend.tolist(), legend)
            np.testing.assert_allclose(section.L, np.float32(l))
            np.testing.assert_allclose(section.H, np.float32(h))
            self.assertEqual(section.H.dtype, np.float32)
            self.assertEqual(len(section), len(legend))

    def test_every_point_at_once_is_the_sections_columns(self):
        survey = kawax.read(SAMPLE)
        starts, legend, L, H = survey.points()
        self.assertEqual(len(starts), len(survey) + 1)
        for i, section in enumerate(survey):
            part = slice(starts[i], starts[i + 1])
            np.testing.assert_array_equal(legend[part], section.legend)
            np.testing.assert_array_equal(L[part], section.L)
            np.testing.assert_array_equal(H[part], section.H)
        self.assertEqual(starts[-1], len(H))

    def test_lenient_reads_are_warned(self):
        with open(SAMPLE, "rb") as f:
            text = f.read().decode("cp932").replace("  0,   8.000,  11.800", "  0,   8.000,  1x.800", 1)
        with open(self.path("lenient.csv"), "wb") as f:
            f.write(text.encode("cp932"))
        survey = kawax.read(self.path("lenient.csv"))
        self.assertEqual(len(survey.warnings), 1)
        self.assertIn("3", survey.warnings[0])
        self.assertEqual(kawax.read(SAMPLE).warnings, [])

    def test_indexing_by_position_and_kp(self):
        survey = kawax.read(SAMPLE)
        self.assertEqual(survey[-1].index, len(survey) - 1)
        self.assertAlmostEqual(survey[0.4].kp, 0.4, places=5)
        self.assertEqual(survey[0.4].index, survey[2].index)
        for bad, error in [(len(survey), IndexError), (-len(survey) - 1, IndexError),
                           (99.0, KeyError), ("0", TypeError)]:
            with self.subTest(key=bad):
                with self.assertRaises(error):
                    survey[bad]

    def test_a_survey_edited_through_numpy_is_saved_and_read_back(self):
        survey = kawax.read(SAMPLE)
        section = survey[4]
        section.H = section.H + 0.25
        section.kp = 0.85
        raised = section.H.copy()
        shorter = survey[5]
        shorter.set_points(shorter.legend[:-2], shorter.L[:-2], shorter.H[:-2])
        out = self.path("edited.csv")
        survey.write(out)
        self.assertTrue(survey.modified)
        back = kawax.read(out)
        np.testing.assert_allclose(back[4].H, raised, atol=0.0005)
        self.assertAlmostEqual(back[4].kp, 0.85, places=5)
        self.assertEqual(back[5].point_count, kawax.read(SAMPLE)[5].point_count - 2)
        # Nothing else moved: every other section reads as before.
        original = kawax.read(SAMPLE)
        for i in range(len(back)):
            if i not in (4, 5):
                np.testing.assert_array_equal(back[i].H, original[i].H)
        with open(out, "rb") as f:
            self.assertEqual(back.native_bytes(), f.read())

    def test_a_check_changes_the_survey_only_when_saved(self):
        survey = kawax.read(SAMPLE)
        listed = kawax.check(survey)
        self.assertEqual(survey.native_bytes(), kawax.read(SAMPLE).native_bytes())
        saved = kawax.check(survey, save=self.path("checked.csv"))
        self.assertEqual(saved.text, listed.text)
        with open(self.path("checked.csv"), "rb") as f:
            self.assertEqual(survey.native_bytes(), f.read())
        self.assertNotEqual(survey.native_bytes(), kawax.read(SAMPLE).native_bytes())

    def test_refused_edits_leave_the_section(self):
        survey = kawax.read(SAMPLE)
        section = survey[1]
        before = (section.legend, section.L, section.H)
        cases = [
            ("too few points", lambda: section.set_points([0, 0], [0, 1], [1, 2])),
            ("unknown legend", lambda: setattr(section, "legend", np.full(len(section), 77))),
            ("not a number", lambda: setattr(section, "H", np.full(len(section), np.nan))),
            ("lengths differ", lambda: section.set_points(before[0], before[1][:-1], before[2])),
            ("KP out of range", lambda: setattr(section, "kp", 1e9)),
        ]
        for name, edit in cases:
            with self.subTest(name):
                with self.assertRaises(kawax.UsageError):
                    edit()
                for now, then in zip((section.legend, section.L, section.H), before):
                    np.testing.assert_array_equal(now, then)

    def test_formats_round_trip(self):
        survey = kawax.read(SAMPLE)
        survey.write(self.path("db.txt"), format="db", supp=SUPP)
        survey.write(self.path("folder"), format="folder")
        survey.write(self.path("sample.g01"), format="hecras", supp=SUPP)
        for path, format in [(self.path("db.txt"), "db"), (self.path("folder"), "folder"),
                             (self.path("sample.g01"), "hecras")]:
            with self.subTest(format=format):
                back = kawax.read(path, format=format)
                self.assertEqual(len(back), len(survey))
                for a, b in zip(back, survey):
                    np.testing.assert_allclose(a.H, b.H, atol=0.0005)
                    self.assertAlmostEqual(a.kp, b.kp, places=3)


class FilesBesideTheSurvey(Scratch):
    def test_supplementary_data_by_section(self):
        survey = kawax.read(SAMPLE)
        supp = kawax.read_supplementary(SUPP, survey)
        with open(SUPP, "rb") as f:
            records = [line.split(",") for line in f.read().decode("cp932").split("\r\n")[1:] if line]
        by_kp = {round(float(r[0]), 3): r for r in records}
        self.assertEqual(len(supp.roughness), len(survey))
        for i, section in enumerate(survey):
            record = by_kp.get(round(section.kp, 3))
            if record is None:
                self.assertTrue(np.isnan(supp.roughness[i]))
                continue
            self.assertAlmostEqual(supp.roughness[i], float(record[2]), places=5)
            self.assertAlmostEqual(supp.high_water[i], float(record[3]), places=4)
            self.assertAlmostEqual(supp.low_water[i], float(record[6]), places=4)

    def test_stakes_written_and_read_back_and_used_by_the_batch_tool(self):
        survey = kawax.read(SAMPLE)
        stakes = kawax.Stakes(6677, np.zeros(len(survey), dtype=kawax.STAKE_DTYPE))
        stakes.rows["kp"] = survey.kps()
        stakes.rows["left_x"] = np.arange(len(survey)) * 200.0
        stakes.rows["right_x"] = stakes.rows["left_x"]
        stakes.rows["right_y"] = 150.0
        stakes.write(self.path("stakes.csv"))
        back = kawax.read_stakes(self.path("stakes.csv"))
        self.assertEqual(back.epsg, 6677)
        np.testing.assert_array_equal(back.rows["kp"], survey.kps())
        np.testing.assert_allclose(back.rows["right_y"], 150.0)
        result = kawax.export_riv(survey, stakes=self.path("stakes.csv"))
        status, _, stderr = cli("export-riv", "--stakes", self.path("stakes.csv"), "-o",
                                self.path("cli.riv"), SAMPLE)
        self.assertEqual(status, 0, stderr)
        with open(self.path("cli.riv"), "rb") as f:
            self.assertEqual(result.bytes, f.read())

    def test_flood_marks(self):
        marks = kawax.read_flood_marks(MARKS)
        with open(MARKS, "rb") as f:
            lines = f.read().decode("cp932").split("\r\n")
        self.assertEqual(marks.title, lines[0])
        first = lines[1].split(",")
        self.assertAlmostEqual(marks.rows["kp"][0], float(first[0]))
        self.assertAlmostEqual(marks.rows["left"][0], float(first[1]))
        self.assertAlmostEqual(marks.rows["right"][0], float(first[2]))
        self.assertEqual(marks.rows["line"][0], 2)

    def test_supplementary_data_written_reads_back(self):
        survey = kawax.read(SAMPLE)
        # Files the program wrote (the sample's, the roughness of a HEC-RAS import)
        # keep their bytes.
        survey.write(self.path("river.g01"), format="hecras", supp=SUPP)
        imported = kawax.read(self.path("river.g01"), format="hecras",
                              supp_out=self.path("imported.csv"))
        for path, sections in [(SUPP, survey), (self.path("imported.csv"), imported)]:
            with self.subTest(path):
                kawax.read_supplementary(path, sections).write(self.path("again.csv"))
                with open(path, "rb") as a, open(self.path("again.csv"), "rb") as b:
                    self.assertEqual(b.read(), a.read())
        # Values set from Python, a title in Japanese and a section without a record.
        built = kawax.Supplementary(survey.kps(), roughness=np.linspace(0.025, 0.045, len(survey)),
                                    high_water=np.full(len(survey), 15.1234),
                                    value6=np.arange(len(survey)), title="補完データ 2026,改定")
        built.roughness[3] = np.nan
        built.write(self.path("built.csv"))
        back = kawax.read_supplementary(self.path("built.csv"), survey)
        self.assertEqual(back.title, built.title)
        for field in kawax.Supplementary.FIELDS:
            with self.subTest(field):
                np.testing.assert_array_equal(getattr(back, field),
                                              getattr(built, field).astype(np.float32))
        with open(self.path("built.csv"), "rb") as f:
            lines = f.read().decode("cp932").split("\r\n")
        self.assertEqual(lines[4], "0.600,999,999,15.1234,999,3,999")

    def test_changed_roughness_moves_the_levels_as_manning_says(self):
        survey = kawax.read(SAMPLE)
        supp = kawax.read_supplementary(SUPP, survey)
        before = kawax.nonuniform(survey, kp=0, level=9, q=300, supp=SUPP).rows["level"]
        supp.roughness *= 1.5
        supp.write(self.path("rougher.csv"))
        after = kawax.nonuniform(survey, kp=0, level=9, q=300, supp=self.path("rougher.csv"))
        # The start is given; upstream a rougher bed needs a steeper energy line,
        # so every level above it rises.
        self.assertEqual(after.rows["level"][0], before[0])
        self.assertTrue(np.all(after.rows["level"][1:] > before[1:]), (before, after.rows["level"]))

    def test_flood_marks_written_and_read_back(self):
        marks = kawax.read_flood_marks(MARKS)
        marks.write(self.path("marks.csv"))
        with open(MARKS, "rb") as a, open(self.path("marks.csv"), "rb") as b:
            self.assertEqual(b.read(), a.read())
        rows = np.zeros(3, dtype=kawax.MARK_DTYPE)
        rows["kp"] = [0.1, 0.35, 0.7]
        rows["left"] = [12.6761, np.nan, 12.9]
        rows["right"] = [12.681, 12.61, np.nan]
        rows["note"] = ["", "右岸のみ", "左岸, 電柱の跡"]
        kawax.FloodMarks("2026年7月洪水 痕跡水位", rows).write(self.path("built.csv"))
        back = kawax.read_flood_marks(self.path("built.csv"))
        self.assertEqual(back.title, "2026年7月洪水 痕跡水位")
        for column in ("kp", "left", "right", "note"):
            np.testing.assert_array_equal(back.rows[column], rows[column])
        with open(self.path("built.csv"), "rb") as f:
            self.assertIn("0.350,,12.610,右岸のみ\r\n".encode("cp932"), f.read())

    def test_refused_writes_leave_the_file(self):
        survey = kawax.read(SAMPLE)
        n = len(survey)

        def supp(**changes):
            values = {"kp": survey.kps().astype(np.float64), "roughness": np.full(n, 0.03)}
            values.update(changes)
            return kawax.Supplementary(**values)

        def marks(title="T", **changes):
            rows = np.zeros(2, dtype=kawax.MARK_DTYPE)
            rows["kp"], rows["left"], rows["right"] = [0.1, 0.3], [12.0, 12.5], [12.1, np.nan]
            for column, (i, value) in changes.items():
                rows[column][i] = value
            return kawax.FloodMarks(title, rows)

        kps_with_nan = survey.kps().astype(np.float64)
        kps_with_nan[2] = np.nan
        cases = [
            # what, the object to write, words of the message
            ("missing KP", supp(kp=kps_with_nan), "3 番目"),
            ("roughness not finite", supp(roughness=np.full(n, np.inf)), "roughness"),
            ("level beyond the range", supp(high_water=np.full(n, 2e6)), "high_water"),
            ("lengths differ", supp(low_water=np.zeros(n - 1)), "同じ長さ"),
            ("value6 not an integer", supp(value6=np.full(n, 1.5)), "整数"),
            ("999, which the file reads as no value", supp(high_water=np.full(n, 999.0)), "999"),
            ("title not in cp932", supp(title="補完 🌊"), "「補完 」の次の文字 (U+1F30A)"),
            ("mark without a level", marks(left=(1, np.nan)), "左岸・右岸とも"),
            ("mark without a KP", marks(kp=(0, np.nan)), "距離標"),
            ("mark level not finite", marks(right=(0, -np.inf)), "右岸"),
            ("note not in cp932", marks(note=(1, "한강")), "U+D55C"),
            ("note breaking the line", marks(note=(0, "上流\n下流")), "改行"),
            ("title breaking the line", marks(title="a\r\nb"), "改行"),
        ]
        target = self.write("target.csv", "元のファイル\n")
        for what, data, words in cases:
            with self.subTest(what):
                with self.assertRaises(kawax.UsageError) as caught:
                    data.write(target)
                self.assertIn(words, caught.exception.message)
                with open(target, "rb") as f:
                    self.assertEqual(f.read(), "元のファイル\r\n".encode("cp932"))
        self.assertEqual(sorted(os.listdir(self.dir)), ["target.csv"])

    def test_bad_files_name_their_line(self):
        survey = kawax.read(SAMPLE)
        bad_supp = self.write("supp.csv", "title\n0.000,1.5,abc,15.5\n")
        bad_stakes = self.write("stakes.csv", "EPSG,6677\n1.0,0,0,x,100\n")
        bad_marks = self.write("marks.csv", "title\n0.100,12.6,12.6\nabc,1,2\n")
        for what, call, path, line in [
            ("supplementary", lambda: kawax.read_supplementary(bad_supp, survey), bad_supp, 2),
            ("stakes", lambda: kawax.read_stakes(bad_stakes), bad_stakes, 2),
            ("flood marks", lambda: kawax.read_flood_marks(bad_marks), bad_marks, 3),
        ]:
            with self.subTest(what):
                with self.assertRaises(kawax.Error) as caught:
                    call()
                self.assertEqual(caught.exception.file, path)
                self.assertEqual(caught.exception.line, line)


class Errors(Scratch):
    def test_each_kind_of_bad_input(self):
        with open(SAMPLE, "rb") as f:
            first = f.read().decode("cp932").split("\r\n")[:2]
        short = self.write("short.csv", "\n".join(first) + "\n")
        not_survey = SUPP
        bad_supp = self.write("補完データ.csv", "KAWAXSAMPLE01,2024\n0.000,1.500,x,15.500,2.000,1,7.000\n")
        survey = kawax.read(SAMPLE)
        cases = [
            # what, call, exception, file, line, words of the message
            ("missing file", lambda: kawax.read(self.path("無い.csv")), kawax.Error,
             self.path("無い.csv"), None, "無い.csv"),
            ("not a survey", lambda: kawax.read(not_survey), kawax.Error, not_survey, 1, "測量データ"),
            ("file ends inside a section", lambda: kawax.read(short), kawax.Error, short, 3,
             "short.csv:3:"),
            ("DB format read as one", lambda: kawax.read(SAMPLE, format="db"), kawax.Error, SAMPLE,
             None, ""),
            ("unknown format", lambda: kawax.read(SAMPLE, format="xls"), kawax.UsageError, None, None,
             "format"),
            ("bad supplementary file", lambda: kawax.nonuniform(survey, kp=0, level=9, q=300,
                                                                supp=bad_supp),
             kawax.Error, bad_supp, 2, "補完データ.csv"),
            ("level below the bed", lambda: kawax.nonuniform(survey, kp=0, level=1, q=300),
             kawax.UsageError, None, None, "最深河床高"),
            ("missing option", lambda: kawax.nonuniform(survey, kp=0, level=9), kawax.UsageError,
             None, None, "q"),
            ("unknown option", lambda: kawax.deepest(survey, color="red"), kawax.UsageError, None,
             None, "color"),
            ("not a number", lambda: kawax.uniform(survey, section=1, slope="x", n=0.03, level=9),
             kawax.UsageError, None, None, ""),
            ("picture without output", lambda: kawax.render(survey, section=1), kawax.UsageError,
             None, None, "output"),
        ]
        for what, call, error, file, line, words in cases:
            with self.subTest(what):
                with self.assertRaises(error) as caught:
                    call()
                e = caught.exception
                if file is not None:
                    self.assertEqual(os.path.abspath(e.file), os.path.abspath(file))
                if line is not None:
                    self.assertEqual(e.line, line)
                self.assertIn(words, e.message)
                self.assertEqual(str(e), e.message)

    def test_a_failed_command_leaves_the_survey(self):
        survey = kawax.read(SAMPLE)
        with self.assertRaises(kawax.Error):
            kawax.nonuniform(survey, kp=0, level=9, q=300, supp=self.path("none.csv"))
        self.assertEqual(survey.native_bytes(), kawax.read(SAMPLE).native_bytes())


class Progress(unittest.TestCase):
    KWARGS = {"supp": SUPP, "q_range": "100:800:50", "start_slope": 1000}

    CASES = [
        # command, its options, the total the progress counts to (the runs), and an
        # answer that cancels. The capacity's runs go on beside the reports, so the
        # start is the one report sure to come before they end (a cancel after the
        # first run finds them all done on a busy machine); the calibration reports
        # between its trials and is cancelled after the first.
        (kawax.capacity, KWARGS, 15, lambda done, total: False),
        (kawax.calibrate, {"marks": MARKS, "q": 150, "kp": 0, "level": 13, "supp": SUPP,
                           "reaches": "0,2,4,6"}, None, lambda done, total: done < 1),
    ]

    def test_progress_is_reported_and_cancels(self):
        for command, kwargs, runs, cancel in self.CASES:
            with self.subTest(command.__name__):
                survey = kawax.read(SAMPLE)
                calls = []
                expected = command(survey, **kwargs).bytes
                result = command(survey, progress=lambda done, total: calls.append((done, total)),
                                 **kwargs)
                self.assertEqual(result.bytes, expected)
                # From the start, on the caller's thread, counting up in order.
                total = calls[0][1]
                self.assertEqual(calls[0][0], 0)
                if runs:
                    self.assertEqual(total, runs)
                self.assertTrue(all(t == total for _, t in calls))
                self.assertEqual([d for d, _ in calls], sorted(d for d, _ in calls))
                with self.assertRaises(kawax.Cancelled):
                    command(survey, progress=cancel, **kwargs)
                # The survey is whole after the cancel, and runs again alike.
                self.assertEqual(survey.native_bytes(), kawax.read(SAMPLE).native_bytes())
                self.assertEqual(command(survey, **kwargs).bytes, expected)

    def test_the_survey_is_refused_while_a_command_has_it(self):
        survey = kawax.read(SAMPLE)
        seen = []

        def touch(done, total):
            try:
                survey[0].H
            except kawax.UsageError as e:
                seen.append(e.message)

        kawax.capacity(survey, progress=touch, **self.KWARGS)
        self.assertTrue(seen)
        self.assertIn("実行中", seen[0])
        np.testing.assert_array_equal(survey[0].H, kawax.read(SAMPLE)[0].H)

    def test_an_exception_in_the_callback_stops_the_run(self):
        def fail(done, total):
            raise RuntimeError("stop here")

        with self.assertRaisesRegex(RuntimeError, "stop here"):
            kawax.capacity(kawax.read(SAMPLE), progress=fail, **self.KWARGS)
        with self.assertRaises(kawax.Cancelled):  # a falsy answer of any kind cancels
            kawax.capacity(kawax.read(SAMPLE), progress=lambda d, t: np.bool_(False), **self.KWARGS)


class DocumentationExample(Scratch):
    def test_the_example_of_docs_python_runs(self):
        example = os.path.join(SOURCE, "docs", "python_example.py")
        try:
            import matplotlib  # noqa: F401
        except ImportError:
            self.skipTest("matplotlib is not installed")
        env = dict(os.environ, MPLBACKEND="Agg")
        done = subprocess.run([sys.executable, example, os.path.join(SOURCE, "samples"), self.dir],
                              capture_output=True, env=env)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        with open(self.path("capacity.png"), "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        with open(os.path.join(SOURCE, "docs", "python.md"), encoding="utf-8") as f:
            doc = f.read()
        with open(example, encoding="utf-8") as f:
            self.assertIn(f.read().strip(), doc)


if __name__ == "__main__":
    unittest.main()
