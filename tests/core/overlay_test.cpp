// Overlay sections: the overlay command, the refresh after the section changes, and
// the screen LH data that lists the plotted points with their overlays.
#include "session/overlay.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "session/view_state.h"
#include "fake_user_interface.h"
#include "base/cp932.h"
#include "commands/file_commands.h"
#include "formats/native_file.h"
#include "base/printf.h"
#include "model/document.h"
#include "commands/output_commands.h"
#include "compute/output/screen_lh_data.h"
#include "scratch_dir.h"

namespace kawax {
namespace {

using testing::FakeUserInterface;
using testing::ScratchDir;

// Expected as the only message when a tenth overlay is asked for; the refusal comes before any
// file dialog opens.
const std::string kTooMany = "重ね合わせは９断面までです。";
// Expected when an overlay file has no section whose KP equals the wanted one; the command then
// adds nothing, while a refresh or a print leaves the slot counted but empty.
const std::string kNoSuchKp = "同じ距離標の断面が存在しません。";

// One section of a native file: `points` points at L 0, 5, 10, ... with heights
// from `h`, falling by 1 m a point.
std::string SectionText(const char* kp, int points, float h) {
  // The point count goes in the seventh comma field, and the reader expects that many point lines
  // to follow; too few lines is a fault at the first line that is absent.
  std::string text = Format("%s,100,0,0,0,0,%d,0,0,0,0,0,20240101\r\n", kp, points);
  // Point k is legend 0, L 5k, H h-k. With h 20 the points are (0,20), (5,19), (10,18), so point 3
  // of a ThreeSections(20) overlay reads L 10 and H 18.
  for (int k = 0; k < points; ++k) AppendFormat(text, "0,%.3f,%.3f\r\n", 5.0 * k, h - k);
  return text;
}

// Three sections of KP 1.0, 2.0 and 3.0 with 3 points each.
std::string ThreeSections(float h) {
  // Sections stand in ascending KP order, so section index 2 is KP 2.0, the KP the fixture's
  // current section has.
  return SectionText("1.000", 3, h) + SectionText("2.000", 3, h) + SectionText("3.000", 3, h);
}

class Overlays : public ::testing::Test {
 protected:
  // The survey open, section 2 (KP 2.0) current.
  void SetUp() override {
    // Survey heights start at 10, apart from the 20, 30 and 40 the overlays use, so a survey value
    // cannot pass for an overlay value.
    survey_path = dir.Write("survey.csv", ThreeSections(10));
    Load();
  }
  void Load() {
    std::string message;
    // A fatal assertion in a helper returns only from the helper, so a failed load here does not
    // stop the calling test by itself.
    ASSERT_TRUE(LoadNativeFile(survey_path, document, message)) << message;
    view.flags.OnNativeLoad();
    // This must run after every load: the tests below rely on it to zero the count and clear the
    // active flag.
    view.overlays.OnSurveyLoaded();  // as the program does after every load
    // Overlays are matched by the KP of this section, 2.0, not by its index.
    view.current.section = 2;
  }
  // Runs the overlay command with `path` chosen in the dialog.
  void Open(const std::string& path) {
    // The answer is queued before the command runs, because OverlayOpen asks the fake dialog for a
    // path during the call.
    ui.open_answers.push_back(path);
    OverlayOpen(document, view, ui);
  }
  Survey& survey() { return document.survey(); }
  // Overlay slots are numbered from 1, as paths[] is; a slot never filled has a point count of 0.
  const Section& Slot(int n) { return view.overlays.section(n); }

