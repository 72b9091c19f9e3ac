// --help and --version, answered alike by every program of the suite.
//
//   if (auto text = InfoAnswer(args, "morvtidy", kHelp)) { std::fputs(text->c_str(), stdout); return 0; }
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

// The suite's version, one for every program ("8.4.0").
std::string_view SuiteVersion();

// When the arguments after the program's name hold "--help" or "--version"
// anywhere, the answer to the first of them: `help`, or "PROGRAM VERSION"
// and a line end. Nothing otherwise.
std::optional<std::string> InfoAnswer(const std::vector<std::string>& args, std::string_view program,
                                      std::string_view help);

}  // namespace morv
