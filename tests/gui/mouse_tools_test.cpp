// The area measurement through the form: 開始, clicks and a drag on the plot frame,
// the area field, the polygon on the picture, and 終了.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "app/main_window.h"
#include "modal_closer.h"
#include "view/section_view.h"

namespace kawax::app {
namespace {

const QString kSample = QStringLiteral(KAWAX_SAMPLES "/sample.csv");

void Send(QWidget* plot, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), QPointF(plot->mapToGlobal(at)), button, held,
                    Qt::NoModifier);
  QApplication::sendEvent(plot, &event);
}

void Click(QWidget* plot, QPoint at) {
  Send(plot, QEvent::MouseButtonPress, at);
  Send(plot, QEvent::MouseButtonRelease, at);
}

TEST(MouseTools, AreaMeasuredWithTheButtonsAndTheMouse) {
  testing::ModalCloser closer;
  MainWindow frame;
  frame.show();
  ASSERT_TRUE(frame.OpenFile(kSample));
  view::SectionView* form = frame.form();
  ViewState& state = frame.view_state();
  Section& section = frame.document().survey().section(state.current.section);
  section.l_scale = 1;
  section.l_offset = 0;
  // 5 pixels per metre both ways, and the section far off the picture so that only
  // the polygon is red.
  const QSize size = form->PictureSize();
  state.plot.range = {size.height() / 5.0f, 0, 10000 + size.width() / 5.0f, 10000};
  form->UpdateSectionDisplay();

  auto* start = qobject_cast<QPushButton*>(form->Widget(Control::kAreaStart));
  auto* end = qobject_cast<QPushButton*>(form->Widget(Control::kAreaEnd));
  auto* area = qobject_cast<QLineEdit*>(form->Widget(Control::kArea));
  QWidget* plot = form->Widget(Control::kPlot);
  ASSERT_TRUE(start->isEnabled());
  ASSERT_FALSE(end->isEnabled());
  start->click();
  EXPECT_EQ(area->text(), QStringLiteral("   0.000"));
  EXPECT_FALSE(start->isEnabled());
  EXPECT_TRUE(end->isEnabled());

  // Clockwise on the plot: up, right, down; the right side is one dragged press.
  Click(plot, {100, 150});
  Click(plot, {100, 100});
  Send(plot, QEvent::MouseButtonPress, {150, 100});
  Send(plot, QEvent::MouseMove, {150, 130});
  Send(plot, QEvent::MouseButtonRelease, {150, 150});
  EXPECT_EQ(area->text(), QStringLiteral(" 100.000"));  // 10 m x 10 m
  const QColor red(255, 0, 0);
  EXPECT_EQ(form->Picture().pixelColor(125, 100), red);  // top side
  EXPECT_EQ(form->Picture().pixelColor(150, 125), red);  // dragged side
  // The readout follows the mouse in stored L and H.
  Send(plot, QEvent::MouseMove, {150, 130});
  EXPECT_EQ(qobject_cast<QLineEdit*>(form->Widget(Control::kCursorL))->text(),
            QStringLiteral("10030.000"));

  end->click();
  EXPECT_EQ(area->text(), QStringLiteral("　　　"));
  EXPECT_TRUE(start->isEnabled());
  EXPECT_FALSE(end->isEnabled());
  EXPECT_NE(form->Picture().pixelColor(125, 100), red);
  EXPECT_TRUE(closer.texts.isEmpty()) << closer.texts.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace kawax::app
