/*
 * Builds the main section form from its placement table, lays it out by size and binds its
 * buttons, fields and plot to the session functions that edit the document and the view state. The
 * plot frame shows `picture_`, an off-screen image owned here and redrawn by UpdateSectionDisplay.
 * Mouse events on the frame pass first through this widget's event filter to the plot tools, and
 * only those the filter leaves unused reach PlotFrame's handlers and so the point drag. Field
 * texts flow from `view_.form.fields` into the edits in TransferFields, and typed text flows back
 * in cp932 on every edit. Buttons and mouse tools do nothing until SetUserInterface has given
 * `ui_`.
 */
#include "view/section_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>

#include "session/boundary_input.h"
#include "session/field_texts.h"
#include "session/point_editing.h"
#include "base/cp932.h"
#include "view/field_edit.h"
#include "view/fonts.h"
#include "view/form_layout.h"
#include "view/plot_painter.h"
#include "view/typed_text_check.h"

namespace kawax::view {

// A Box frame draws its line in the palette's window-text colour, so setting that colour to black
// keeps the frame black under any style.
PlotFrame::PlotFrame(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  QPalette p = palette();
  p.setColor(QPalette::WindowText, Qt::black);
  setPalette(p);
}

// The frame is painted first and the picture over it at the client origin; with no picture set, or
// a null one after ClearSectionDisplay, only the frame shows.
void PlotFrame::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (!picture_ || picture_->isNull()) return;
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), *picture_);
}

void PlotFrame::mousePressEvent(QMouseEvent* event) { ForwardToDrag(event); }
void PlotFrame::mouseMoveEvent(QMouseEvent* event) { ForwardToDrag(event); }
void PlotFrame::mouseReleaseEvent(QMouseEvent* event) { ForwardToDrag(event); }

// A move has no button of its own, so every move counts and the drag callback decides. Presses and
// releases of other buttons, and events the callback declines, are ignored so that they pass on to
// the parent widget.
void PlotFrame::ForwardToDrag(QMouseEvent* event) {
  const bool left = event->type() == QEvent::MouseMove || event->button() == Qt::LeftButton;
  if (left && point_drag && point_drag(event->type(), event->position().toPoint())) {
    event->accept();
  } else {
    event->ignore();
  }
}

// Order matters: the connections look widgets up through Widget(id), so the controls must exist
// first, and LayoutControls needs the size that resize has just set.
SectionView::SectionView(Document& document, ViewState& view, QWidget* parent)
    : QWidget(parent), document_(document), view_(view) {
  setObjectName(QStringLiteral("SectionView"));
  setFont(FormFont());
  CreateControls();
  ConnectNavigation();
  ConnectEditButtons();
  ConnectMouseTools();
  resize(782, 520);
  LayoutControls();
  RefreshControls();
}

// Returns null for an id that has no control, which is the case for every group box.
QWidget* SectionView::Widget(Control id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

// Each placement yields one widget. A non-positive id number marks a group box, named "groupN"
// (number -2 gives "group2") and kept out of `controls_`, so layout, Widget and the refresh loops
// never touch it.
void SectionView::CreateControls() {
  for (const ControlPlacement& request : FormControls()) {
    const QString text = QString::fromUtf8(request.text);
    QWidget* w = nullptr;
    switch (request.kind) {
      case ControlKind::kEdit:
      case ControlKind::kLeftEdit:
      case ControlKind::kReadOnlyEdit:
      case ControlKind::kLeftReadOnlyEdit: {
        auto* edit = new FieldEdit(this);
        const bool left = request.kind == ControlKind::kLeftEdit ||
                          request.kind == ControlKind::kLeftReadOnlyEdit;
        edit->setAlignment(left ? Qt::AlignLeft | Qt::AlignVCenter
                                : Qt::AlignRight | Qt::AlignVCenter);
        edit->setReadOnly(request.kind == ControlKind::kReadOnlyEdit ||
                          request.kind == ControlKind::kLeftReadOnlyEdit);
        // Free text reads better in the form's own font.
        if (WidestFieldText(request.id).isEmpty()) edit->setFont(FormFont());
        const Control id = request.id;
        // What the user types stays in the field text until the next redraw, for the
        // commands that read it.
        connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& typed) {
          view_.form.fields[id] = Utf8ToCp932(typed.toStdString());
        });
        w = edit;
        break;
      }
      case ControlKind::kButton: {
        auto* button = new QPushButton(text, this);
        button->setAutoDefault(false);
        w = button;
        break;
      }
      case ControlKind::kLabel:
      case ControlKind::kRightLabel:
      case ControlKind::kCentredLabel: {
        auto* label = new QLabel(text, this);
        if (request.kind == ControlKind::kCentredLabel) label->setAlignment(Qt::AlignCenter);
        if (request.kind == ControlKind::kRightLabel) {
          label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        w = label;
        break;
      }
      case ControlKind::kGroupBox:
        w = new QGroupBox(text, this);
        w->lower();
        break;
      case ControlKind::kFrame:
        // The frame keeps a pointer to the member `picture_`, so reassigning the image later needs
        // no new SetPicture call.
        plot_ = new PlotFrame(this);
        plot_->SetPicture(&picture_);
        plot_->point_drag = [this](QEvent::Type type, QPoint at) {
          return PointDragMouse(type, at);
        };
        w = plot_;
        break;
    }
    const int number = ControlId(request.id);
    w->setObjectName(number > 0 ? QString::number(number) : QStringLiteral("group%1").arg(-number));
    w->setGeometry(DialogUnitsToPixels(request.dialog_units));
    if (request.disabled) w->setEnabled(false);
    if (number > 0) {
      controls_[request.id] = w;
      template_rects_[request.id] = request.dialog_units;
    }
  }
  // Group boxes behind everything they surround.
  for (QObject* child : children()) {
    if (auto* box = qobject_cast<QGroupBox*>(child)) box->lower();
  }
}

