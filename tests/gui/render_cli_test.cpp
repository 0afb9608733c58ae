// kawax-cli render draws the picture the form draws, through the same code.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <utility>
#include <QProcess>
#include <QTemporaryDir>

#include "session/display_range.h"
#include "formats/native_file.h"
#include "view/plot_painter.h"

namespace kawax::view {
namespace {

// The tool's path comes from the KAWAX_CLI build macro.
const QString kCli = QStringLiteral(KAWAX_CLI);
const QString kSample = QStringLiteral(KAWAX_SAMPLES "/sample.csv");

// Returns -1 if the tool runs past 60 s, otherwise its exit code; standard error is discarded.
int RunCli(const QStringList& args) {
  QProcess process;
  process.start(kCli, args);
  if (!process.waitForFinished(60000)) return -1;
  return process.exitCode();
}

TEST(RenderCommand, WritesThePlotOfTheSection) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("s3.png"));
  ASSERT_EQ(RunCli({"render", "--section", "3", "--size", "400x200", "-o", png, kSample}), 0);

  Document document;
  std::string message;
  ASSERT_TRUE(LoadNativeFile(kSample.toStdString(), document, message)) << message;
  ViewState view;
  view.current.section = 3;
  // The expected picture uses the display range reset for section 3. The written file must match
  // it pixel for pixel, so the tool must choose the same range.
  ResetDisplayRange(document.survey(), view);
  const QImage expected = RenderSectionPlot(document.survey(), view, 400, 200);
  // The written PNG is converted to the expected format, so == compares pixels and size.
  const QImage written = QImage(png).convertToFormat(expected.format());
  ASSERT_EQ(written.size(), QSize(400, 200));
  EXPECT_TRUE(written == expected);
}

TEST(RenderCommand, DrawsOverlaysOfTheSameKp) {
  QTemporaryDir dir;
  // A one-section survey whose KP the sample has (0.400, section 3), inside its range,
  // and one whose KP it lacks.
  const QString same = dir.filePath(QStringLiteral("same.csv"));
  const QString other = dir.filePath(QStringLiteral("other.csv"));
  // Two one-section files: "same" has KP 0.400, which is section 3 of the sample, and "other" has
  // KP 9.900, which the sample lacks.
  for (const auto& [path, kp] : {std::pair{same, "0.400"}, std::pair{other, "9.900"}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("   ") + kp +
            ",,,,,,   3,,,,, 0,20010401\r\n   0,   0.000,  15.000\r\n  48,  60.000,   6.000\r\n"
            "   0, 120.000,  15.000\r\n");
  }
  // Counts only exact pure red (255, 0, 0) pixels.
  auto red_pixels = [](const QString& path) {
    const QImage image(path);
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) red += image.pixelColor(x, y) == QColor(255, 0, 0);
    }
    return red;
  };
  const QString plain = dir.filePath(QStringLiteral("plain.png"));
  ASSERT_EQ(RunCli({"render", "--section", "3", "--size", "400x200", "-o", plain, kSample}), 0);
  const QString png = dir.filePath(QStringLiteral("o.png"));
  QProcess cli;
  // --overlay may be repeated, one file each.
  cli.start(kCli, {"render", "--section", "3", "--size", "400x200", "--overlay", same, "--overlay",
                   other, "-o", png, kSample});
  ASSERT_TRUE(cli.waitForFinished(60000));
  EXPECT_EQ(cli.exitCode(), 0);
  // The overlay without a matching KP is reported on standard error, but the run still exits with
  // 0.
  EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError())
                  .contains(QStringLiteral("同じ距離標の断面が存在しません。")));
  // The overlay's line adds red to the current-point ring.
  EXPECT_GT(red_pixels(png), red_pixels(plain) + 150);
}

TEST(RenderCommand, RefusesBadOptionsAndUnwritableFiles) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("x.png"));
  // A size without a height is rejected with 2.
  EXPECT_EQ(RunCli({"render", "--section", "3", "--size", "400", "-o", png, kSample}), 2);
  // Section 99 does not exist in the sample, so the run gives 2.
  EXPECT_EQ(RunCli({"render", "--section", "99", "-o", png, kSample}), 2);
  // An output directory that does not exist gives 1, the file error code.
  EXPECT_EQ(RunCli({"render", "--section", "1", "-o", dir.filePath("no/such/dir/x.png"), kSample}),
            1);
}

}  // namespace
}  // namespace kawax::view