  ScratchDir dir;
  std::string survey_path;
  Document document;
  ViewState view;
  FakeUserInterface ui;
};

TEST_F(Overlays, SameFileTwiceGivesTwoIdenticalOverlays) {
  const std::string other = dir.Write("other_year.csv", ThreeSections(20));
  Open(other);
  Open(other);

  // The dialog's title, filter and must-exist flag are checked on the first open only.
  ASSERT_EQ(ui.open_dialogs.size(), 2u);
  EXPECT_EQ(ui.open_dialogs[0].title, "重ね合わせ ファイルを開く");
  EXPECT_EQ(ui.open_dialogs[0].filter, "全て(*.*)|*.*||");
  EXPECT_TRUE(ui.open_dialogs[0].must_exist);
  EXPECT_TRUE(ui.messages.empty());
  // The same path is not merged: each open takes the next slot.
  EXPECT_EQ(view.overlays.count, 2);
  EXPECT_TRUE(view.overlays.active);
  EXPECT_EQ(view.overlays.paths[1], other);
  EXPECT_EQ(view.overlays.paths[2], other);
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Slot(n).header.kp, 2.0f);
    ASSERT_EQ(Slot(n).header.point_count, 3);
    // Points are numbered from 1, so points[3] is the last of three: L 5*2 = 10, H 20-2 = 18.
    EXPECT_EQ(Slot(n).points[3].l, 10.0f);
    EXPECT_EQ(Slot(n).points[3].h, 18.0f);
  }
  // One redraw for each overlay added.
  EXPECT_EQ(ui.redraws, 2);
  // Zero means each wait state begun by the command was ended.
  EXPECT_EQ(ui.wait_depth, 0);
  // Adding overlays does not mark the survey document as modified.
  EXPECT_FALSE(document.modified);
}

TEST_F(Overlays, AfterANativeLoadTheCommandStartsAgainAtOverlayOne) {
  const std::string first = dir.Write("first_year.csv", ThreeSections(20));
  const std::string second = dir.Write("second_year.csv", ThreeSections(30));
  Open(first);
  Open(first);
  ASSERT_EQ(view.overlays.count, 2);

  // The reload clears the count and the active flag, so the next open fills slot 1 again.
  Load();
  EXPECT_EQ(view.overlays.count, 0);
  EXPECT_FALSE(view.overlays.active);
  Open(second);

  EXPECT_EQ(view.overlays.count, 1);
  EXPECT_EQ(view.overlays.paths[1], second);
  // Point 1 of the 30 m file has H 30-0.
  EXPECT_EQ(Slot(1).points[1].h, 30.0f);
  EXPECT_EQ(Slot(2).header.point_count, 0);  // the old second overlay is gone
}

TEST_F(Overlays, ATenthOverlayIsRefusedBeforeTheDialog) {
  const std::string other = dir.Write("nine_times.csv", ThreeSections(20));
  for (int i = 0; i < 9; ++i) Open(other);
  ASSERT_EQ(view.overlays.count, 9);
  Open(other);

  // Ten calls but nine dialogs: the tenth is refused before its dialog opens.
  EXPECT_EQ(ui.open_dialogs.size(), 9u);
  EXPECT_EQ(ui.messages, std::vector<std::string>{kTooMany});
  EXPECT_EQ(view.overlays.count, 9);
}

TEST_F(Overlays, CancelledDialogAddsNothing) {
  // nullopt is the fake dialog's answer for a cancelled dialog.
  ui.open_answers.push_back(std::nullopt);
  OverlayOpen(document, view, ui);
  EXPECT_EQ(view.overlays.count, 0);
  EXPECT_FALSE(view.overlays.active);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Overlays, KpMatchingIsExactOnFloats) {
  struct Case {
    const char* survey_kp;
    const char* overlay_kp;
    bool found;
  };
  // "50.2" and "50.200" parse to the same float and match; 50.21 never matches 50.2, since the
  // comparison has no tolerance.
  const Case cases[] = {
      {"50.2", "50.200", true},
      {"50.200", "50.2", true},
      {"50.2", "50.21", false},
      {"50.21", "50.2", false},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.survey_kp) + " against " + c.overlay_kp);
    // Each case writes its own pair of files; the survey has one section, so the current section
    // becomes 1.
    survey_path =
        dir.Write("kp_survey" + std::to_string(i) + ".csv", SectionText(c.survey_kp, 2, 10));
    Load();
    view.current.section = 1;
    // Cleared so that each case sees only its own message.
    ui.messages.clear();
    Open(dir.Write("kp_overlay" + std::to_string(i++) + ".csv", SectionText(c.overlay_kp, 2, 20)));

    // A KP that is not found adds no overlay and leaves the overlays inactive.
    EXPECT_EQ(view.overlays.count, c.found ? 1 : 0);
    EXPECT_EQ(view.overlays.active, c.found);
    EXPECT_EQ(ui.messages,
              c.found ? std::vector<std::string>{} : std::vector<std::string>{kNoSuchKp});
  }
}

