#include "convert/program.h"

#include <unistd.h>

#include <iostream>

#include "common/run_error.h"

namespace morv {
namespace {
ConsoleOut* g_out = nullptr;
}  // namespace

bool AnswerInfoOption(const ProgramArgs& args, ConsoleOut& out, std::string_view program,
                      std::string_view help) {
  if (args.empty()) return false;
  if (args[0] == "--version") {
    out.Write(std::string(program) + " " + MORV_VERSION);
    out.LineEnd();
    return true;
  }
  if (args[0] != "--help") return false;
  for (std::size_t start = 0; start < help.size();) {
    std::size_t end = help.find('\n', start);
    if (end == std::string_view::npos) end = help.size();
    out.Write(help.substr(start, end - start));
    out.LineEnd();
    start = end + 1;
  }
  return true;
}

int ConsoleMain(int argc, char** argv, int (*run)(const ProgramArgs&, ConsoleOut&)) {
  ConsoleOut out(std::cout, isatty(STDOUT_FILENO) == 1);
  g_out = &out;
  SetRunErrorRestore([] { g_out->EndOpenRow(); });
  return run(ProgramArgs(argv + 1, argv + argc), out);
}

}  // namespace morv
