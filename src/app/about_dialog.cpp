#include "app/about_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "view/fonts.h"

namespace kawax::app {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CAboutDlg"));
  setWindowTitle(QStringLiteral("Kawaxのﾊﾞｰｼﾞｮﾝ情報"));
  setFont(view::FormFont());
  auto* icon = new QLabel(this);
  const QIcon app_icon = QApplication::windowIcon().isNull()
                             ? style()->standardIcon(QStyle::SP_ComputerIcon)
                             : QApplication::windowIcon();
  icon->setPixmap(app_icon.pixmap(32, 32));
  auto* text = new QLabel(QStringLiteral("Kawax Version 5.0"), this);
  auto* back = new QPushButton(QStringLiteral("戻る"), this);
  back->setObjectName(QStringLiteral("1"));
  back->setDefault(true);
  connect(back, &QPushButton::clicked, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addSpacing(12);
  row->addWidget(text, 1);
  row->addWidget(back, 0, Qt::AlignTop);
  setLayout(row);
  setFixedSize(sizeHint().expandedTo(QSize(330, 90)));
}

}  // namespace kawax::app
