/*
 * Builds form fields and finds a form's field by its option, with a linear scan of the fields that
 * returns the first match.
 */
#include "session/request_form.h"

#include <utility>

namespace kawax {

FormField TypedField(std::string option, std::string label, FieldKind kind, std::string value_name,
                     std::string help, std::string text) {
  // The braces follow the member order, so the three trailing values give no choices, an empty
  // file filter and a field that is not required.
  return {std::move(option),
          std::move(label),
          kind,
          std::move(value_name),
          std::move(help),
          std::move(text),
          {},
          {},
          false};
}

const FormField* RequestForm::Find(std::string_view option) const {
  for (const FormField& field : fields) {
    if (field.option == option) return &field;
  }
  return nullptr;
}

FormField* RequestForm::Find(std::string_view option) {
  // The mutable overload reuses the const scan and strips const from the result, which is sound
  // because the object itself is mutable here.
  return const_cast<FormField*>(std::as_const(*this).Find(option));
}

const std::string& RequestForm::Text(std::string_view option) const {
  // A missing field yields a function-local static empty string, so the returned reference stays
  // valid after the call.
  static const std::string kNone;
  const FormField* field = Find(option);
  return field ? field->text : kNone;
}

}  // namespace kawax
