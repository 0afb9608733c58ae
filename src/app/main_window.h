#pragma once
// MainWindow: the one main window with its menus, toolbar and status bar around the
// form view. It opens and saves native survey files, keeps the recent-file list,
// and routes every menu command to its handler, enabling each command exactly when
// its flag in the view state is set.
#include <QMainWindow>
#include <QStringList>
#include <map>
#include <memory>

#include "commands/command_registry.h"
#include "session/view_state.h"
#include "model/document.h"
#include "ui/qt_user_interface.h"

class QAction;
class QPrinter;
class QMenu;

namespace kawax::view {
class SectionView;
}
namespace kawax::ui {
class SurveyProfileWindow;
class HelpWindow;
}  // namespace kawax::ui

namespace kawax::app {

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Opens a native survey file into the document; on failure shows why and leaves
  // the open survey untouched. Does not ask to save the open one.
  bool OpenFile(const QString& path);
  // Saves to `path` as a native file; on failure shows why.
  bool SaveFile(const QString& path);

  // Runs menu command `id` as the menu would (only when it is enabled).
  void RunCommand(int id);
  // Runs `handler` for command `id` in place of the registry's function (tests).
  void SetCommandHandler(int id, CommandFunction handler) { handlers_[id] = handler; }

  QAction* Action(int id) const;
  Document& document() { return document_; }
  ViewState& view_state() { return view_; }
  view::SectionView* form() const { return form_; }
  // The survey profile window (表示 → 縦断図); null until first opened.
  ui::SurveyProfileWindow* profile_window() const { return profile_window_; }
  UserInterface& user_interface() { return ui_; }
  QStringList RecentFiles() const { return recent_; }
  // Prints the pages the printer asks for (all when it names none).
  void PrintPages(QPrinter& printer);

  // Enabled states of every command, the form's controls and the title, after
  // anything changed.
  void RefreshCommands();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void Dispatch(int id);

  void OnOpen();
  bool OnSave();
  bool OnSaveAs();
  void OnNew();
  void OnAbout();
  // ﾄﾋﾟｯｸの検索: the user guide in the help window.
  void OnHelp();
  void OnPrint();
  void OnPrintPreview();
  void OnPrintSetup();
  void OnProfile();
  // One message listing the sections without a deepest bed, before printing.
  void WarnMissingDeepestBeds();
  QPrinter& Printer();
  // Asks to save a modified survey; false when the user cancelled.
  bool SaveModified();

  void LoadRecentFiles();
  void AddRecentFile(const QString& path);
  void RemoveRecentFile(const QString& path);
  void StoreRecentFiles();  // the list into the settings, then the menu
  void RefreshRecentMenu();
  void RefreshTitle();

  Document document_;
  ViewState view_;
  ui::QtUserInterface ui_;
  view::SectionView* form_ = nullptr;
  ui::SurveyProfileWindow* profile_window_ = nullptr;
  std::map<int, QAction*> actions_;
  std::map<int, CommandFunction> handlers_;  // replacements of registry functions
  QMenu* file_menu_ = nullptr;
  QStringList recent_;
  std::vector<QAction*> recent_actions_;
  std::unique_ptr<QPrinter> printer_;
  ui::HelpWindow* help_ = nullptr;  // made when first asked for
};

}  // namespace kawax::app
