#pragma once
// The dialog of a command described as data: a title and labelled fields of text.
// The desktop program shows it as one generic form, the batch tool fills each field
// from the option of the same name, the tests fill the texts directly. The command
// reads the texts back into its typed request and names what it cannot take.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kawax {

enum class FieldKind {
  kNumber,    // a number as typed (full-width digits are read too)
  kText,      // free text: a list of numbers, a range "A:B:S", a name
  kOpenFile,  // an existing file, with a browse button in the dialog
  kSaveFile,  // a file to write, with a browse button in the dialog
  kChoice,    // one of `choices`; the text is the chosen value
  kFlag,      // a check box; the text is "1" when set, empty otherwise
};

struct FormChoice {
  std::string value;  // the batch tool's word ("standard")
  std::string label;  // cp932, shown in the dialog

  bool operator==(const FormChoice&) const = default;
};

struct FormField {
  std::string option;  // the batch option ("--q"), also the field's key
  std::string label;   // cp932, shown beside the field
  FieldKind kind = FieldKind::kNumber;
  std::string value_name;  // the value's name in the batch help ("Q")
  std::string help;        // the batch help (ASCII)
  // As typed (cp932), the default before the user types; a file field holds a path
  // in the file system's encoding (UTF-8), as the file dialogs give it.
  std::string text;
  std::vector<FormChoice> choices;  // kChoice
  std::string file_filter;          // kOpenFile / kSaveFile: "説明(*.csv)|*.csv||"
  // The batch tool refuses a command line without it. A dialog field may stay
  // empty; the command then names what is missing.
  bool required = false;

  bool operator==(const FormField&) const = default;
};

// A field with its default text, not required, with no choices or file filter yet.
FormField TypedField(std::string option, std::string label, FieldKind kind, std::string value_name,
                     std::string help, std::string text);

struct RequestForm {
  std::string id;     // names the form where the desktop program remembers its texts
  std::string title;  // cp932
  std::vector<FormField> fields;

  // The field of `option`; nullptr when the form has none.
  const FormField* Find(std::string_view option) const;
  FormField* Find(std::string_view option);
  // The text of the field of `option`; empty when the form has no such field.
  const std::string& Text(std::string_view option) const;
  bool IsSet(std::string_view option) const { return !Text(option).empty(); }

  bool operator==(const RequestForm&) const = default;
};

}  // namespace kawax
