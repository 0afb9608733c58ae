#include "ui/icons.h"

// The icons are compiled into the static library; naming their initialiser here
// keeps the linker from dropping them.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace kawax::ui {
namespace {

void EnsureIconResources() {
  static const bool done = (InitIconResources(), true);
  (void)done;
}

}  // namespace

QIcon ApplicationIcon() {
  EnsureIconResources();
  return QIcon::fromTheme(QStringLiteral("kawax"), QIcon(QStringLiteral(":/icons/kawax.svg")));
}

QIcon PrintIcon() {
  EnsureIconResources();
  return QIcon::fromTheme(QStringLiteral("document-print"),
                          QIcon(QStringLiteral(":/icons/print.svg")));
}

}  // namespace kawax::ui
