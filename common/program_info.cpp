/*
 * Turns argv into the argument list and answers the two informational options from it, the earlier
 * one winning.
 */
#include "common/program_info.h"

namespace morv {

// argc may be 0, when argv + 1 would lie past the end of the range.
ProgramArgs ProgramArguments(int argc, char** argv) { return argc > 1 ? ProgramArgs(argv + 1, argv + argc) : ProgramArgs{}; }


std::string_view SuiteVersion() { return MORV_VERSION; }

std::optional<std::string> InfoAnswer(const ProgramArgs& args, std::string_view program,
                                      std::string_view help) {
  for (const std::string& a : args) {
    if (a == "--help") return std::string(help);
    if (a == "--version") return std::string(program) + " " + std::string(SuiteVersion()) + "\n";
  }
  return std::nullopt;
}

}  // namespace morv
