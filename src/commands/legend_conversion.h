#pragma once
// The frame of the five legend conversion commands, shared by their files.
#include <functional>

#include "commands/edit_commands.h"

namespace kawax {

// Runs conversion `conversion` as a menu command; `on_ok` is OK's extra work.
void RunLegendConversion(Document& document, ViewState& view, UserInterface& ui,
                         LegendConversion conversion,
                         const std::function<void(Survey&)>& on_ok = nullptr);

}  // namespace kawax
