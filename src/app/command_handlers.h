#pragma once
// Which core function answers which menu command. A command without an entry is in
// the menus with its enable flag but does nothing yet.
#include <map>

namespace kawax {
class Document;
class UserInterface;
struct ViewState;
}  // namespace kawax

namespace kawax::app {

using CoreCommand = void (*)(Document&, ViewState&, UserInterface&);

// Command id -> function, for every command the core carries out. The shell's own
// commands (open, save, save as, recent files, new, exit, about) are not in it.
const std::map<int, CoreCommand>& CoreCommands();

}  // namespace kawax::app
