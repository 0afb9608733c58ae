// Writes a C++ source with every non-ASCII character of its narrow string and
// character literals replaced by the octal escapes of its code page 932 bytes:
//   kawax-cp932-literals SOURCE.cpp OUTPUT.cpp
//
// GCC stores such literals in cp932 itself (-fexec-charset=CP932); clang knows only
// UTF-8 as execution character set, so a clang build compiles the sources this
// writes. The bytes come from the same iconv conversion GCC uses.
//
// Octal, not hexadecimal: an octal escape ends after three digits, so a digit that
// follows it in the literal stays a character of its own. Every byte of a converted
// character is escaped, the second bytes in the ASCII range too: a second byte 0x5C
// left as it is would be a backslash that escapes the next character.
//
// Comments and the prefixed literals (u8"", u"", U"", L"") keep their characters,
// as they do under GCC. A raw string with a non-ASCII character has no escapes to
// write it with: that, an unterminated literal and a character without a cp932 byte
// sequence are errors naming the file and line.
#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

struct ConversionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Converter {
 public:
  Converter(const std::string& text, const std::string& name) : in_(text), name_(name) {
    iconv_ = iconv_open("CP932", "UTF-8");
    if (iconv_ == reinterpret_cast<iconv_t>(-1)) throw ConversionError("iconv has no CP932");
  }
  ~Converter() { iconv_close(iconv_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string Run() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '/' && Peek(1) == '/') {
        CopyUntilLineEnd();
      } else if (c == '/' && Peek(1) == '*') {
        CopyBlockComment();
      } else if (c == '"' || c == '\'') {
        Literal(c, /*prefixed=*/false);
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        CopyNumber();
      } else if (IsIdentifierStart(c)) {
        Word();
      } else {
        Copy(1);
      }
    }
    return out_;
  }

 private:
  static bool IsIdentifierStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
  }
  static bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  }
  char Peek(size_t ahead) const { return pos_ + ahead < in_.size() ? in_[pos_ + ahead] : '\0'; }
  void Copy(size_t count) {
    for (size_t i = 0; i < count && pos_ < in_.size(); ++i) {
      if (in_[pos_] == '\n') ++line_;
      out_ += in_[pos_++];
    }
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw ConversionError(name_ + ":" + std::to_string(line_) + ": " + what);
  }

  void CopyUntilLineEnd() {
    while (pos_ < in_.size() && in_[pos_] != '\n') Copy(1);
  }
  void CopyBlockComment() {
    Copy(2);
    while (pos_ < in_.size() && !(in_[pos_] == '*' && Peek(1) == '/')) Copy(1);
    Copy(2);
  }
  // A pp-number, so that the digit separators of 1'000 start no character literal.
  void CopyNumber() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if ((c == 'e' || c == 'E' || c == 'p' || c == 'P') && (Peek(1) == '+' || Peek(1) == '-')) {
        Copy(2);
      } else if (c == '\'' && IsIdentifierChar(Peek(1))) {
        Copy(2);
      } else if (IsIdentifierChar(c) || c == '.') {
        Copy(1);
      } else {
        break;
      }
    }
  }
  // An identifier, or the encoding prefix of a literal right after it.
  void Word() {
    size_t end = pos_;
    while (end < in_.size() && IsIdentifierChar(in_[end])) ++end;
    const std::string word = in_.substr(pos_, end - pos_);
    const char next = end < in_.size() ? in_[end] : '\0';
    if (next != '"' && next != '\'') {
      Copy(word.size());
      return;
    }
    const bool raw = word.back() == 'R';
    const std::string encoding = raw ? word.substr(0, word.size() - 1) : word;
    const bool prefix = encoding.empty() || encoding == "u8" || encoding == "u" ||
                        encoding == "U" || encoding == "L";
    if (!prefix) {  // a macro name or such right before a literal
      Copy(word.size());
      return;
    }
    Copy(word.size());
    if (raw && next == '"') {
      RawString(/*narrow=*/encoding.empty());
    } else {
      Literal(next, /*prefixed=*/!encoding.empty());
    }
  }

  void Literal(char quote, bool prefixed) {
    const int start_line = line_;
    Copy(1);
    while (true) {
      if (pos_ >= in_.size() || in_[pos_] == '\n') {
        line_ = start_line;
        Fail("unterminated literal");
      }
      const char c = in_[pos_];
      if (c == quote) {
        Copy(1);
        return;
      }
      if (c == '\\') {
        Copy(2);
      } else if (static_cast<unsigned char>(c) >= 0x80 && !prefixed) {
        EscapeCharacter();
      } else {
        Copy(1);
      }
    }
  }

  void RawString(bool narrow) {
    const int start_line = line_;
    Copy(1);  // the quote
    const size_t paren = in_.find('(', pos_);
    if (paren == std::string::npos) Fail("raw string without its delimiter");
    const std::string close = ")" + in_.substr(pos_, paren - pos_) + "\"";
    const size_t end = in_.find(close, paren);
    if (end == std::string::npos) Fail("unterminated raw string");
    const size_t stop = end + close.size();
    if (narrow) {
      for (size_t i = pos_; i < stop; ++i) {
        if (static_cast<unsigned char>(in_[i]) >= 0x80) {
          line_ = start_line;
          Fail("a raw string cannot hold a non-ASCII character in cp932");
        }
      }
    }
    Copy(stop - pos_);
  }

  // One UTF-8 character, as the octal escapes of its cp932 bytes.
  void EscapeCharacter() {
    const unsigned char lead = static_cast<unsigned char>(in_[pos_]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || pos_ + length > in_.size()) Fail("invalid UTF-8");
    std::string utf8 = in_.substr(pos_, length);
    char bytes[8];
    char* from = utf8.data();
    size_t from_left = utf8.size();
    char* to = bytes;
    size_t to_left = sizeof bytes;
    iconv(iconv_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(iconv_, &from, &from_left, &to, &to_left) == static_cast<size_t>(-1)) {
      Fail("'" + utf8 + "' has no cp932 bytes");
    }
    for (const char* b = bytes; b != to; ++b) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned char>(*b));
      out_ += escape;
    }
    pos_ += length;
  }

  const std::string& in_;
  const std::string name_;
  iconv_t iconv_;
  std::string out_;
  size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kawax-cp932-literals SOURCE OUTPUT\n");
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  if (!input) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
  std::string converted;
  try {
    converted = Converter(text, argv[1]).Run();
  } catch (const ConversionError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  // Written beside and renamed, so that an interrupted build leaves no half file
  // that looks up to date.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path(), ignored);
  const std::string temporary = std::string(argv[2]) + ".part";
  {
    std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
    output << converted;
    output.flush();
    if (!output) {
      std::fprintf(stderr, "%s: cannot be written\n", temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "%s: cannot be written: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  return 0;
}
