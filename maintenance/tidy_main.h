// morvtidy from its command line to its end.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace morv {

// The text --help or --version asks for (either anywhere on the command
// line), or nothing when the program is to run.
std::optional<std::string> InfoRequest(const std::vector<std::string>& args);

// After start-up: the two questions, then a single sort or the delete loop.
void MainSequence();

// The whole program on the current backend; returns the exit code.
int Run(const std::vector<std::string>& args);

}  // namespace morv
