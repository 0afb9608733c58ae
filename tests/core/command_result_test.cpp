// The common shape of a command: a form asked until its texts are taken, and the
// result window (or the failure's message) shown from the result record.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/typed_number.h"
#include "commands/command_result.h"
#include "fake_user_interface.h"

namespace kawax {
namespace {

RequestForm DischargeForm() {
  RequestForm form;
  form.id = "discharge";
  form.title = "流量";
  form.fields = {{"--q", "流量(Ｑ)", FieldKind::kNumber, "Q", "discharge", "300", {}, {}}};
  return form;
}

// Takes a discharge above 0, typed with full-width digits too.
std::optional<double> ReadDischarge(const RequestForm& form, std::string& message) {
  double q = 0;
  if (ReadTypedNumber(form.Text("--q"), q) != TypedNumber::kNumber || q <= 0) {
    message = "流量(Ｑ)には 0 より大きい値を入力して下さい";
    return std::nullopt;
  }
  return q;
}

TEST(CommandShape, AFormIsAskedAgainWithTheTextsKeptUntilTheyAreTaken) {
  testing::FakeUserInterface ui;
  ui.form_answers = {{{"--q", "-5"}}, {{"--q", "４５０"}}};
  RequestForm form = DischargeForm();
  const auto q = AskRequest(ui, form, ReadDischarge);
  ASSERT_TRUE(q.has_value());
  EXPECT_EQ(*q, 450.0);
  ASSERT_EQ(ui.forms_shown.size(), 2u);
  EXPECT_EQ(ui.forms_shown[0].Text("--q"), "300");  // the default first
  EXPECT_EQ(ui.forms_shown[1].Text("--q"), "-5");   // then what was refused, as typed
  EXPECT_EQ(ui.messages, std::vector<std::string>{"流量(Ｑ)には 0 より大きい値を入力して下さい"});

  testing::FakeUserInterface cancelled;
  RequestForm again = DischargeForm();
  EXPECT_FALSE(AskRequest(cancelled, again, ReadDischarge).has_value());
}

TEST(CommandShape, AResultShowsItsNoteTextAndChartsAndAFailureOnlyItsMessage) {
  testing::FakeUserInterface ui;
  CommandResult result;
  result.note = "注記\r\n";
  result.text = "表\r\n";
  result.charts.push_back({"縦断図", "--chart", {}, {}});
  EXPECT_TRUE(ShowCommandResult(ui, result));
  EXPECT_EQ(ui.results, std::vector<std::string>{"注記\r\n表\r\n"});
  EXPECT_EQ(ui.result_chart_labels.back(), std::vector<std::string>{"縦断図"});

  CommandResult failed;
  failed.failure = "出発断面がありません";
  EXPECT_FALSE(ShowCommandResult(ui, failed));
  EXPECT_EQ(ui.results.size(), 1u);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"出発断面がありません"});
}

}  // namespace
}  // namespace kawax
