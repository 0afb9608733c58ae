/*
 * Builds the 経年比較 dialog from SurveyComparisonTexts: one grid row per compared survey, each with a
 * path field, a 参照 button and a height-correction field, then the supplementary data file with its
 * own button. The browse buttons get the address of the choose_open_file member, which the
 * constructor sets to the Qt open dialog and tests may replace. Texts reads every field back,
 * trimmed, in the same order the constructor filled them.
 */
#include "ui/compare_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/cp932.h"
#include "commands/compare_command.h"
#include "ui/browse_button.h"
#include "ui/file_dialogs.h"
#include "view/fonts.h"

namespace kawax::ui {
namespace {

// Treats the text as UTF-8, unlike the cp932 texts of other dialogs, because the paths here are in
// the file system's encoding.
QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

SurveyComparisonDialog::SurveyComparisonDialog(const SurveyComparisonTexts& texts, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("SurveyComparisonDialog"));
  setWindowTitle(QStringLiteral("経年比較"));
  setFont(view::FormFont());
  // Assigned before the browse buttons are built; each button receives a pointer to this member,
  // not a copy of it.
  choose_open_file = [this](const FileDialogRequest& request) {
    return ChooseOpenFileQt(this, request);
  };

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QStringLiteral(
          "開いている測量を基準に、他年度の測量（ネイティブまたはDB様式、９件まで）と比較します。\n"
          "標高補正は比較測量の全ての高さに加える値(m)です（例：測地成果の改定分 -0.23）。"),
      this));

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("比較測量ファイル"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("標高補正(m)"), this), 0, 3);
  // texts.surveys is indexed by i without a check, so it must hold at least kMaxComparedSurveys
  // entries.
  for (int i = 0; i < kMaxComparedSurveys; ++i) {
    // Row 0 holds the column headings, so survey i takes row i+1; the ninth survey (i = 8) lands
    // in row 9 with the objects path9, browse9 and offset9.
    const int row = i + 1;
    auto* path = new QLineEdit(Text(texts.surveys[static_cast<size_t>(i)].path), this);
    path->setObjectName(QStringLiteral("path%1").arg(i + 1));
    path->setMinimumWidth(360);
    auto* offset = new QLineEdit(Text(texts.surveys[static_cast<size_t>(i)].offset), this);
    offset->setObjectName(QStringLiteral("offset%1").arg(i + 1));
    offset->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    offset->setMaximumWidth(90);
    QPushButton* browse = NewBrowseButton(this, QStringLiteral("browse%1").arg(i + 1), path,
                                          "比較する測量ファイルを選択してください",
                                          "全て(*.*)|*.*||", &choose_open_file);
    grid->addWidget(new QLabel(QString::number(row), this), row, 0);
    grid->addWidget(path, row, 1);
    grid->addWidget(browse, row, 2);
    grid->addWidget(offset, row, 3);
    paths_.push_back(path);
    offsets_.push_back(offset);
  }
  // With kMaxComparedSurveys at 9, the supplementary label takes row 10 and its field and button
  // take row 11.
  const int supp_row = kMaxComparedSurveys + 1;
  supp_ = new QLineEdit(Text(texts.supplementary), this);
  supp_->setObjectName(QStringLiteral("supp"));
  QPushButton* browse_supp = NewBrowseButton(this, QStringLiteral("browseSupp"), supp_,
                                             "補完データファイルを選択してください",
                                             "csv(*.csv)|*.csv||", &choose_open_file);
  grid->addWidget(new QLabel(QStringLiteral("補完データ（計画高水位、省略可）"), this), supp_row,
                  1);
  grid->addWidget(supp_, supp_row + 1, 1);
  grid->addWidget(browse_supp, supp_row + 1, 2);
  layout->addLayout(grid);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  // The button texts are set explicitly so they read the same under any locale.
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

SurveyComparisonTexts SurveyComparisonDialog::Texts() const {
  SurveyComparisonTexts texts;
  // Surrounding blanks are trimmed, so a field holding only spaces gives an empty string.
  texts.supplementary = supp_->text().trimmed().toStdString();
  // The loop stops at the shorter of the field list and texts.surveys, so neither is read past its
  // end.
  for (size_t i = 0; i < paths_.size() && i < texts.surveys.size(); ++i) {
    texts.surveys[i].path = paths_[i]->text().trimmed().toStdString();
    texts.surveys[i].offset = offsets_[i]->text().trimmed().toStdString();
  }
  return texts;
}

}  // namespace kawax::ui
