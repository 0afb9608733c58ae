// kawax-cli render draws the picture the form draws, through the same code.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "edit/display_range.h"
#include "io/native_file.h"
#include "view/plot_painter.h"

namespace kawax::view {
namespace {

const QString kCli = QStringLiteral(KAWAX_CLI);
const QString kSample = QStringLiteral(KAWAX_SAMPLES "/sample.csv");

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
  view.current_section = 3;
  ResetDisplayRange(document.survey(), view);
  const QImage expected = RenderSectionPlot(document.survey(), view, 400, 200);
  const QImage written = QImage(png).convertToFormat(expected.format());
  ASSERT_EQ(written.size(), QSize(400, 200));
  EXPECT_TRUE(written == expected);
}

TEST(RenderCommand, RefusesBadOptionsAndUnwritableFiles) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("x.png"));
  EXPECT_EQ(RunCli({"render", "--section", "3", "--size", "400", "-o", png, kSample}), 2);
  EXPECT_EQ(RunCli({"render", "--section", "99", "-o", png, kSample}), 2);
  EXPECT_EQ(RunCli({"render", "--section", "1", "-o", dir.filePath("no/such/dir/x.png"), kSample}),
            1);
}

}  // namespace
}  // namespace kawax::view
