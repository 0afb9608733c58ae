#pragma once
// The menus of the main window as a table: where each command of the registry
// (commands/command_registry.h) stands, with what is Qt's about it: its text with
// the mnemonic, keys, status-bar prompt and tooltip. In menu order.
#include <QKeySequence>
#include <QList>
#include <vector>

namespace kawax::app {

// The top-level menus, in the order of MenuTitles().
enum class Menu { kFile, kView, kEdit, kTools, kHelp };

struct MenuItem {
  Menu menu;
  const char* submenu;  // UTF-8 title of the submenu, or nullptr
  int id;               // command id
  const char* text;     // UTF-8, with its & mnemonic
  QList<QKeySequence> keys;
  const char* prompt;   // status-bar prompt (UTF-8); "" when the command has none
  const char* tooltip;  // "" when none
};

// The five top-level menu titles, in order.
const std::vector<const char*>& MenuTitles();

// Every menu item, in order.
const std::vector<MenuItem>& MenuItems();

}  // namespace kawax::app
