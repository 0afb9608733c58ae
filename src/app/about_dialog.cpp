/*
 * Builds the about dialog as a single row. The row holds the application icon, a label with the
 * version string and licence notice, and a default back button that accepts the dialog.
 */
#include "app/about_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "kawax_version.h"
#include "view/fonts.h"

namespace kawax::app {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutDialog"));
  setWindowTitle(QStringLiteral("Kawaxのﾊﾞｰｼﾞｮﾝ情報"));
  setFont(view::FormFont());
  auto* icon = new QLabel(this);
  // Falls back to the style's computer icon when the application has no window icon, so the icon
  // slot is never empty.
  const QIcon app_icon = QApplication::windowIcon().isNull()
                             ? style()->standardIcon(QStyle::SP_ComputerIcon)
                             : QApplication::windowIcon();
  icon->setPixmap(app_icon.pixmap(32, 32));
  // The version (with the commit in development builds) and the licence under
  // which the program may be passed on.
  auto* text = new QLabel(QStringLiteral("Kawax Version ") + QString::fromLatin1(kVersion) +
                              QStringLiteral("\n\nGNU 一般公衆利用許諾書 (GPL) 第3版以降\n"
                                             "(GPL-3.0-or-later) の下で配布されます。\n"
                                             "このプログラムは無保証です。"),
                          this);
  text->setObjectName(QStringLiteral("text"));
  auto* back = new QPushButton(QStringLiteral("戻る"), this);
  back->setObjectName(QStringLiteral("1"));
  // As the default button, Enter closes the dialog through accept.
  back->setDefault(true);
  connect(back, &QPushButton::clicked, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addSpacing(12);
  row->addWidget(text, 1);
  row->addWidget(back, 0, Qt::AlignTop);
  setLayout(row);
  // The dialog is fixed at its natural size but never smaller than 330×90, so it cannot be
  // resized.
  setFixedSize(sizeHint().expandedTo(QSize(330, 90)));
}

}  // namespace kawax::app
