#include "session/request_form.h"

namespace kawax {

const FormField* RequestForm::Find(std::string_view option) const {
  for (const FormField& field : fields) {
    if (field.option == option) return &field;
  }
  return nullptr;
}

FormField* RequestForm::Find(std::string_view option) {
  return const_cast<FormField*>(std::as_const(*this).Find(option));
}

const std::string& RequestForm::Text(std::string_view option) const {
  static const std::string kNone;
  const FormField* field = Find(option);
  return field ? field->text : kNone;
}

}  // namespace kawax
