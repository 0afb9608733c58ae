/*
 * Builds the main window around the section form and ties menus, toolbar, status bar, file
 * handling, printing and the recent-file list together. Each menu action is made from the menu
 * table and sends its id to Dispatch. Dispatch checks the command's flag, runs a replaced or
 * registry function, or else one of the window's own handlers, and then calls RefreshCommands.
 * RefreshCommands re-derives every action's enabled state from view_.flags and refreshes the
 * recent menu, form, title and profile window. The recent list lives in recent_ and is written to
 * the settings keys File1 to File4 on every change.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "app/about_dialog.h"
#include "app/menu_table.h"
#include "base/cp932.h"
#include "base/file_bytes.h"
#include "formats/native_file.h"
#include "session/command_flags.h"
#include "session/overlay.h"
#include "ui/file_dialogs.h"
#include "ui/survey_profile_window.h"
#include "ui/window_placement.h"
#include "ui/help_window.h"
#include "ui/icons.h"
#include "view/fonts.h"
#include "view/section_view.h"
#include "view/print_pages.h"

namespace kawax::app {
namespace {

// Number of recent-file menu slots and settings keys; loading, trimming, storing and the menu
// loops are all bounded by it.
constexpr int kRecentFileCount = 4;
// The settings' organisation name, under which the recent files have always been
// kept; another name would lose every user's list of recent files.
const char* const kSettingsKey = "Local AppWizard-Generated Applications";

// The title and filter are converted from UTF-8 to CP932 before they go into the request; open
// makes the chosen file required to exist, and overwrite confirmation is set for both dialogs.
FileDialogRequest NativeFileDialog(const char* title, bool open) {
  FileDialogRequest dialog;
  dialog.title = Utf8ToCp932(title);
  // No file type of its own: every file is listed.
  dialog.filter = Utf8ToCp932("すべてのファイル (*.*)|*.*||");
  dialog.must_exist = open;
  dialog.confirm_overwrite = true;
  return dialog;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui_(this) {
  setObjectName(QStringLiteral("MainWindow"));
  setFont(view::FormFont());
  // The form is made before CreateMenus and RefreshCommands, since RefreshCommands calls
  // form_->RefreshControls. LoadRecentFiles follows CreateMenus because RefreshRecentMenu needs
  // the placeholder action and the slots added there.
  form_ = new view::SectionView(document_, view_, this);
  form_->SetUserInterface(&ui_);
  setCentralWidget(form_);
  connect(form_, &view::SectionView::EditedByForm, this, &MainWindow::RefreshCommands);
  // Section numbers start at 1, so a current section below 1 clears the form; the profile window,
  // once opened, follows the same section.
  ui_.redraw = [this] {
    if (view_.current.section >= 1) {
      form_->UpdateSectionDisplay();
    } else {
      form_->ClearSectionDisplay();
    }
    if (profile_window_) profile_window_->FollowCurrentSection();
  };
  // Hands out the same lazily made printer that printing, preview and setup use.
  ui_.printer = [this] { return &Printer(); };
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();
  LoadRecentFiles();
  RefreshCommands();
  setMinimumSize(810, 640);
  move(0, 0);
  resize(810, 640);
}

MainWindow::~MainWindow() = default;

// Returns null for an id that got no action from the table or the New action.
QAction* MainWindow::Action(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::CreateMenus() {
  std::vector<QMenu*> menus;
  // Menus are indexed by the numeric value of item.menu, so MenuTitles must list titles in that
  // order; menus[0] is taken as the file menu.
  for (const char* title : MenuTitles()) {
    menus.push_back(menuBar()->addMenu(QString::fromUtf8(title)));
  }
  file_menu_ = menus[0];
  // Submenus are looked up by title alone: every row naming the same title shares the submenu made
  // at its first occurrence, under that first row's menu.
  std::map<QString, QMenu*> submenus;
  for (const MenuItem& item : MenuItems()) {
    QMenu* menu = menus[static_cast<size_t>(item.menu)];
    if (item.submenu) {
      const QString title = QString::fromUtf8(item.submenu);
      auto it = submenus.find(title);
      if (it == submenus.end()) it = submenus.emplace(title, menu->addMenu(title)).first;
      menu = it->second;
    }
    // The slots are added before the placeholder's own action, so they sit above it in the menu.
    if (item.id == command::kRecentFile) {
      // The recent files stand where the placeholder stands.
      for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* recent = menu->addAction(QString());
        recent->setObjectName(QStringLiteral("recent%1").arg(i + 1));
        recent->setStatusTip(QString::fromUtf8(item.prompt));
        connect(recent, &QAction::triggered, this, [this, i] {
          // Slots beyond the list are hidden, and this check also keeps a trigger from indexing
          // past recent_.
          if (i >= recent_.size()) return;
          if (!SaveModified()) return;
          // Copied because a successful open reorders recent_ through AddRecentFile.
          const QString path = recent_[i];
          if (!OpenFile(path)) RemoveRecentFile(path);
        });
        recent_actions_.push_back(recent);
      }
    }
    QAction* action = menu->addAction(QString::fromUtf8(item.text));
    // The object name carries the id as text, and the data carries it as a number.
    action->setObjectName(QString::number(item.id));
    action->setData(item.id);
    if (!item.keys.isEmpty()) {
      action->setShortcuts(item.keys);
      // Window context lets the keys work anywhere in this window, including with focus inside the
      // form.
      action->setShortcutContext(Qt::WindowShortcut);
    }
    action->setStatusTip(QString::fromUtf8(item.prompt));
    // An empty tooltip leaves Qt's default, the item text.
    if (*item.tooltip) action->setToolTip(QString::fromUtf8(item.tooltip));
    const int id = item.id;
    connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
    // One action per id; a repeated id in the table would leave only the last action reachable
    // here.
    actions_[id] = action;
  }
  // New has keys but no menu item.
  auto* new_action = new QAction(this);
  new_action->setObjectName(QString::number(command::kNew));
  new_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  new_action->setShortcutContext(Qt::WindowShortcut);
  connect(new_action, &QAction::triggered, this, [this] { Dispatch(command::kNew); });
  // Adding it to the window makes Ctrl+N work although no menu shows it; being in actions_, it is
  // enabled by its flag like the others.
  addAction(new_action);
  actions_[command::kNew] = new_action;
}

void MainWindow::CreateToolBar() {
  QToolBar* bar = addToolBar(QStringLiteral("Kawax"));
  bar->setObjectName(QStringLiteral("mainToolBar"));
  bar->setAllowedAreas(Qt::AllToolBarAreas);
  bar->setMovable(true);
  bar->setFloatable(true);
  QStyle* s = style();
  // These four ids must be in the table, since the actions are used without a null check.
  Action(command::kOpen)->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
  Action(command::kSave)->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
  Action(command::kPrint)->setIcon(ui::PrintIcon());
  Action(command::kAbout)->setIcon(s->standardIcon(QStyle::SP_MessageBoxQuestion));
  bar->addAction(Action(command::kOpen));
  bar->addAction(Action(command::kSave));
  bar->addSeparator();
  bar->addAction(Action(command::kPrint));
  bar->addSeparator();
  bar->addAction(Action(command::kAbout));
}

void MainWindow::CreateStatusBar() {
  // The idle text stays underneath; a command's prompt covers it while hovering.
  auto* ready = new QLabel(QStringLiteral("ﾚﾃﾞｨ"), this);
  ready->setObjectName(QStringLiteral("ready"));
  // Stretch 1 gives the idle label all spare width; the indicators are permanent widgets at the
  // right.
  statusBar()->addWidget(ready, 1);
  for (const char* indicator : {"ｶﾅ", "CAP", "NUM", "SCRL"}) {
    auto* label = new QLabel(QString::fromUtf8(indicator), this);
    // Disabled, so the indicators show greyed.
    label->setEnabled(false);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(36);
    statusBar()->addPermanentWidget(label);
  }
}

void MainWindow::Dispatch(int id) {
  // A disabled command stops here whether it came from a menu, a shortcut or RunCommand.
  if (!IsCommandEnabled(view_.flags, id)) return;
  // Opening per-section files replaces the survey as opening a file does: unsaved
  // edits are offered for saving first.
  if (id == command::kSectionFilesOpen && !SaveModified()) return;
  // The core's commands; the shell's own follow.
  CommandFunction run = nullptr;
  // A handler set by SetCommandHandler wins over the registry row for the same id.
  if (const auto it = handlers_.find(id); it != handlers_.end()) {
    run = it->second;
  } else if (const CommandRow* row = FindCommand(id)) {
    run = row->run;
  }
  if (run) {
    // RefreshCommands afterwards picks up any flag, title or survey change the function made.
    run(document_, view_, ui_);
    RefreshCommands();
    return;
  }
  // An id with neither a function nor a case here reaches default and only refreshes.
  switch (id) {
    case command::kOpen: OnOpen(); break;
    case command::kSave: OnSave(); break;
    case command::kSaveAs: OnSaveAs(); break;
    case command::kNew: OnNew(); break;
    case command::kExit: close(); break;
    case command::kAbout: OnAbout(); break;
    case command::kPrint: OnPrint(); break;
    case command::kPrintPreview: OnPrintPreview(); break;
    case command::kPrintSetup: OnPrintSetup(); break;
    case command::kProfile: OnProfile(); break;
    case command::kHelp: OnHelp(); break;
    default: break;
  }
  RefreshCommands();
}

void MainWindow::RunCommand(int id) {
  QAction* action = Action(id);
  // The enabled state was set at the last RefreshCommands from the same flags that Dispatch checks
  // again.
  if (action && action->isEnabled()) Dispatch(id);
}

void MainWindow::RefreshCommands() {
  // Each action's enabled state is exactly IsCommandEnabled for its id, nothing kept from before.
  for (auto& [id, action] : actions_) action->setEnabled(IsCommandEnabled(view_.flags, id));
  RefreshRecentMenu();
  form_->RefreshControls();
  RefreshTitle();
  // Everything that can change the survey ends here: the profile follows.
  if (profile_window_) profile_window_->Refresh();
}

void MainWindow::RefreshTitle() {
  // Only the file name is shown, without its folder; an empty path reads as untitled.
  const QString name = document_.path.empty()
                           ? QStringLiteral("無題")
                           : QFileInfo(QString::fromStdString(document_.path)).fileName();
  setWindowTitle(name + QStringLiteral(" - Kawax"));
}

bool MainWindow::OpenFile(const QString& path) {
  std::string message;
  std::string notes;
  // notes gathers the lines read leniently and is shown only once the load has succeeded.
  if (!LoadNativeFile(path.toStdString(), document_, message, &notes)) {
    ui_.ShowMessage(message);
    return false;
  }
  // The absolute path makes the same file reached by different relative paths one list entry.
  AddRecentFile(QFileInfo(path).absoluteFilePath());
  RefreshTitle();
  ShowLoadedSurvey(document_, view_, ui_, LoadKind::kNative);
  RefreshCommands();
  // The lines read leniently, in one message over the survey they belong to.
  if (!notes.empty()) ui_.ShowMessage(notes);
  return true;
}

bool MainWindow::SaveFile(const QString& path) {
  // A file marked read-only is only replaced when the user says so.
  SaveOptions options;
  if (IsReadOnlyFile(path.toStdString())) {
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("Kawax"),
        QStringLiteral("%1 は読み取り専用です。\n上書きしますか?").arg(QFileInfo(path).fileName()),
        QMessageBox::Yes | QMessageBox::No, this);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
    if (box.exec() != QMessageBox::Yes) return false;
    // Set only after the user answers Yes; No or closing the box returns false without writing.
    options.overwrite_read_only = true;
  }
  std::string message;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool saved = SaveNativeFile(path.toStdString(), document_.survey(), message, options);
  // The cursor is restored before any error message, so the message box does not show the busy
  // cursor.
  QApplication::restoreOverrideCursor();
  if (!saved) {
    ui_.ShowMessage(message);
    return false;
  }
  // Path and modified flag change only after a successful write, so after a failure SaveModified
  // still asks about the old changes.
  document_.path = path.toStdString();
  document_.modified = false;
  AddRecentFile(QFileInfo(path).absoluteFilePath());
  RefreshCommands();
  return true;
}

void MainWindow::OnOpen() {
  // Cancelling the save prompt stops the open before any dialog appears.
  if (!SaveModified()) return;
  const auto path = ui_.ChooseOpenFile(NativeFileDialog("開く", true));
  if (path) OpenFile(QString::fromStdString(*path));
}

bool MainWindow::OnSave() {
  // An untitled survey goes through Save As.
  if (document_.path.empty()) return OnSaveAs();
  return SaveFile(QString::fromStdString(document_.path));
}

bool MainWindow::OnSaveAs() {
  FileDialogRequest request = NativeFileDialog("名前を付けて保存", false);
  // Preselects the current file so Save As starts beside it.
  if (!document_.path.empty()) request.initial_name = document_.path;
  const auto path = ui_.ChooseSaveFile(request);
  if (!path) return false;
  return SaveFile(QString::fromStdString(*path));
}

void MainWindow::OnNew() {
  // A new, untitled document; the survey arrays are not cleared by it.
  if (!SaveModified()) return;
  document_.path.clear();
  document_.modified = false;
  RefreshTitle();
}

void MainWindow::OnHelp() {
  // Made once as a child of this window and reused afterwards.
  if (!help_) help_ = new ui::HelpWindow(this);
  const QString path = ui::UserGuidePath();
  if (!help_->Open(path)) {
    const QString where =
        path.isEmpty() ? QStringLiteral("share/doc/kawax/guide/index.html") : path;
    ui::ShowMessageBox(this, QStringLiteral("ユーザーガイドが見つかりません。\n%1").arg(where));
    return;
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void MainWindow::OnAbout() {
  AboutDialog dialog(this);
  dialog.exec();
}

QPrinter& MainWindow::Printer() {
  // One high-resolution printer serves Print, Preview, Page setup and the profile window, so
  // choices made in setup carry over to later printing.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void MainWindow::PrintPages(QPrinter& printer) {
  // Nothing is printed while no section is current.
  if (view_.current.section < 1) return;
  const int pages = view::PrintPageCount(document_.survey().section_count);
  int first = 1;
  int last = pages;
  // Example with 10 pages: a range from 3 to 0 gives 3..10, from 3 to 15 gives 3..10, and an
  // all-pages request gives 1..10.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = std::max(1, printer.fromPage());
    last = std::min(pages, printer.toPage() > 0 ? printer.toPage() : pages);
  }
  const QString title = document_.path.empty()
                            ? QStringLiteral("無題")
                            : QFileInfo(QString::fromStdString(document_.path)).fileName();
  // The pages are drawn from the survey and the screen's settings without moving
  // the screen: what the user was looking at stays as it was.
  PrintedOverlays overlays(view_.overlays);
  {
    // The painter lives in this inner scope so painting on the printer ends when it is destroyed,
    // before the overlay message appears.
    QPainter painter(&printer);
    const QRect area(0, 0, printer.width(), printer.height());
    // A full survey is 123 pages: the progress shows, and cancelling keeps the pages
    // drawn so far.
    WaitCursor wait(ui_);
    QProgressDialog progress(QStringLiteral("ページを作成しています..."), QStringLiteral("ｷｬﾝｾﾙ"),
                             0, last - first + 1, this);
    progress.setWindowTitle(QStringLiteral("Kawax"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    for (int page = first; page <= last; ++page) {
      // Every page after the first starts on a new sheet.
      if (page > first) printer.newPage();
      view::PrintPage(painter, area, page, title, document_.survey(), view_, overlays);
      progress.setValue(page - first + 1);
      // Checked after the page is drawn, so a cancelled run keeps the current page.
      if (progress.wasCanceled()) break;
    }
  }
  // What the overlay files lacked, in one message after the pages.
  const std::string message = overlays.Message();
  if (!message.empty()) ui_.ShowMessage(message);
}

void MainWindow::WarnMissingDeepestBeds() {
  const std::string message = MissingDeepestBedsMessage(document_.survey());
  if (!message.empty()) ui_.ShowMessage(message);
}

void MainWindow::OnPrint() {
  WarnMissingDeepestBeds();
  QPrinter& printer = Printer();
  QPrintDialog dialog(&printer, this);
  // The dialog offers pages 1 to the page count; the chosen range reaches PrintPages through the
  // printer.
  dialog.setMinMax(1, view::PrintPageCount(document_.survey().section_count));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialog.exec() == QDialog::Accepted) PrintPages(printer);
}

void MainWindow::OnPrintPreview() {
  WarnMissingDeepestBeds();
  QPrintPreviewDialog preview(&Printer(), this);
  preview.setWindowTitle(QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ"));
  // The preview asks for pages through this signal each time it needs them, drawing into its own
  // printer.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* printer) { PrintPages(*printer); });
  preview.exec();
}

void MainWindow::OnPrintSetup() {
  QPageSetupDialog dialog(&Printer(), this);
  dialog.exec();
}

void MainWindow::OnProfile() {
  // The first call creates and places the window; later calls only bring it to the front.
  if (!profile_window_) {
    profile_window_ = new ui::SurveyProfileWindow(document_, view_, ui_, this);
    profile_window_->SetPrinter([this] { return &Printer(); });
    // A section chosen in the profile window refreshes the commands and with them the form.
    profile_window_->section_changed = [this] { RefreshCommands(); };
    // Beside the form, as far as the screen allows, never over its controls.
    if (const QScreen* screen = this->screen()) {
      const QRect area = screen->availableGeometry();
      QRect plot = frameGeometry();
      // The plot area is taken in global coordinates so placement keeps clear of it; without a
      // PlotFrame the whole frame is used.
      if (const auto* frame = form_->findChild<view::PlotFrame*>()) {
        plot = QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
      }
      const ui::Placement placement =
          ui::PlaceBeside(frameGeometry(), profile_window_->size(), area, plot);
      // The main window moves only when the placement asks for it.
      if (placement.main_move_to) move(*placement.main_move_to);
      profile_window_->resize(placement.window.size());
      profile_window_->move(placement.window.topLeft());
    }
  }
  profile_window_->show();
  profile_window_->raise();
  profile_window_->activateWindow();
}

bool MainWindow::SaveModified() {
  // An unmodified survey lets the caller go on without a question.
  if (!document_.modified) return true;
  const QString name = document_.path.empty()
                           ? QStringLiteral("無題")
                           : QFileInfo(QString::fromStdString(document_.path)).fileName();
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Kawax"),
                  QStringLiteral("%1 への変更を保存しますか?").arg(name),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
  box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
  switch (box.exec()) {
    // OnSave's result decides: a cancelled Save As or a failed write returns false, so the caller
    // does not go on.
    case QMessageBox::Yes: return OnSave();
    case QMessageBox::No: return true;
    // Cancel, or closing the box, stops the caller.
    default: return false;
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open when the user cancels.
  if (SaveModified()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::LoadRecentFiles() {
  QSettings settings(QString::fromUtf8(kSettingsKey), QStringLiteral("Kawax"));
  settings.beginGroup(QStringLiteral("Recent File List"));
  recent_.clear();
  for (int i = 1; i <= kRecentFileCount; ++i) {
    const QString path = settings.value(QStringLiteral("File%1").arg(i)).toString();
    // Empty entries are skipped, so gaps among File1..File4 close up in the list.
    if (!path.isEmpty()) recent_ << path;
  }
  RefreshRecentMenu();
}

void MainWindow::AddRecentFile(const QString& path) {
  // Example: [A,B,C,D] plus C gives [C,A,B,D]; then E gives [E,C,A,B,D], trimmed to [E,C,A,B].
  recent_.removeAll(path);
  recent_.prepend(path);
  while (recent_.size() > kRecentFileCount) recent_.removeLast();
  StoreRecentFiles();
}

void MainWindow::RemoveRecentFile(const QString& path) {
  recent_.removeAll(path);
  StoreRecentFiles();
}

void MainWindow::StoreRecentFiles() {
  QSettings settings(QString::fromUtf8(kSettingsKey), QStringLiteral("Kawax"));
  settings.beginGroup(QStringLiteral("Recent File List"));
  for (int i = 1; i <= kRecentFileCount; ++i) {
    const QString key = QStringLiteral("File%1").arg(i);
    if (i <= recent_.size()) {
      settings.setValue(key, recent_[i - 1]);
    } else {
      // Keys past the list are removed, or entries dropped from the list would come back at the
      // next load.
      settings.remove(key);
    }
  }
  RefreshRecentMenu();
}

void MainWindow::RefreshRecentMenu() {
  QAction* placeholder = Action(command::kRecentFile);
  if (!placeholder) return;
  // With no file the greyed placeholder shows; otherwise the files replace it.
  placeholder->setVisible(recent_.isEmpty());
  // The placeholder is never enabled; it only marks the empty list.
  placeholder->setEnabled(false);
  for (int i = 0; i < static_cast<int>(recent_actions_.size()); ++i) {
    QAction* action = recent_actions_[static_cast<size_t>(i)];
    const bool used = i < recent_.size();
    action->setVisible(used);
    // "&1 path" makes the digit the slot's mnemonic.
    if (used) action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(recent_[i]));
  }
}

}  // namespace kawax::app
