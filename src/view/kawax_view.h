#pragma once
// CKawaxView: the form that fills the main window: the fields and buttons of the
// current section and point, the plot with its pan buttons, the section header,
// the structure text and the division-boundary parameters.
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QWidget>
#include <map>

#include "edit/mouse_tools.h"
#include "edit/view_state.h"
#include "model/document.h"

class QLabel;
class QLineEdit;
class QMouseEvent;

namespace kawax::view {

// The plot frame (control 1051): a black frame that shows the off-screen picture,
// 10 pixels narrower and lower than the frame, copied as it is to its client origin,
// so that a mouse position in the frame is a pixel of the picture.
class PlotFrame : public QFrame {
  Q_OBJECT
 public:
  explicit PlotFrame(QWidget* parent);
  void SetPicture(const QImage* picture) { picture_ = picture; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage* picture_ = nullptr;
};

class CKawaxView : public QWidget {
  Q_OBJECT
 public:
  CKawaxView(Document& document, ViewState& view, QWidget* parent = nullptr);

  // Fills the fields, redraws the off-screen picture at the plot's size and shows
  // both. Needs a current section (1 or more).
  void UpdateSectionDisplay();
  // Enabled states and colours of the controls after the view state changed.
  void RefreshControls();

  QWidget* Control(int id) const;
  const QImage& Picture() const { return picture_; }
  // The picture size for the plot frame's current size: 5 pixels in on each side.
  QSize PictureSize() const;

  // Where the form's buttons and the plot's mouse tools ask the user and redraw.
  void SetUserInterface(UserInterface& ui) { ui_ = &ui; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void LayoutControls();
  void TransferFields();
  void ConnectMouseTools();
  // The plot's mouse events; false when no tool used the event.
  bool PlotMouseEvent(QEvent::Type type, const QMouseEvent& event);
  void ApplyMouseOutcome(const MouseOutcome& outcome);

  Document& document_;
  ViewState& view_;
  std::map<int, QWidget*> controls_;
  PlotFrame* plot_ = nullptr;
  QImage picture_;
  UserInterface* ui_ = nullptr;
};

}  // namespace kawax::view
