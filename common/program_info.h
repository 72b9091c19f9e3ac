// What every program's main shares: its arguments, --help and --version
// answered alike.
//
//   int main(int argc, char** argv) {
//     const morv::ProgramArgs args = morv::ProgramArguments(argc, argv);
//     if (auto text = morv::InfoAnswer(args, "morvtidy", kHelp)) { ... }
//     return morv::RunTidy(args);
//   }
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

// The words after the program's name on its command line: what every
// program's Run takes.
using ProgramArgs = std::vector<std::string>;
ProgramArgs ProgramArguments(int argc, char** argv);

// The suite's version, one for every program ("8.4.0").
std::string_view SuiteVersion();

// When the arguments after the program's name hold "--help" or "--version"
// anywhere, the answer to the first of them: `help`, or "PROGRAM VERSION"
// and a line end. Nothing otherwise.
std::optional<std::string> InfoAnswer(const ProgramArgs& args, std::string_view program,
                                      std::string_view help);

}  // namespace morv
