// kawax-cli: runs one command of the desktop program on one survey file.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <string>

#include <unistd.h>

#include "cli/command_table.h"
#include "base/cp932.h"
#include "base/file_bytes.h"
#include "kawax_version.h"

namespace kawax::cli {
namespace {

void Print(FILE* to, const std::string& cp932) { std::fputs(Cp932ToUtf8(cp932).c_str(), to); }

void PrintOverview(FILE* to) {
  Print(to,
        "usage: kawax-cli COMMAND [OPTIONS] SURVEY\n"
        "       kawax-cli COMMAND --help\n"
        "       kawax-cli --version\n\n"
        "Runs one command of Kawax on a native survey file (with --db, a DB format file).\n"
        "Text results go to standard output as UTF-8, or with -o FILE to FILE as the exact\n"
        "cp932 bytes the desktop program saves. Messages go to standard error.\n"
        "Exit status: 0 the command ran, 1 a file could not be read or written or the\n"
        "command had nothing to write (nothing is written then), 2 a usage error.\n\n"
        "commands:\n");
  for (const auto& c : Commands()) {
    std::string line = std::string("  ") + c.name;
    line.resize(std::max<size_t>(line.size() + 2, 16), ' ');  // a long name keeps two spaces
    line += c.help;
    if (*c.menu_item) line += std::string(" (") + c.menu_item + ")";
    Print(to, line + "\n");
  }
}

void PrintCommandHelp(FILE* to, const BatchCommand& c) {
  std::string text = std::string("usage: kawax-cli ") + c.name + (c.operand ? "" : " [--db]");
  for (const auto& o : c.options) {
    std::string item = o.name;
    if (o.value) item += std::string(" ") + o.value;
    if (!o.required) item = "[" + item + "]";
    if (o.repeatable) item += "...";
    text += " " + item;
  }
  text += std::string(" ") + (c.operand ? c.operand : "SURVEY") + "\n\n";
  text += c.help;
  if (*c.menu_item) text += std::string(" (") + c.menu_item + ")";
  text += "\n\n";
  if (!c.operand) text += "  --db            read SURVEY as a DB format file\n";
  for (const auto& o : c.options) {
    std::string line = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
    line.resize(std::max<size_t>(line.size() + 2, 16), ' ');  // two spaces at least end the name
    text += line + o.help + "\n";
  }
  Print(to, text);
}

int Usage(const std::string& message, const BatchCommand* command) {
  Print(stderr, "kawax-cli: " + message + "\n");
  if (command) {
    Print(stderr, std::string("Try 'kawax-cli ") + command->name + " --help'.\n");
  } else {
    Print(stderr, "Try 'kawax-cli --help'.\n");
  }
  return kUsageError;
}

const BatchOption* FindOption(const BatchCommand& c, const std::string& name) {
  for (const auto& o : c.options) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

int Run(int argc, char** argv) {
  if (argc < 2) return Usage("no command given", nullptr);
  const std::string first = argv[1];
  if (first == "--help" || first == "-h" || first == "help") {
    PrintOverview(stdout);
    return kOk;
  }
  if (first == "--version") {
    Print(stdout, std::string("kawax-cli ") + kVersion + "\n");
    return kOk;
  }
  const BatchCommand* command = FindCommand(first);
  if (!command) return Usage("unknown command '" + ArgumentText(first) + "'", nullptr);

  Context context;
  context.args.command = first;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintCommandHelp(stdout, *command);
      return kOk;
    }
    if (arg == "--output") arg = "-o";
    if (arg == "--db" && !command->operand) {
      context.args.db = true;
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      const BatchOption* option = FindOption(*command, arg);
      if (!option) return Usage("unknown option '" + ArgumentText(arg) + "'", command);
      auto& values = context.args.options[arg];
      if (!values.empty() && !option->repeatable) {
        return Usage("option '" + arg + "' given twice", command);
      }
      if (option->value) {
        if (i + 1 >= argc) return Usage("option '" + arg + "' needs a value", command);
        values.push_back(argv[++i]);
      } else {
        values.push_back("");
      }
      continue;
    }
    if (!context.args.survey_path.empty()) {
      return Usage(command->operand ? std::string("more than one ") + command->operand
                                    : std::string("more than one survey file"),
                   command);
    }
    context.args.survey_path = arg;
  }
  for (const auto& o : command->options) {
    if (o.required && !context.args.Has(o.name)) {
      return Usage(std::string("missing option '") + o.name + "'", command);
    }
  }
  if (context.args.survey_path.empty()) {
    return Usage(command->operand ? std::string("no ") + command->operand + " given"
                                  : std::string("no survey file given"),
                 command);
  }

  try {
    if (!command->operand) {
      const int loaded = LoadSurvey(context);
      if (loaded != kOk) return loaded;
    }
    return RunCommand(context, *command);
  } catch (const UsageError& e) {
    return Usage(e.message, command);
  }
}

// The message for running out of memory, made before the command runs: when the
// terminate handler needs it there may be no memory left to make it.
std::string out_of_memory_message;

// An exception that no handler could catch: one thrown through code built without
// exceptions, as Qt's drawing is when it cannot allocate a page. Lack of memory
// ends the run as any other (the outputs are written only after the drawing);
// anything else is a fault of the program and aborts as before.
[[noreturn]] void OnTerminate() {
  if (const std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
      [[maybe_unused]] const ssize_t ignored =
          ::write(STDERR_FILENO, out_of_memory_message.data(), out_of_memory_message.size());
      ::_exit(kFileError);
    } catch (...) {
    }
  }
  std::abort();
}

// Running out of memory, or a file system call that throws, ends the command with a
// message that names it (and the path), like a file that cannot be written, rather
// than with an abort.
int Main(int argc, char** argv) {
  const std::string command = argc >= 2 ? argv[1] : "";
  out_of_memory_message = Cp932ToUtf8("kawax-cli: " + command + ": メモリが足りません。\n");
  std::set_terminate(OnTerminate);
  try {
    const int status = Run(argc, argv);
    // Texts printed through stdio (help, version) are only written once flushed.
    if (std::fflush(stdout) != 0) {
      Print(stderr,
            "kawax-cli: " + DescribeFileError("-", "標準出力に書き込めません。", errno) + "\n");
      return kFileError;
    }
    return status;
  } catch (const std::bad_alloc&) {
    std::fputs(out_of_memory_message.c_str(), stderr);
  } catch (const std::filesystem::filesystem_error& e) {
    Print(stderr, "kawax-cli: " + command + ": " +
                      DescribeFileError(e.path1().string(), "ファイルまたはフォルダを扱えません。",
                                        e.code().value()) +
                      "\n");
  } catch (const std::exception& e) {
    Print(stderr, "kawax-cli: " + command + ": 処理を続けられません。 (" + e.what() + ")\n");
  }
  return kFileError;
}

}  // namespace
}  // namespace kawax::cli

int main(int argc, char** argv) { return kawax::cli::Main(argc, argv); }
