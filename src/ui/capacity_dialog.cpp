/*
 * Builds the discharge-capacity dialog from CapacityTexts and reads it back. A top grid holds the
 * supplementary file, the discharge list and the KPs for the rating curves. Group boxes follow for
 * the method, the starting level, and the design discharge with its freeboard. Paths stay UTF-8
 * both ways; typed numbers are shown through Cp932ToUtf8 and read back trimmed as cp932. Four
 * radio buttons carry the start mode, and its single start value is split between two edits by
 * mode.
 */
#include "ui/capacity_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/cp932.h"
#include "ui/browse_button.h"
#include "ui/file_dialogs.h"
#include "ui/input_dialogs.h"
#include "view/fonts.h"

namespace kawax::ui {
namespace {

// Passes the bytes through without conversion. Paths use it as is; typed fields reach it only
// after Cp932ToUtf8.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// Names the widget from a Latin-1 string and sets only a minimum width, so the layout may widen
// the edit.
QLineEdit* Edit(QWidget* parent, const std::string& text, const char* name, int width) {
  auto* edit = new QLineEdit(Text(text), parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumWidth(width);
  return edit;
}

}  // namespace

CapacityDialog::CapacityDialog(const CapacityTexts& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CapacityDialog"));
  setWindowTitle(QStringLiteral("流下能力評価"));
  setFont(view::FormFont());
  // The browse buttons keep a pointer to this member and call it at each click, so it can be
  // replaced after construction.
  choose_open_file = [this](const FileDialogRequest& request) {
    return ChooseOpenFileQt(this, request);
  };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QStringLiteral("流量を変えて全断面の水位を計算し、各断面の計画高水位・堤防高に達する流量"
                     "（現況流下能力）を求めて計画高水流量と比べます。"),
      this));

  auto* grid = new QGridLayout;
  int row = 0;
  // The supplementary path is shown as given, being UTF-8 already.
  supp_ = Edit(this, texts.supplementary, "supp", 360);
  QPushButton* browse_supp =
      NewBrowseButton(this, QStringLiteral("browseSupp"), supp_,
                      "補完データファイルを選択してください", kCsvFilter, &choose_open_file);
  grid->addWidget(new QLabel(QStringLiteral("補完データ（粗度係数・計画高水位）"), this), row, 0);
  grid->addWidget(supp_, row, 1);
  // The row++ in the last addWidget of each line moves the next label down to the following row.
  grid->addWidget(browse_supp, row++, 2);
  discharges_ = Edit(this, Cp932ToUtf8(texts.discharges), "discharges", 360);
  discharges_->setPlaceholderText(QStringLiteral("例　500:4500:100　又は　1000,2000,3000"));
  grid->addWidget(new QLabel(QStringLiteral("流量 (m3/s)　最小:最大:間隔 又は 列挙"), this), row,
                  0);
  grid->addWidget(discharges_, row++, 1);
  rating_kps_ = Edit(this, Cp932ToUtf8(texts.rating_kps), "ratingKps", 360);
  rating_kps_->setPlaceholderText(QStringLiteral("空欄：表示中の断面　例　0.4,2.6"));
  grid->addWidget(new QLabel(QStringLiteral("H-Q 図を描く断面の距離標 (km)"), this), row, 0);
  grid->addWidget(rating_kps_, row++, 1);
  layout->addLayout(grid);

  auto* method = new QGroupBox(QStringLiteral("計算方法"), this);
  auto* method_row = new QHBoxLayout(method);
  // Both method buttons have the method group box as parent, so Qt's auto-exclusive radio buttons
  // keep only one of them checked.
  standard_ = new QRadioButton(QStringLiteral("不等流"), method);
  standard_->setObjectName(QStringLiteral("standard"));
  quasi2d_ = new QRadioButton(QStringLiteral("準二次元不等流"), method);
  quasi2d_->setObjectName(QStringLiteral("quasi2d"));
  (texts.quasi2d ? quasi2d_ : standard_)->setChecked(true);
  method_row->addWidget(standard_);
  method_row->addWidget(quasi2d_);
  method_row->addStretch();
  layout->addWidget(method);

