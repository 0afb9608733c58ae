// Overlay files named with --overlay, shared by the commands that draw or list a
// section with its overlays.
#include "cli/command_table.h"
#include "session/overlay.h"

namespace kawax::cli {

int LoadOverlaysForCli(Context& context, int section) {
  const std::vector<std::string>& paths = context.args.Values("--overlay");
  if (paths.size() > static_cast<size_t>(kMaxOverlays)) {
    throw UsageError{"at most 9 --overlay files"};
  }
  const float kp = context.document.survey().section(section).header.kp;
  for (const std::string& path : paths) {
    // As the overlay command with this file chosen: a file without the KP is
    // reported and left out; one that cannot be read stops the call.
    if (AddOverlay(context.view.overlays, context.ui, path, kp) == OverlayAdd::kBroken) {
      return kFileError;
    }
  }
  return kOk;
}

}  // namespace kawax::cli