void SectionView::ConnectEditButtons() {
  // Only 変更 checks the typed texts before its command; the other buttons run at once.
  const std::pair<Control, FormCommand> buttons[] = {
      {Control::kChange, ChangePoint},
      {Control::kRevert, RevertSection},
      {Control::kDelete, DeletePoint},
      {Control::kInsert, InsertPoint},
      {Control::kInputSupport, BoundaryInputSupport},
  };
  for (const auto& [id, command] : buttons) {
    auto* button = qobject_cast<QPushButton*>(Widget(id));
    if (!button) continue;
    const bool stores_texts = id == Control::kChange;  // 変更 stores what was typed
    connect(button, &QPushButton::clicked, this, [this, command, stores_texts] {
      if (stores_texts && !TypedTextsFitTheFile()) return;
      RunFormCommand(command);
    });
  }
}

// Only editable line edits are checked, and the check stops at the first field whose text has no
// cp932 form.
bool SectionView::TypedTextsFitTheFile() {
  for (const auto& [id, widget] : controls_) {
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (!edit || edit->isReadOnly()) continue;
    if (!TypedTextFitsCp932(edit, this)) return false;
  }
  return true;
}

// A press is used only outside area mode and inside the current point's box; otherwise it returns
// false and the event goes on. Once dragging, a move outside the frame is still used but leaves
// the point where it is, and the release ends the drag and tells the menus.
bool SectionView::PointDragMouse(QEvent::Type type, QPoint at) {
  if (!ui_ || view_.current.section < 1) return false;
  const QSize size = PictureSize();
  switch (type) {
    case QEvent::MouseButtonPress:
      if (view_.mouse.area_mode ||
          !InCurrentPointBox(document_.survey(), view_,
                             PlotMouse{at.x(), at.y(), size.width(), size.height(), true})) {
        return false;
      }
      plot_->setCursor(Qt::SizeAllCursor);
      return StartPointDrag(document_, view_, *ui_);
    case QEvent::MouseMove:
      if (!view_.mouse.dragging) return false;
      if (plot_->rect().contains(at)) {
        MovePointDrag(document_, view_, *ui_, at.x(), at.y(), size.width(), size.height());
      }
      return true;
    case QEvent::MouseButtonRelease:
      if (!view_.mouse.dragging) return false;
      EndPointDrag(document_, view_, *ui_);
      RefreshControls();
      emit EditedByForm();
      return true;
    default: return false;
  }
}

// Needs both the user interface and a current section; afterwards the controls follow the new
// state and EditedByForm tells the menus and the title.
void SectionView::RunFormCommand(FormCommand command) {
  if (!ui_ || view_.current.section < 1) return;
  command(document_, view_, *ui_);
  RefreshControls();
  emit EditedByForm();
}

// A null rectangle from LayoutRect falls back to the control's template rectangle, converted from
// dialog units. Texts are fitted afterwards because fitting reads the new geometry.
void SectionView::LayoutControls() {
  for (auto& [id, widget] : controls_) {
    QRect r = LayoutRect(id, width(), height());
    if (r.isNull()) r = DialogUnitsToPixels(template_rects_[id]);
    widget->setGeometry(r);
  }
  FitTexts();
}

