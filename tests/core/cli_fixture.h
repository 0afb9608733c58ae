#pragma once
// A fixture for tests that run the batch tool as a user runs it, in a scratch
// folder of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "scratch_dir.h"

namespace kawax::testing {

class CliFixture : public ::testing::Test {
 protected:
  // Runs kawax-cli with `args` and returns its exit status (-1 when it did not
  // exit). Standard output goes to the folder's stdout.txt; standard error is kept
  // in `err`.
  int Run(const std::string& args) { return RunWithOutput(args, dir.File("stdout.txt")); }

  // The same with standard output sent to `out` (a file or a device such as
  // /dev/full).
  int RunWithOutput(const std::string& args, const std::string& out) {
    const std::string err_path = dir.File("stderr.txt");
    const std::string command = std::string(KAWAX_CLI) + " " + args + " >" + out + " 2>" + err_path;
    const int status = std::system(command.c_str());
    err = ScratchDir::Read(err_path);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  ScratchDir dir;
  std::string err;
};

}  // namespace kawax::testing