TEST_F(Overlays, OverlayKeepsPointsAndStructureTextButNoDivisionBoundaries) {
  // The second point line carries twelve numbers after legend 61, L and H; the line after the
  // points is the structure text.
  const std::string other = dir.Write("divided.csv",
                                      "2.000,0,0,0,0,0,3,0,0,0,0,1,0\r\n"
                                      "0,0,9\r\n"
                                      "61,5,8,0.03,2,0.05,0.1,0.2,0.04,3,0.06,0.1,0.2\r\n"
                                      "0,10,9\r\n"
                                      "橋梁\r\n");
  Open(other);

  ASSERT_EQ(view.overlays.count, 1);
  EXPECT_EQ(Slot(1).points[2].legend, 61);
  EXPECT_EQ(Slot(1).points[2].l, 5.0f);
  EXPECT_EQ(Slot(1).structure_text, "橋梁");
  // An overlay takes no division table and no boundary parameters, even though the file holds
  // them.
  EXPECT_EQ(Slot(1).division[kDivisionCountRow], 0);
  EXPECT_TRUE(IsUnset(Slot(1).boundary[1][kRoughnessLeft]));
  // The survey's L scale and offset are not given to the overlay; it keeps 1 and 0.
  EXPECT_EQ(Slot(1).l_scale, 1.0f);
  EXPECT_EQ(Slot(1).l_offset, 0.0f);
}

// A file that cannot be read to the section is reported with its name and line,
// and leaves nothing behind: the next good file becomes the same overlay.
TEST_F(Overlays, BrokenFileIsReportedAndTakenBack) {
  const std::string good = dir.Write("broken_good.csv", ThreeSections(20));
  struct Case {
    const char* name;
    std::string bytes;  // empty: the file does not exist
    std::string where;
  };
  const Case cases[] = {
      {"empty_line.csv", SectionText("1.000", 3, 20) + "\r\n" + SectionText("2.000", 3, 20), ":5:"},
      {"blank_point.csv", "2.000,0,0,0,0,0,3,0,0,0,0,0,0\r\n0,0,9\r\n   \r\n0,10,9\r\n", ":3:"},
      {"cut_short.csv", "2.000,0,0,0,0,0,3,0,0,0,0,0,0\r\n0,0,9\r\n", ":3:"},
      {"missing.csv", "", ""},
  };
  // Slot 1 is filled first, so each failing open aims at slot 2.
  Open(good);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.bytes.empty() ? dir.File(c.name) : dir.Write(c.name, c.bytes);
    ui.messages.clear();
    Open(path);

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find(path + c.where), std::string::npos) << ui.messages[0];
    EXPECT_EQ(view.overlays.count, 1);
    // A failed read leaves slot 2 and its path as they were before the attempt: empty.
    EXPECT_EQ(view.overlays.paths[2], "");
    EXPECT_EQ(Slot(2).header.kp, 0.0f);
    EXPECT_EQ(Slot(2).header.point_count, 0);
    EXPECT_EQ(ui.wait_depth, 0);
  }
  // A good file after the failures fills the same slot 2.
  Open(good);
  EXPECT_EQ(view.overlays.count, 2);
  EXPECT_EQ(Slot(2).header.point_count, 3);
}

TEST_F(Overlays, RefreshDrawsAMissingKpEmptyAndKeepsTheOthers) {
  const std::string full = dir.Write("refresh_full.csv", ThreeSections(20));
  // This file has KPs 1.0 and 2.0 only, so a refresh to KP 3.0 cannot find a section in it.
  const std::string short_file =
      dir.Write("refresh_short.csv", SectionText("1.000", 2, 30) + SectionText("2.000", 4, 30));
  Open(full);
  Open(short_file);
  ASSERT_EQ(view.overlays.count, 2);

  // Refresh reads every counted slot again at the KP given.
  RefreshOverlays(view.overlays, ui, 3.0f);
  EXPECT_EQ(ui.messages, std::vector<std::string>{kNoSuchKp});
  // The slot whose KP was not found is drawn empty but stays counted, and the overlays stay
  // active.
  EXPECT_EQ(view.overlays.count, 2);
  EXPECT_TRUE(view.overlays.active);
  EXPECT_EQ(Slot(1).header.kp, 3.0f);
  EXPECT_EQ(Slot(1).header.point_count, 3);
  EXPECT_EQ(Slot(2).header.point_count, 0);

  ui.messages.clear();
  RefreshOverlays(view.overlays, ui, 1.0f);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Slot(1).header.kp, 1.0f);
  EXPECT_EQ(Slot(2).header.kp, 1.0f);
  // KP 1.0 of the short file has two points, heights 30 and 29.
  EXPECT_EQ(Slot(2).header.point_count, 2);
  EXPECT_EQ(Slot(2).points[2].h, 29.0f);
  // Refresh fills only counted slots; slot 3 was never opened.
  EXPECT_EQ(Slot(3).header.point_count, 0);
}