  auto* start = new QGroupBox(QStringLiteral("出発水位"), this);
  auto* start_grid = new QGridLayout(start);
  slope_ = new QRadioButton(QStringLiteral("等流水位　河床勾配 1/"), start);
  slope_->setObjectName(QStringLiteral("startSlope"));
  table_ = new QRadioButton(QStringLiteral("流量・水位表（線形補間）"), start);
  table_->setObjectName(QStringLiteral("startTable"));
  level_ = new QRadioButton(QStringLiteral("一定水位 (m)"), start);
  level_->setObjectName(QStringLiteral("startLevel"));
  critical_ = new QRadioButton(QStringLiteral("限界水深"), start);
  critical_->setObjectName(QStringLiteral("startCritical"));
  // The stored start value fills only the edit of its own mode. With kLevel and a value of 12.5,
  // the level edit shows 12.5 and the slope edit stays empty; kTable and kCritical leave both
  // empty.
  const bool slope = texts.start_mode == CapacityStartMode::kSlope;
  const bool level = texts.start_mode == CapacityStartMode::kLevel;
  slope_value_ = Edit(start, slope ? Cp932ToUtf8(texts.start_value) : "", "slopeValue", 100);
  level_value_ = Edit(start, level ? Cp932ToUtf8(texts.start_value) : "", "levelValue", 100);
  // The table path is filled whatever the mode, so a path kept from an earlier run stays visible.
  table_path_ = Edit(start, texts.start_table, "tablePath", 260);
  QPushButton* browse_table =
      NewBrowseButton(start, QStringLiteral("browseTable"), table_path_,
                      "流量・水位表のファイルを選択してください", kCsvFilter, &choose_open_file);
  // The four start buttons share the start group box, so checking the stored mode's button leaves
  // the others unchecked.
  switch (texts.start_mode) {
    case CapacityStartMode::kSlope: slope_->setChecked(true); break;
    case CapacityStartMode::kTable: table_->setChecked(true); break;
    case CapacityStartMode::kLevel: level_->setChecked(true); break;
    case CapacityStartMode::kCritical: critical_->setChecked(true); break;
  }
  start_grid->addWidget(slope_, 0, 0);
  start_grid->addWidget(slope_value_, 0, 1);
  start_grid->addWidget(table_, 1, 0);
  start_grid->addWidget(table_path_, 1, 1);
  start_grid->addWidget(browse_table, 1, 2);
  start_grid->addWidget(level_, 2, 0);
  start_grid->addWidget(level_value_, 2, 1);
  start_grid->addWidget(critical_, 3, 0);
  // The placeholder tells the user that a blank starting KP means the most downstream section.
  start_kp_ = Edit(start, Cp932ToUtf8(texts.start_kp), "startKp", 100);
  start_kp_->setPlaceholderText(QStringLiteral("空欄：最下流断面"));
  start_grid->addWidget(new QLabel(QStringLiteral("出発断面の距離標 (km)"), start), 4, 0);
  start_grid->addWidget(start_kp_, 4, 1);
  layout->addWidget(start);

  auto* design = new QGroupBox(QStringLiteral("計画高水流量・余裕高"), this);
  auto* design_grid = new QGridLayout(design);
  design_ = Edit(design, Cp932ToUtf8(texts.design), "design", 100);
  // The design discharge and its per-reach file are both filled and both read back. Neither field
  // clears the other.
  design_file_ = Edit(design, texts.design_file, "designFile", 260);
  QPushButton* browse_design =
      NewBrowseButton(design, QStringLiteral("browseDesign"), design_file_,
                      "計画高水流量のファイル（始点距離標,終点距離標,流量）を選択してください",
                      kCsvFilter, &choose_open_file);
  freeboard_ = Edit(design, Cp932ToUtf8(texts.freeboard), "freeboard", 100);
  // The placeholder tells the user that a blank freeboard is taken from the design discharge.
  freeboard_->setPlaceholderText(QStringLiteral("空欄：計画高水流量から"));
  design_grid->addWidget(new QLabel(QStringLiteral("計画高水流量 (m3/s)　全区間一定"), design), 0,
                         0);
  design_grid->addWidget(design_, 0, 1);
  design_grid->addWidget(new QLabel(QStringLiteral("又は　距離標区間ごとのファイル"), design), 1,
                         0);
  design_grid->addWidget(design_file_, 1, 1);
  design_grid->addWidget(browse_design, 1, 2);
  design_grid->addWidget(new QLabel(QStringLiteral("余裕高 (m)"), design), 2, 0);
  design_grid->addWidget(freeboard_, 2, 1);
  layout->addWidget(design);

  layout->addWidget(OkCancel(this));
}

CapacityTexts CapacityDialog::Texts() const {
  // Typed numbers go to the core as cp932, as the other dialogs give them.
  const auto typed = [](const QLineEdit* e) {
    // Typed fields are trimmed before conversion, so surrounding spaces never reach the core.
    return Utf8ToCp932(e->text().trimmed().toStdString());
  };
  const auto path = [](const QLineEdit* e) { return e->text().trimmed().toStdString(); };
  CapacityTexts texts;
  texts.supplementary = path(supp_);
  texts.discharges = typed(discharges_);
  texts.quasi2d = quasi2d_->isChecked();
  // The mode is found by testing table, level and critical in turn. When none is checked, slope is
  // taken, which also covers the slope button itself.
  if (table_->isChecked()) {
    texts.start_mode = CapacityStartMode::kTable;
  } else if (level_->isChecked()) {
    texts.start_mode = CapacityStartMode::kLevel;
  } else if (critical_->isChecked()) {
    texts.start_mode = CapacityStartMode::kCritical;
  } else {
    texts.start_mode = CapacityStartMode::kSlope;
  }
  // Only kLevel reads the level edit; every other mode reads the slope edit. With kCritical and
  // 200 in the slope edit, start_value is "200".
  texts.start_value =
      typed(texts.start_mode == CapacityStartMode::kLevel ? level_value_ : slope_value_);
  // The table path and both design fields are read whatever the mode, so CapacityTexts carries
  // them even when the chosen mode does not use them.
  texts.start_table = path(table_path_);
  texts.start_kp = typed(start_kp_);
  texts.design = typed(design_);
  texts.design_file = path(design_file_);
  texts.freeboard = typed(freeboard_);
  // An empty rating-KP text goes through as it is, which the placeholder describes as the section
  // on display.
  texts.rating_kps = typed(rating_kps_);
  return texts;
}

}  // namespace kawax::ui
