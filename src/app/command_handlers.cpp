#include "app/command_handlers.h"

#include "edit/command_flags.h"
#include "edit/display_scale.h"
#include "edit/undo.h"
#include "hydraulics/flow_commands.h"

namespace kawax::app {

const std::map<int, CoreCommand>& CoreCommands() {
  using namespace command;
  static const std::map<int, CoreCommand> table = {
      {kUndo, &Undo},
      {kDisplayScale, &DisplayScaleSettings},
      {kUniformFlow, &UniformFlow},
      {kNonUniformFlow, &NonUniformFlow},
  };
  return table;
}

}  // namespace kawax::app
