// What morvstep and morvlift share around their work: the --help and
// --version answers and the main that picks the output form.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "convert/console_out.h"

namespace morv {

using ProgramArgs = std::vector<std::string>;

// With "--help" or "--version" on the command line, writes the answer of
// InfoAnswer and returns true.
bool AnswerInfoOption(const ProgramArgs& args, ConsoleOut& out, std::string_view program,
                      std::string_view help);

// Runs `run` on the arguments after the program name, writing to standard
// output in the terminal form when it is a terminal; gives its exit code,
// or stops with the run-time error when standard output could not be written.
int ConsoleMain(int argc, char** argv, int (*run)(const ProgramArgs&, ConsoleOut&));

}  // namespace morv