void SectionView::FitTexts() {
  for (auto& [id, widget] : controls_) {
    if (auto* edit = qobject_cast<FieldEdit*>(widget)) {
      const QString widest = WidestFieldText(id);
      if (!widest.isEmpty()) edit->setFont(FittedFieldFont(widest, edit->TextRoom()));
    }
  }
  // A caption may run on to the nearest control to its right on its row.
  for (auto& [id, widget] : controls_) {
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label || label->text().isEmpty()) continue;
    // The limit is the left edge of the nearest control that starts right of the label and
    // overlaps its row vertically, ignoring group boxes and the plot. Example: a label spanning y
    // 100–120 with an edit at x 80, y 95–115 is limited to 80; with none such, the form's width
    // applies.
    const QRect r = label->geometry();
    int limit = width();
    for (auto& [other_id, other] : controls_) {
      const QRect o = other->geometry();
      if (other == widget || qobject_cast<QGroupBox*>(other) || other == plot_) continue;
      if (o.left() > r.left() && o.top() <= r.bottom() && o.bottom() >= r.top()) {
        limit = std::min(limit, o.left());
      }
    }
    FitCaption(*label, limit);
  }
}

// Redrawing needs a current section, so before a load only the layout follows the new size.
void SectionView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
  if (view_.current.section >= 1) UpdateSectionDisplay();
}

// Example: a 400 x 300 frame gives a 390 x 290 picture; the floor of 1 keeps a collapsed frame
// from producing an empty image.
QSize SectionView::PictureSize() const {
  return {std::max(plot_->width() - 10, 1), std::max(plot_->height() - 10, 1)};
}

// The fields are computed for the picture size before drawing. The image is reallocated only when
// that size changes, and the frame is asked to repaint last.
void SectionView::UpdateSectionDisplay() {
  const QSize size = PictureSize();
  UpdateSectionFields(document_.survey(), view_, size.width(), size.height());
  if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
  DrawSectionPlot(picture_, document_.survey(), view_);
  TransferFields();
  RefreshControls();
  plot_->update();
}

// Empties the edits and the picture only; the field texts in `view_.form` are left as they are.
void SectionView::ClearSectionDisplay() {
  for (const auto& control : controls_) {
    if (auto* edit = qobject_cast<QLineEdit*>(control.second)) edit->clear();
  }
  picture_ = QImage();
  RefreshControls();
  plot_->update();
}

void SectionView::TransferFields() {
  for (const auto& [id, text] : view_.form.fields) {
    if (auto* edit = qobject_cast<QLineEdit*>(Widget(id))) {
      const QString shown = QString::fromStdString(Cp932ToUtf8(text));
      // Only changed texts are set, so an unchanged field keeps its cursor and selection.
      if (edit->text() != shown) {
        edit->setText(shown);
        // A field too narrow for its text drops its leading blanks, not its last
        // digits: a right-aligned field shows the end of its text.
        edit->setCursorPosition(edit->alignment() & Qt::AlignRight ? shown.size() : 0);
      }
    }
  }
  // A section from an office's per-section file: its river names over the KP, the
  // current point's own value over the point row.
  const Survey& survey = document_.survey();
  const QString section_tip = QString::fromStdString(Cp932ToUtf8(SectionExtrasText(survey, view_)));
  if (QWidget* kp = Widget(Control::kKp)) kp->setToolTip(section_tip);
  const QString point_tip = QString::fromStdString(Cp932ToUtf8(PointValueText(survey, view_)));
  for (Control id :
       {Control::kPointNumber, Control::kLabel, Control::kLegend, Control::kL, Control::kH}) {
    if (QWidget* w = Widget(id)) w->setToolTip(point_tip);
  }
}

