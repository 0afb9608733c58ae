// Every field of the form shows the widest text it can hold whole, and every caption
// its whole text, with the IPA fonts the program uses. Measured on the pixels the
// widgets paint, at the smallest window and at a wide one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <string>
#include <vector>

#include "session/display_range.h"
#include "base/printf.h"
#include "model/document.h"
#include "view/section_view.h"

namespace kawax::view {
namespace {

// A section whose every field holds the widest value it can show: eight-character
// heights and distances, 999 points, the longest point label, the L offset and
// scale at their bounds; the area and the cursor readout as the mouse tools write
// them.
void FillWidestSection(Document& document, ViewState& state) {
  Survey& survey = document.survey();
  Section& s = survey.section(1);
  s.Clear();
  constexpr float kEight = 8888.888f;
  SectionHeader& h = s.header;
  h.kp = h.flow_distance = kEight;
  h.left_stake_height = h.right_stake_height = h.left_water_edge_height = kEight;
  h.right_water_edge_height = h.left_levee_toe_height = h.left_inland_height = kEight;
  h.right_levee_toe_height = h.right_inland_height = kEight;
  h.point_count = 999;
  h.structure_flag = 1;
  h.survey_date = 20881231;
  for (int k = 1; k <= 999; ++k) s.point(k) = {0, 0.1f * k, 1.0f * (k % 7)};
  s.point(999) = {69, kEight, -888.888f};  // the longest label, ﾀﾞﾝﾒﾝｷｮｳｶｲ_9
  s.boundary[9].fill(kEight);
  s.l_offset = -99;
  s.l_scale = 10;
  survey.section_count = 1;
  state.current.section = 1;
  ResetDisplayRange(survey, state);
  state.current.point = 999;
  state.adjust.step = 88.888f;
  state.form.controls_enabled = true;
  state.form.fields[Control::kArea] = Format("%8.3f", 88888.888);  // the area of a large river, m2
  state.form.fields[Control::kCursorL] = Format("%8.3f", 8888.888);
  state.form.fields[Control::kCursorH] = Format("%8.3f", -888.888);
}

// Text pixels, black or red, against the white or grey of the widgets.
bool Ink(QRgb pixel) { return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 200; }

// The width of the ink a painted widget shows `inset` pixels inside its edges.
int InkWidth(QWidget* widget, int inset) {
  const QImage image = widget->grab().toImage();
  int left = image.width(), right = -1;
  for (int y = inset; y < image.height() - inset; ++y) {
    for (int x = inset; x < image.width() - inset; ++x) {
      if (!Ink(image.pixel(x, y))) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return right < left ? 0 : right - left + 1;
}

class FieldWidths : public ::testing::TestWithParam<QSize> {
 protected:
  void SetUp() override {
    form.show();
    form.resize(GetParam());
    QApplication::processEvents();
  }
  Document document;
  ViewState state;
  SectionView form{document, state};
};

TEST_P(FieldWidths, EveryFieldShowsItsWidestTextWhole) {
  FillWidestSection(document, state);
  form.UpdateSectionDisplay();
  int measured = 0;
  for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
    const QString text = edit->text().trimmed();
    if (edit->objectName() == QStringLiteral("1047") || text.isEmpty()) continue;
    ++measured;
    // A clipped text shows less ink than the whole text's tight box.
    const int whole = QFontMetrics(edit->font()).tightBoundingRect(text).width();
    EXPECT_GE(InkWidth(edit, 2), whole - 2)
        << edit->objectName().toStdString() << " \"" << text.toStdString() << "\"";
  }
  EXPECT_EQ(measured, 36);
}

TEST_P(FieldWidths, EveryCaptionShowsItsWholeTextWithoutTouchingAnother) {
  std::vector<QLabel*> labels;
  for (QLabel* label : form.findChildren<QLabel*>()) {
    if (label->parent() == &form && !label->text().isEmpty()) labels.push_back(label);
  }
  ASSERT_GT(labels.size(), 40u);
  // The adjust caption in its other mode, too.
  for (AdjustMode mode : {AdjustMode::kOffset, AdjustMode::kScale}) {
    state.adjust.mode = mode;  // オフセット： or 　縮　率　：
    form.RefreshControls();
    for (QLabel* label : labels) {
      const QString text = label->text().trimmed();
      const int whole = QFontMetrics(label->font()).tightBoundingRect(text).width();
      EXPECT_GE(InkWidth(label, 0), whole - 2)
          << label->objectName().toStdString() << " " << text.toStdString();
      // Text laid out from its left edge needs the whole advance, to the last pixel.
      if (!(label->alignment() & Qt::AlignRight)) {
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                  label->contentsRect().width())
            << label->objectName().toStdString() << " " << text.toStdString();
      }
      EXPECT_LE(label->geometry().right(), form.width() - 1) << label->text().toStdString();
      for (QLabel* other : labels) {
        if (other == label) continue;
        EXPECT_FALSE(label->geometry().intersects(other->geometry()))
            << label->text().toStdString() << " / " << other->text().toStdString();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FieldWidths,
                         ::testing::Values(QSize(782, 520), QSize(810, 560), QSize(1280, 900)),
                         [](const ::testing::TestParamInfo<QSize>& size) {
                           return std::to_string(size.param.width()) + "x" +
                                  std::to_string(size.param.height());
                         });

}  // namespace
}  // namespace kawax::view
