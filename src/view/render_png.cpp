#include "view/render_png.h"

#include <QGuiApplication>
#include <QBuffer>
#include <QByteArray>
#include <memory>

#include "io/cp932.h"
#include "io/file_bytes.h"
#include "view/fonts.h"
#include "view/plot_painter.h"

namespace kawax::view {

bool RenderSectionPng(const Survey& survey, const ViewState& view, int width, int height,
                      const std::string& path, std::string& error) {
  // Text needs the font database, which needs an application object; the batch tool
  // has none and may run without a display.
  std::unique_ptr<QGuiApplication> app;
  if (!QCoreApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes about the environment are no business of the batch tool's output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static int argc = 1;
    static char name[] = "kawax-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  InstallFontSubstitutions();
  const QImage image = RenderSectionPlot(survey, view, width, height);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    error = Utf8ToCp932(path) + ": the picture could not be encoded";
    return false;
  }
  return SaveFileSafely(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                        error);
}

}  // namespace kawax::view