void SectionView::RefreshControls() {
  const Survey& survey = document_.survey();
  // Every button of the form and the boundary parameters follow the state; the
  // other edits are always enabled.
  for (const auto& [id, widget] : controls_) {
    if (qobject_cast<QPushButton*>(widget) ||
        InRun(id, Control::kFirstBoundaryParam, Control::kLastBoundaryParam)) {
      widget->setEnabled(IsControlEnabled(view_, survey, id));
    }
  }
  // The red marks of the section analysis on the legend captions and header heights.
  // Setting a palette restyles the widget; most redraws leave every colour as it
  // was, so a widget whose colour is already right in every group is left alone.
  auto set_colour = [](QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    const QPalette& current = w->palette();
    if (current.color(QPalette::Active, role) == colour &&
        current.color(QPalette::Inactive, role) == colour &&
        current.color(QPalette::Disabled, role) == colour) {
      return;
    }
    QPalette p = current;
    p.setColor(role, colour);
    w->setPalette(p);
  };
  for (int k = 0; k < kLegendFlagCount; ++k) {
    const Control id = ControlAfter(Control::kFirstLegendCaption, k);
    set_colour(Widget(id), QPalette::WindowText,
               IsFieldRed(view_, id) ? QColor(255, 0, 0) : palette().color(QPalette::WindowText));
  }
  for (Control id : {Control::kLeftStake, Control::kRightStake, Control::kLeftWaterEdge,
                     Control::kRightWaterEdge, Control::kLeftLeveeToe, Control::kLeftInland,
                     Control::kRightLeveeToe, Control::kRightInland}) {
    set_colour(Widget(id), QPalette::Text,
               IsFieldRed(view_, id) ? QColor(255, 0, 0) : palette().color(QPalette::Text));
  }
  // The caption follows the adjust mode, and texts are refitted only when it actually changes,
  // since the two captions differ in width.
  if (auto* caption = qobject_cast<QLabel*>(Widget(Control::kAdjustCaption))) {
    const QString text = view_.adjust.mode == AdjustMode::kScale ? QStringLiteral("　縮　率　：")
                                                                 : QStringLiteral("オフセット：");
    if (caption->text() != text) {
      caption->setText(text);
      FitTexts();
    }
  }
}

void SectionView::ConnectMouseTools() {
  // Tracking delivers moves with no button held, and the filter routes the frame's mouse events to
  // PlotMouseEvent before the frame's own handlers run.
  plot_->setMouseTracking(true);
  plot_->installEventFilter(this);
  auto on_click = [this](Control id, auto action) {
    // After each tool button's action the fields and enabled states follow; the plot itself is not
    // redrawn here.
    connect(qobject_cast<QPushButton*>(Widget(id)), &QPushButton::clicked, this, [this, action] {
      if (!ui_) return;
      action();
      TransferFields();
      RefreshControls();
    });
  };
  on_click(Control::kZoom, [this] {
    const QSize size = PictureSize();
    ToggleZoom(document_, view_, *ui_, size.width(), size.height());
  });
  on_click(Control::kAreaStart, [this] { StartAreaMeasure(view_); });
  on_click(Control::kAreaEnd, [this] { EndAreaMeasure(view_, *ui_); });
}

// Returns true, stopping the event, only when a plot tool used it; otherwise the frame's handlers
// get it, and with them the point drag.
bool SectionView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == plot_) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress ||
        type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
      if (PlotMouseEvent(type, *static_cast<QMouseEvent*>(event))) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool SectionView::PlotMouseEvent(QEvent::Type type, const QMouseEvent& event) {
  if (!ui_) return false;
  const QPoint at = event.position().toPoint();
  const QSize size = PictureSize();
  // The last field tells the tools whether the pointer is inside the frame, which during a move
  // may be false.
  const PlotMouse mouse{at.x(), at.y(), size.width(), size.height(), plot_->rect().contains(at)};
  MouseOutcome outcome;
  switch (type) {
    case QEvent::MouseMove: outcome = PlotMouseMove(document_, view_, *ui_, mouse); break;
    case QEvent::MouseButtonPress:
      // Only the left button works the tools; other buttons return false and leave the event
      // alone.
      if (event.button() != Qt::LeftButton) return false;
      outcome = PlotMousePress(document_, view_, *ui_, mouse);
      break;
    case QEvent::MouseButtonRelease:
      if (event.button() != Qt::LeftButton) return false;
      outcome = PlotMouseRelease(document_, view_, *ui_, mouse);
      break;
    case QEvent::MouseButtonDblClick:
      // The double click stands in for the second press: it only picks a point.
      if (event.button() != Qt::LeftButton) return false;
      outcome = PlotDoubleClick(document_, view_, *ui_, mouse);
      RefreshControls();
      break;
    default: return false;
  }
  ApplyMouseOutcome(outcome);
  return outcome.consumed;
}

// kUnchanged keeps whatever cursor the frame already has, such as the move cursor set for a drag.
void SectionView::ApplyMouseOutcome(const MouseOutcome& outcome) {
  if (outcome.fields_changed) TransferFields();
  switch (outcome.cursor) {
    case PlotCursor::kArrow: plot_->setCursor(Qt::ArrowCursor); break;
    case PlotCursor::kCrossHair: plot_->setCursor(Qt::CrossCursor); break;
    case PlotCursor::kMove: plot_->setCursor(Qt::SizeAllCursor); break;
    case PlotCursor::kUnchanged: break;
  }
}

}  // namespace kawax::view
