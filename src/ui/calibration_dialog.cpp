/*
 * Builds the calibration dialog from CalibrationTexts and reads the edited values back as a new
 * CalibrationTexts. The constructor lays its widgets on one grid through two local row builders
 * and a shared row counter: a file row with a browse button, and a number row that fills half a
 * line. File paths pass both ways unchanged as UTF-8. Numbers and the reach list are converted
 * from cp932 for display and back to cp932 when read.
 */
#include "ui/calibration_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/cp932.h"
#include "ui/browse_button.h"
#include "ui/file_dialogs.h"
#include "ui/input_dialogs.h"
#include "view/fonts.h"

namespace kawax::ui {
namespace {

// The two Typed overloads convert in opposite directions: cp932 text from the core becomes a Qt
// string, and an edit's text goes back to cp932, without the trimming the path fields get.
QString Typed(const std::string& cp932) { return QString::fromStdString(Cp932ToUtf8(cp932)); }
std::string Typed(const QLineEdit* edit) { return Utf8ToCp932(edit->text().toStdString()); }

}  // namespace

CalibrationDialog::CalibrationDialog(const CalibrationTexts& texts, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("CalibrationDialog"));
  setWindowTitle(QStringLiteral("粗度係数の逆算"));
  setFont(view::FormFont());
  // The browse buttons hold a pointer to this member and call it at each click, so replacing it
  // after construction changes what every button opens.
  choose_open_file = [this](const FileDialogRequest& request) {
    return ChooseOpenFileQt(this, request);
  };

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QStringLiteral("洪水の痕跡水位に計算水位が最も合う粗度係数を、区間ごとに下流から求めます。\n"
                     "区間の境界は距離標をカンマで区切って入力します（空欄：全川で一つ）。"),
      this));
  auto* grid = new QGridLayout;
  int row = 0;
  // Captures grid and row by reference. A file row takes a whole line, with its edit spanning
  // columns 1 to 3 and its button in column 4, and advances row itself.
  const auto file_row = [&](const char* label, const std::string& path, const char* name,
                            const char* title) {
    // The path is shown as given, without the cp932 conversion the number rows apply.
    auto* edit = new QLineEdit(QString::fromStdString(path), this);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setMinimumWidth(360);
    QPushButton* browse = NewBrowseButton(this, QString::fromUtf8(name) + QStringLiteral("Browse"),
                                          edit, title, kCsvFilter, &choose_open_file);
    grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
    grid->addWidget(edit, row, 1, 1, 3);
    grid->addWidget(browse, row, 4);
    ++row;
    return edit;
  };
  marks_ = file_row("痕跡水位ファイル", texts.marks, "marks", "痕跡水位ファイルを選択してください");
  supp_ = file_row("補完データファイル", texts.supplementary, "supp",
                   "補完データファイルを選択してください");
  // A number row takes the two columns from column onward and leaves row alone. Calls at columns 0
  // and 2 therefore share one line until the caller's ++row.
  const auto number_row = [&](const char* label, const std::string& text, const char* name,
                              int column) {
    auto* edit = new QLineEdit(Typed(text), this);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setMaximumWidth(110);
    grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
  };
  kp_ = number_row("出発断面の距離標(ＫＰ)", texts.kp, "kp", 0);
  level_ = number_row("出発水位(ｈ)（痕跡）", texts.level, "level", 2);
  ++row;
  discharge_ = number_row("流量(Ｑ) m3/s", texts.discharge, "discharge", 0);
  outlier_ = number_row("外れ値とする残差(m)", texts.outlier, "outlier", 2);
  ++row;
  // The per-reach discharge file gets a line of its own below the single discharge, as its
  // alternative.
  discharge_file_ = file_row("又は　区間ごとの流量", texts.discharge_file, "dischargeFile",
                             "流量のファイル（始点距離標,終点距離標,流量）を選択してください");
  n_low_ = number_row("粗度係数の下限", texts.n_low, "nLow", 0);
  n_high_ = number_row("粗度係数の上限", texts.n_high, "nHigh", 2);
  ++row;
  // The reach bounds span the same columns as a file edit but have no browse button. The
  // placeholder shows KPs separated by commas.
  reaches_ = new QLineEdit(Typed(texts.reaches), this);
  reaches_->setObjectName(QStringLiteral("reaches"));
  reaches_->setPlaceholderText(QStringLiteral("例：0,2.0,4.6,8.0"));
  grid->addWidget(new QLabel(QStringLiteral("区間の境界(ＫＰ)"), this), row, 0);
  grid->addWidget(reaches_, row, 1, 1, 3);
  ++row;
  drop_ = new QCheckBox(QStringLiteral("外れ値を除いて再計算する"), this);
  drop_->setObjectName(QStringLiteral("dropOutliers"));
  drop_->setChecked(texts.drop_outliers);
  grid->addWidget(drop_, row, 1, 1, 3);
  ++row;
  quasi2d_ =
      new QCheckBox(QStringLiteral("準二次元不等流で計算する（低水路の粗度係数を求める）"), this);
  quasi2d_->setObjectName(QStringLiteral("quasi2d"));
  quasi2d_->setChecked(texts.quasi2d);
  grid->addWidget(quasi2d_, row, 1, 1, 3);
  layout->addLayout(grid);

  layout->addWidget(OkCancel(this));
}

CalibrationTexts CalibrationDialog::Texts() const {
  CalibrationTexts texts;
  // Paths are trimmed and kept UTF-8, while the typed fields below go back to cp932 as they stand.
  texts.marks = marks_->text().trimmed().toStdString();
  texts.supplementary = supp_->text().trimmed().toStdString();
  texts.kp = Typed(kp_);
  texts.level = Typed(level_);
  texts.discharge = Typed(discharge_);
  texts.discharge_file = discharge_file_->text().trimmed().toStdString();
  texts.reaches = Typed(reaches_);
  texts.n_low = Typed(n_low_);
  texts.n_high = Typed(n_high_);
  texts.outlier = Typed(outlier_);
  // The check boxes give booleans directly, with no text conversion.
  texts.drop_outliers = drop_->isChecked();
  texts.quasi2d = quasi2d_->isChecked();
  return texts;
}

}  // namespace kawax::ui
