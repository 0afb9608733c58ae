/*
 * Turns a chart into file bytes: the path's extension picks PNG, SVG or PDF, and each helper
 * paints the chart into an in-memory buffer through the shared chart painter. WriteChartFile then
 * passes those bytes to SaveFileSafely only when drawing succeeded.
 */
#include "view/chart_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "view/chart_painter.h"

namespace kawax::view {
namespace {

// The chart's font under the family it resolves to (an IPA font), so that an SVG
// names a font its reader can find rather than the Windows name the program asks for.
QFont ResolvedChartFont() {
  QFont font = ChartFont();
  // QFontInfo reports the family the requested font actually resolved to on this system.
  font.setFamily(QFontInfo(font).family());
  return font;
}

QByteArray PngBytes(const chart::Chart& chart, int width, int height) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // ChartFileBytes treats an empty array as a failed drawing.
  if (!RenderChartImage(chart, width, height).save(&buffer, "PNG")) return {};
  return bytes;
}

QByteArray SvgBytes(const chart::Chart& chart, int width, int height) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(width, height));
  // Size and view box match, so one SVG unit is one chart pixel.
  svg.setViewBox(QRect(0, 0, width, height));
  svg.setResolution(96);
  svg.setTitle(QString::fromStdString(Cp932ToUtf8(chart.title)));
  svg.setDescription(QStringLiteral("Kawax"));
  {
    QPainter painter(&svg);
    PaintChart(painter, chart, QRectF(0, 0, width, height), ResolvedChartFont());
  }
  return bytes;
}

QByteArray PdfBytes(const chart::Chart& chart, int width, int height) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The painter is declared after the writer so it ends first; both finish before the bytes are
    // returned.
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Kawax"));
    pdf.setTitle(QString::fromStdString(Cp932ToUtf8(chart.title)));
    // One page the size of the picture: a pixel is 1/96 inch, 0.75 point.
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(width * 0.75, height * 0.75), QPageSize::Point,
                                            QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // At 96 dots an inch painter units equal the pixels above: an 800 x 600 chart fills a 600 x
    // 450 point page.
    pdf.setResolution(96);
    QPainter painter(&pdf);
    PaintChart(painter, chart, QRectF(0, 0, width, height), ResolvedChartFont());
  }
  return bytes;
}

}  // namespace

bool ChartFileBytes(const chart::Chart& chart, int width, int height, const std::string& path,
                    std::string& bytes, std::string& error) {
  const std::optional<ChartFileFormat> format = ChartFileFormatOf(path);
  if (!format) {
    error = Utf8ToCp932(path) + Utf8ToCp932(": 拡張子を .png、.svg または .pdf にしてください。");
    return false;
  }
  QByteArray drawn;
  switch (*format) {
    case ChartFileFormat::kPng: drawn = PngBytes(chart, width, height); break;
    case ChartFileFormat::kSvg: drawn = SvgBytes(chart, width, height); break;
    case ChartFileFormat::kPdf: drawn = PdfBytes(chart, width, height); break;
  }
  // An empty result from any format is reported as a drawing failure naming the path.
  if (drawn.isEmpty()) {
    error = Utf8ToCp932(path) + Utf8ToCp932(": 図を書き出せませんでした。");
    return false;
  }
  bytes.assign(drawn.constData(), static_cast<size_t>(drawn.size()));
  return true;
}

bool WriteChartFile(const chart::Chart& chart, int width, int height, const std::string& path,
                    std::string& error) {
  std::string bytes;
  // The short-circuit leaves the file untouched when the chart could not be drawn.
  return ChartFileBytes(chart, width, height, path, bytes, error) &&
         SaveFileSafely(path, bytes, error);
}

}  // namespace kawax::view
