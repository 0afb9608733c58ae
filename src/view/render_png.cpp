#include "view/render_png.h"

#include <QGuiApplication>
#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPdfWriter>
#include <exception>
#include <memory>
#include <new>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "view/chart_export.h"
#include "view/chart_painter.h"
#include "view/fonts.h"
#include "view/plot_painter.h"
#include "view/print_pages.h"

namespace kawax::view {

namespace {

// Text needs the font database, which needs an application object; the batch tool
// has none and may run without a display.
std::unique_ptr<QGuiApplication> EnsureApplication() {
  if (QCoreApplication::instance()) {
    InstallFontSubstitutions();
    return nullptr;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's notes about the environment are no business of the batch tool's output.
  // One of them is a failure, though: Qt's raster engine hands large fills to the
  // threads of its pool and waits for all of them, so a pool thread that could not
  // start (no room for its stack under a memory limit) would leave the drawing
  // waiting for ever. Nothing has been written while a picture is drawn; the run
  // ends as out of memory, through the program's handler for a std::bad_alloc that
  // cannot be caught.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
      try {
        throw std::bad_alloc();
      } catch (...) {
        std::terminate();
      }
    }
  });
  static int argc = 1;
  static char name[] = "kawax-cli";
  static char* argv[] = {name, nullptr};
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  InstallFontSubstitutions();
  return app;
}

bool SavePng(const QImage& image, const std::string& path, std::string& error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    error = Utf8ToCp932(path) + ": the picture could not be encoded";
    return false;
  }
  return WriteOutputFile(
      path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), error);
}

}  // namespace

bool RenderSectionPng(const Survey& survey, const ViewState& view, int width, int height,
                      const std::string& path, std::string& error) {
  const std::unique_ptr<QGuiApplication> app = EnsureApplication();
  return SavePng(RenderSectionPlot(survey, view, width, height), path, error);
}

bool RenderChartPng(const chart::Chart& chart, int width, int height, const std::string& path,
                    std::string& error) {
  const std::unique_ptr<QGuiApplication> app = EnsureApplication();
  return SavePng(RenderChartImage(chart, width, height), path, error);
}

bool RenderChartFile(const chart::Chart& chart, int width, int height, const std::string& path,
                     std::string& error) {
  const std::unique_ptr<QGuiApplication> app = EnsureApplication();
  return WriteChartFile(chart, width, height, path, error);
}

bool RenderChartBytes(const chart::Chart& chart, int width, int height, const std::string& path,
                      std::string& bytes, std::string& error) {
  const std::unique_ptr<QGuiApplication> app = EnsureApplication();
  return ChartFileBytes(chart, width, height, path, bytes, error);
}

bool PrintSurveyPdf(const Survey& survey, const ViewState& view, PrintedOverlays& overlays,
                    const std::string& title, const std::string& path, std::string& error) {
  const std::unique_ptr<QGuiApplication> app = EnsureApplication();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator(QStringLiteral("Kawax"));
    QPainter painter(&writer);
    const QRect area(0, 0, writer.width(), writer.height());
    const int pages = PrintPageCount(survey.section_count);
    for (int page = 1; page <= pages; ++page) {
      if (page > 1) writer.newPage();
      PrintPage(painter, area, page, QString::fromStdString(title), survey, view, overlays);
    }
  }
  return WriteOutputFile(
      path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), error);
}

}  // namespace kawax::view
