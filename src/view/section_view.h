#pragma once
// SectionView: the form that fills the main window: the fields and buttons of the
// current section and point, the plot with its pan buttons, the section header,
// the structure text and the division-boundary parameters.
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QWidget>
#include <functional>
#include <map>

#include "session/mouse_tools.h"
#include "session/view_state.h"
#include "model/document.h"

class QLabel;
class QLineEdit;
class QMouseEvent;
class QTimer;

namespace kawax {
class UserInterface;
}

namespace kawax::view {

// The plot frame (control 1051): a black frame that shows the off-screen picture,
// 10 pixels narrower and lower than the frame, copied as it is to its client origin,
// so that a mouse position in the frame is a pixel of the picture.
class PlotFrame : public QFrame {
  Q_OBJECT
 public:
  explicit PlotFrame(QWidget* parent);
  void SetPicture(const QImage* picture) { picture_ = picture; }
  // Gets the left-button presses, moves and releases that reach the frame itself;
  // returns whether it used the event (a press it used grabs the mouse until the
  // release).
  std::function<bool(QEvent::Type, QPoint)> point_drag;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ForwardToDrag(QMouseEvent* event);
  const QImage* picture_ = nullptr;
};

class SectionView : public QWidget {
  Q_OBJECT
 public:
  SectionView(Document& document, ViewState& view, QWidget* parent = nullptr);

  // Fills the fields, redraws the off-screen picture at the plot's size and shows
  // both. Needs a current section (1 or more).
  void UpdateSectionDisplay();
  // Shows no section: every field empty and an empty plot (before a load, and after
  // loading a file without sections).
  void ClearSectionDisplay();
  // Enabled states and colours of the controls after the view state changed.
  void RefreshControls();
  // Where the form's buttons report to the user and ask for redraws; the buttons do
  // nothing until it is set.
  void SetUserInterface(UserInterface* ui) { ui_ = ui; }

  QWidget* Widget(Control id) const;
  const QImage& Picture() const { return picture_; }
  // The picture size for the plot frame's current size: 5 pixels in on each side.
  QSize PictureSize() const;

 signals:
  // A button of the form changed the survey or the command flags: the menus and the
  // title follow.
  void EditedByForm();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void LayoutControls();
  // Fits the fields' fonts and the captions' widths to the rectangles just laid out.
  void FitTexts();
  void TransferFields();
  void ConnectEditButtons();

  // Whether every text typed into the form has a cp932 form; if not, says which
  // character has none and puts the keyboard into its field.
  bool TypedTextsFitTheFile();

  using FormCommand = void (*)(Document&, ViewState&, UserInterface&);
  void RunFormCommand(FormCommand command);
  // The drag of the current point on the plot; false when the event is not part of
  // a drag.
  bool PointDragMouse(QEvent::Type type, QPoint at);
  // The navigation buttons: clicks, and the timers of the press-and-hold buttons.
  void ConnectNavigation();
  void ConnectMouseTools();
  // The plot's mouse events; false when no tool used the event.
  bool PlotMouseEvent(QEvent::Type type, const QMouseEvent& event);
  void ApplyMouseOutcome(const MouseOutcome& outcome);

  Document& document_;
  ViewState& view_;
  std::map<Control, QWidget*> controls_;
  std::map<Control, QRect> template_rects_;  // dialog units, by control
  UserInterface* ui_ = nullptr;
  std::map<Control, QTimer*> repeat_timers_;
  PlotFrame* plot_ = nullptr;
  QImage picture_;
};

}  // namespace kawax::view
