/*
 * Shows a result text in a read-only, non-wrapping edit. Every widget is placed by hand in
 * resizeEvent rather than by a layout: the edit fills the window except for 20 px margins and a 55
 * px strip at the bottom, where the buttons sit in one row. SetChart adds a single 縦断図 button at x
 * 110, and AddChart and AddAction append buttons to its right; PlaceAddedChartButtons lays those
 * out again after each addition and each resize. Chart windows are created on their button's first
 * click, as children of the dialog. Save writes text_ exactly as given to SetText, not the
 * converted text on screen.
 */
#include "ui/result_dialog.h"
#include "ui/save_to_chosen_file.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "ui/chart_window.h"
#include "ui/file_dialogs.h"
#include "view/fonts.h"

namespace kawax::ui {

ResultDialog::ResultDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ResultDialog"));
  setWindowTitle(QStringLiteral("　Kawax"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setFont(view::FixedFont());
  setSizeGripEnabled(false);

  edit_ = new QPlainTextEdit(this);
  edit_->setObjectName(QStringLiteral("1000"));
  edit_->setReadOnly(true);
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setWordWrapMode(QTextOption::NoWrap);
  // With both scroll bars always shown, FittingSize can add one scroll-bar extent each way without
  // checking whether they are needed.
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit_->setFont(view::FixedFont());

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("1"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel_->setObjectName(QStringLiteral("2"));
  save_ = new QPushButton(QStringLiteral("保　存"), this);
  save_->setObjectName(QStringLiteral("1006"));
  save_->setAutoDefault(false);
  cancel_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(save_, &QPushButton::clicked, this, &ResultDialog::Save);

  choose_save_file = [this](const FileDialogRequest& request) {
    return ChooseSaveFileQt(this, request);
  };
  // 275 x 143 dialog units of ＭＳ ゴシック 9 pt.
  resize(413, 215);
}

void ResultDialog::SetText(const std::string& cp932) {
  text_ = cp932;
  // The edit gets UTF-8 with LF line ends, while text_ keeps the original cp932 bytes with CR LF
  // for SaveTo.
  edit_->setPlainText(QString::fromStdString(CrLfToLf(Cp932ToUtf8(cp932))));
}

QSize ResultDialog::FittingSize(QSize at_least) const {
  // The widest of the first lines (the tables are as wide as their first rows).
  constexpr int kLinesMeasured = 500;
  const QFontMetrics metrics(edit_->font());
  const QStringList lines = edit_->toPlainText().split(QLatin1Char('\n'));
  int text_width = 0;
  for (int i = 0; i < lines.size() && i < kLinesMeasured; ++i) {
    text_width = std::max(text_width, metrics.horizontalAdvance(lines[i]));
  }
  // The text area sits 20 px in from the left and right and leaves 55 px below;
  // inside it the frame, the document margin and the scroll bars take their room.
  const int chrome = 2 * edit_->frameWidth() +
                     2 * static_cast<int>(edit_->document()->documentMargin()) +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  // 40 is the 20 px margin on each side and 75 is the 20 px top margin plus the 55 px bottom
  // strip. For example, a 600 px wide text needs 640 px plus the chrome.
  QSize wanted(40 + chrome + text_width,
               75 + chrome + metrics.lineSpacing() * static_cast<int>(lines.size()));
  // The result never falls below at_least, but the screen cap is applied afterwards, so on a small
  // screen it can end up smaller than at_least.
  wanted = wanted.expandedTo(at_least);
  if (const QScreen* screen = this->screen()) {
    const QRect room = screen->availableGeometry();
    wanted = wanted.boundedTo(QSize(room.width() - 20, room.height() * 3 / 4));
  }
  return wanted;
}

void ResultDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int cx = width();
  const int cy = height();
  edit_->setGeometry(20, 20, cx - 40, cy - 55);
  ok_->setGeometry(cx - 190, cy - 25, 80, 20);
  cancel_->setGeometry(cx - 100, cy - 25, 80, 20);
  save_->setGeometry(20, cy - 25, 80, 20);
  if (chart_button_) chart_button_->setGeometry(110, cy - 25, 80, 20);
  PlaceAddedChartButtons();
}

void ResultDialog::PlaceAddedChartButtons() {
  // Added chart buttons are 80 px wide and 90 px apart, starting after 縦断図 if there is one; action
  // buttons follow at 110 px wide and 120 px apart. With 縦断図 and two added charts, those charts
  // sit at 200 and 290 and the first action at 380.
  int x = chart_button_ ? 200 : 110;
  for (const auto& added : added_charts_) {
    added->button->setGeometry(x, height() - 25, 80, 20);
    x += 90;
  }
  for (QPushButton* button : action_buttons_) {
    button->setGeometry(x, height() - 25, 110, 20);
    x += 120;
  }
}

QPushButton* ResultDialog::AddAction(const QString& label, std::function<void()> action) {
  auto* button = new QPushButton(label, this);
  button->setObjectName(QStringLiteral("action%1").arg(action_buttons_.size() + 1));
  button->setAutoDefault(false);
  // The action is moved into the slot, and clicking it does not close the dialog.
  connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
  action_buttons_.push_back(button);
  PlaceAddedChartButtons();
  button->show();
  return button;
}

QPushButton* ResultDialog::AddChart(const QString& label, const chart::Chart& chart,
                                    std::function<QPrinter*()> printer) {
  // Each entry is held through a unique_ptr, so the target pointer captured below stays valid when
  // added_charts_ grows. The chart is stored in the entry, so the caller's chart need not outlive
  // the dialog.
  auto added = std::make_unique<AddedChart>();
  added->chart = chart;
  added->button = new QPushButton(label, this);
  added->button->setObjectName(QStringLiteral("chart%1").arg(added_charts_.size() + 1));
  added->button->setAutoDefault(false);
  AddedChart* target = added.get();
  connect(added->button, &QPushButton::clicked, this, [this, target, printer] {
    // A window of its own above this modal one, closed with it.
    if (!target->window) {
      target->window = new ChartWindow(this);
      target->window->SetChart(target->chart);
      target->window->SetPrinter(printer);
    }
    target->window->show();
    target->window->raise();
    target->window->activateWindow();
  });
  added_charts_.push_back(std::move(added));
  PlaceAddedChartButtons();
  added_charts_.back()->button->show();
  return added_charts_.back()->button;
}

ChartWindow* ResultDialog::added_chart_window(size_t n) const {
  // Returns null for an index past the added charts, and also before that chart's button has been
  // clicked.
  return n < added_charts_.size() ? added_charts_[n]->window : nullptr;
}

void ResultDialog::SetChart(const chart::Chart& chart, std::function<QPrinter*()> printer) {
  chart_ = chart;
  printer_ = std::move(printer);
  // A repeated SetChart replaces the chart and printer but keeps the one button. A window already
  // opened keeps the chart it was given.
  if (chart_button_) return;
  chart_button_ = new QPushButton(QStringLiteral("縦断図"), this);
  chart_button_->setObjectName(QStringLiteral("chart"));
  chart_button_->setAutoDefault(false);
  // Placed at once at the current height, so the button sits right even if no resize follows
  // before the dialog shows.
  chart_button_->setGeometry(110, height() - 25, 80, 20);
  connect(chart_button_, &QPushButton::clicked, this, [this] {
    // A window of its own above this modal one, closed with it.
    if (!chart_window_) {
      chart_window_ = new ChartWindow(this);
      chart_window_->SetChart(chart_);
      chart_window_->SetPrinter(printer_);
    }
    chart_window_->show();
    chart_window_->raise();
    chart_window_->activateWindow();
  });
}

FileDialogRequest ResultDialog::SaveDialogRequest() {
  FileDialogRequest request;
  request.title = Utf8ToCp932("ファイル名を付けて保存");
  request.filter = Utf8ToCp932("ｴｸｾﾙCSV(*.csv)|*.csv|ﾃｷｽﾄ(*.txt)|*.txt|全て(*.*)|*.*||");
  request.initial_name = "*.csv";
  request.default_extension = "csv";
  request.confirm_overwrite = true;
  request.confirm_create = true;
  return request;
}

bool ResultDialog::SaveTo(const std::string& path, std::string& error) const {
  return SaveFileSafely(path, text_, error);
}

void ResultDialog::Save() {
  // The window's title also titles the message box shown when saving fails.
  SaveToChosenFile(
      this, windowTitle(), choose_save_file, SaveDialogRequest(),
      [this](const std::string& path, std::string& error) { return SaveTo(path, error); });
}

}  // namespace kawax::ui