TEST_F(Overlays, RefreshSurvivesAFileThatBrokeAndDoesNothingAfterALoad) {
  const std::string steady = dir.Write("steady.csv", ThreeSections(20));
  const std::string changing = dir.Write("changing.csv", ThreeSections(30));
  Open(steady);
  Open(changing);
  dir.Write("changing.csv", SectionText("1.000", 3, 30) + "\r\n");
  std::filesystem::remove(steady);

  RefreshOverlays(view.overlays, ui, 3.0f);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_NE(ui.messages[0].find(steady), std::string::npos) << ui.messages[0];
  EXPECT_NE(ui.messages[1].find(changing + ":5:"), std::string::npos) << ui.messages[1];
  EXPECT_EQ(view.overlays.count, 2);
  EXPECT_EQ(Slot(1).header.point_count, 0);
  EXPECT_EQ(Slot(2).header.point_count, 0);
  EXPECT_EQ(Slot(2).header.kp, 0.0f);  // nothing of the part read before the fault

  // After a reload the overlays are cleared, so the refresh reads nothing even though the file is
  // good again.
  Load();
  ui.messages.clear();
  dir.Write("changing.csv", ThreeSections(30));
  RefreshOverlays(view.overlays, ui, 3.0f);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Slot(2).header.point_count, 0);
}

// Printing reads the overlays of every printed KP beside the screen's: the screen's
// slots and indexes stay as they were, nothing is shown while the pages are drawn,
// and a missing KP and a broken file come back once each in one message.
TEST_F(Overlays, PrintedOverlaysLeaveTheScreensAndGatherOneMessage) {
  const std::string full = dir.Write("print_full.csv", ThreeSections(20));
  const std::string short_file =
      dir.Write("print_short.csv", SectionText("1.000", 2, 30) + SectionText("2.000", 4, 30));
  const std::string changing = dir.Write("print_changing.csv", ThreeSections(40));
  Open(full);
  Open(short_file);
  Open(changing);
  ASSERT_EQ(view.overlays.count, 3);
  dir.Write("print_changing.csv", SectionText("1.000", 3, 40) + "\r\n");
  // Copies of the screen's slot 2 and file indexes, compared once printing is done.
  const Section slot2 = Slot(2);
  const auto indexes = view.overlays.indexes;
  ui.messages.clear();

  PrintedOverlays printed(view.overlays);
  // KP 3.0 comes twice so that the check of one message per fault is not met by chance.
  for (float kp : {1.0f, 2.0f, 3.0f, 3.0f}) {
    const std::vector<const Section*> shown = printed.At(kp);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->header.kp, kp);
    // The short file gives 2 points at KP 1.0, 4 at KP 2.0 and none at KP 3.0, which kp*2 matches
    // for the first two.
    EXPECT_EQ(shown[1]->header.point_count, kp == 3.0f ? 0 : static_cast<int>(kp) * 2);
    EXPECT_EQ(shown[2]->header.point_count, kp == 1.0f ? 3 : 0);
  }
  // Faults met while reading pages are held back, not shown.
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(Slot(2) == slot2);
  EXPECT_EQ(Slot(2).header.kp, 2.0f);
  EXPECT_TRUE(view.overlays.indexes == indexes);

  const std::string message = printed.Message();
  // The gathered text must begin with the missing-KP message followed by the exact lines pinned
  // here.
  EXPECT_EQ(message.find(kNoSuchKp + "\r\n（距離標ＫＰ、2断面）\r\n   3.000,   3.000"), 0u)
      << message;
  const size_t broken = message.find(changing + ":5:");
  EXPECT_NE(broken, std::string::npos) << message;
  // The broken file is named once, although KPs 2.0 and 3.0 and the repeated 3.0 all run into its
  // fault.
  EXPECT_EQ(message.find(changing, broken + 1), std::string::npos) << message;  // once

  // Without active overlays nothing is read and nothing is said.
  Load();
  // After a reload the overlays are inactive: At returns no sections and Message is empty.
  PrintedOverlays none(view.overlays);
  EXPECT_TRUE(none.At(1.0f).empty());
  EXPECT_EQ(none.Message(), "");
}

