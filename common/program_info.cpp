/*
 * Looks through the arguments for the two options that ask for text.
 */
#include "common/program_info.h"

namespace morv {

std::string_view SuiteVersion() { return MORV_VERSION; }

std::optional<std::string> InfoAnswer(const std::vector<std::string>& args, std::string_view program,
                                      std::string_view help) {
  for (const std::string& a : args) {
    // Whole arguments are compared, so "--help=x" is no match.
    if (a == "--help") return std::string(help);
    if (a == "--version") return std::string(program) + " " + std::string(SuiteVersion()) + "\n";
  }
  return std::nullopt;
}

}  // namespace morv
