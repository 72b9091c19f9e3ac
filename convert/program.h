// What morvstep and morvlift share around their work: the --help and
// --version answers and the main that picks the output form.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/list/list_access.h"
#include "common/program_info.h"
#include "convert/console_out.h"

namespace morv {

// With "--help" or "--version" on the command line, writes the answer of
// InfoAnswer and returns true.
bool AnswerInfoOption(const ProgramArgs& args, ConsoleOut& out, std::string_view program,
                      std::string_view help);

// A list that cannot be used: a failing open (a missing list too) or lock is
// the run-time stop; the others are said at the cursor. The exit code, 1.
int Refuse(ConsoleOut& out, const ListAccess& list, ListProblem problem);
// A message and the exit code of a refusal, 1.
int Refuse(ConsoleOut& out, const std::string& text);

// Runs `run` on the program's arguments, writing to standard output in the
// terminal form when it is a terminal; gives its exit code, or stops with the
// run-time error when standard output could not be written.
int RunOnConsole(const ProgramArgs& args, int (*run)(const ProgramArgs&, ConsoleOut&));

}  // namespace morv