// Each file is indexed by KP once; a step reads one section of it. A file changed
// on disk is still seen at the next step: through its size or time, or, rewritten
// with both unchanged, through a section that no longer stands where it stood.
TEST_F(Overlays, AChangedFileIsSeenAtTheNextStep) {
  const std::string other = dir.Write("changes.csv", ThreeSections(20));
  Open(other);
  // A reference into the index of slot 1's file, one entry per section.
  const OverlayFileIndex& index = view.overlays.indexes[1];
  ASSERT_EQ(index.sections.size(), 3u);
  EXPECT_EQ(index.sections[2].kp, 3.0f);

  struct Case {
    const char* what;
    std::string bytes;
    bool keep_time;
    float h;  // the height of point 1 of the overlay at KP 3 afterwards
  };
  const Case cases[] = {
      {"heights of another year, same size", ThreeSections(30), false, 30},
      {"sections in another order, size and time kept",
       SectionText("3.000", 3, 40) + SectionText("2.000", 3, 40) + SectionText("1.000", 3, 40),
       true, 40},
      {"a longer file", SectionText("1.000", 5, 50) + SectionText("3.000", 4, 50), false, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken before the write so that the keep_time case can restore it.
    const auto time = std::filesystem::last_write_time(other);
    dir.Write("changes.csv", c.bytes);
    if (c.keep_time) std::filesystem::last_write_time(other, time);
    RefreshOverlays(view.overlays, ui, 3.0f);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Slot(1).header.kp, 3.0f);
    EXPECT_EQ(Slot(1).points[1].h, c.h);
    // The index is rebuilt: the last section's end equals the new file's size in bytes.
    EXPECT_EQ(view.overlays.indexes[1].sections.back().end, c.bytes.size());
  }
}

TEST(OverlayIndex, HoldsEverySectionUpToTheFirstFaultyLine) {
  ScratchDir dir;
  const std::string first = SectionText("1.000", 2, 10);
  const std::string path = dir.Write(
      "indexed.csv", first + SectionText("1.000", 3, 20) + "\r\n" + SectionText("7.000", 2, 30));
  OverlayFileIndex index;
  std::string message;
  // A fault part way through still indexes successfully; the sections before it are kept and the
  // fault is stored as text.
  ASSERT_TRUE(IndexOverlayFile(path, index, message));
  ASSERT_EQ(index.sections.size(), 2u);
  EXPECT_EQ(index.sections[0].begin, 0u);
  EXPECT_EQ(index.sections[1].begin, first.size());
  EXPECT_EQ(index.sections[1].first_line, 4);
  EXPECT_NE(index.fault.find(path + ":8:"), std::string::npos) << index.fault;

  // Two sections of one KP: the first, as reading from the start gives it.
  auto slot = std::make_unique<Section>();
  // Of two sections with the same KP, the first one is read.
  EXPECT_EQ(ReadOverlayFile(path, index, *slot, 1.0f, message), OverlayRead::kFound);
  EXPECT_EQ(slot->header.point_count, 2);
  // A KP only after the faulty line cannot be reached.
  EXPECT_EQ(ReadOverlayFile(path, index, *slot, 7.0f, message), OverlayRead::kBroken);
  EXPECT_EQ(message, index.fault);

  // A file that cannot be opened makes indexing fail, with the file's name in the message.
  EXPECT_FALSE(IndexOverlayFile(dir.File("none.csv"), index, message));
  EXPECT_NE(message.find("none.csv"), std::string::npos);
}

// Screen LH data.

TEST_F(Overlays, ScreenLhListsTheSectionAsDrawnAndEveryOverlayPaddedToTheLongest) {
  // The survey section is listed as drawn: the offset turns L 0, 5, 10 into 10, 15, 20, while the
  // overlays keep their own L.
  survey().section(2).l_offset = 10;
  Open(dir.Write("lh_long.csv", SectionText("2.000", 4, 20)));
  Open(dir.Write("lh_short.csv", SectionText("2.000", 2, 30)));
  ScreenLhData(document, view, ui);

  ASSERT_EQ(ui.results.size(), 1u);
  // Every column is eight characters wide with three decimals; rows beyond a shorter overlay's
  // last point are left blank.
  EXPECT_EQ(ui.results[0],
            "元断面Ｌ,元断面Ｈ,１断面Ｌ,１断面Ｈ,２断面Ｌ,２断面Ｈ\r\n"
            "  10.000,  10.000,   0.000,  20.000,   0.000,  30.000\r\n"
            "  15.000,   9.000,   5.000,  19.000,   5.000,  29.000\r\n"
            "  20.000,   8.000,  10.000,  18.000,        ,        \r\n"
            "        ,        ,  15.000,  17.000,        ,        \r\n");
  EXPECT_EQ(ui.wait_depth, 0);
}

TEST_F(Overlays, ScreenLhAfterALoadWritesOnlyTheSectionAndForgetsTheOverlays) {
  const std::string other = dir.Write("lh_forgotten.csv", ThreeSections(20));
  Open(other);
  Open(other);
  Load();
  // The count is set by hand after the reload; the listing must still leave out the overlays and
  // reset the count to 0.
  view.overlays.count = 2;  // counted, but cleared by the load
  // An L scale of 2 turns L 0, 5, 10 into 0, 10, 20.
  survey().section(2).l_scale = 2;
  ScreenLhData(document, view, ui);

  ASSERT_EQ(ui.results.size(), 1u);
  EXPECT_EQ(ui.results[0],
            "元断面Ｌ,元断面Ｈ\r\n"
            "   0.000,  10.000\r\n"
            "  10.000,   9.000\r\n"
            "  20.000,   8.000\r\n");
  EXPECT_EQ(view.overlays.count, 0);
}

// The batch tool.

class ScreenLhCli : public ::testing::Test {
 protected:
  int Run(const std::string& args) {
    const std::string err_path = dir.File("cli_stderr.txt");
    // The tool's path comes from the KAWAX_CLI macro; the shell sends stdout and stderr to files
    // in the scratch directory.
    const std::string command = std::string(KAWAX_CLI) + " screen-lh " + args + " >" +
                                dir.File("cli_stdout.txt") + " 2>" + err_path;
    const int status = std::system(command.c_str());
    err = ScratchDir::Read(err_path);
    // A run that did not exit normally, such as one killed by a signal, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  ScratchDir dir;
  std::string err;
  // Members are initialized in declaration order, so dir exists before these files are written
  // into it.
  const std::string survey = dir.Write("cli_survey.csv", ThreeSections(10));
  const std::string other = dir.Write("cli_other.csv", ThreeSections(20));
  const std::string out = dir.File("cli_lh.csv");
};

TEST_F(ScreenLhCli, WritesTheSectionWithItsOverlays) {
  ASSERT_EQ(
      Run("--section 3 --overlay " + other + " --overlay " + other + " -o " + out + " " + survey),
      0)
      << err;
  EXPECT_EQ(ScratchDir::Read(out),
            "元断面Ｌ,元断面Ｈ,１断面Ｌ,１断面Ｈ,２断面Ｌ,２断面Ｈ\r\n"
            "   0.000,  10.000,   0.000,  20.000,   0.000,  20.000\r\n"
            "   5.000,   9.000,   5.000,  19.000,   5.000,  19.000\r\n"
            "  10.000,   8.000,  10.000,  18.000,  10.000,  18.000\r\n");
}

TEST_F(ScreenLhCli, OverlayFaults) {
  const std::string lacking = dir.Write("cli_lacking.csv", SectionText("1.000", 3, 20));
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += " --overlay " + other;
  struct Case {
    std::string args;
    int status;
    std::string in_stderr;
  };
  const Case cases[] = {
      {"--overlay " + lacking, 0, Cp932ToUtf8(kNoSuchKp)},
      {"--overlay " + dir.File("cli_missing.csv"), 1, "cli_missing.csv"},
      {ten, 2, "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Run("--section 2 " + c.args + " " + survey), c.status);
    EXPECT_NE(err.find(c.in_stderr), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace kawax
