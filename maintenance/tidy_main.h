// morvtidy from its command line to its end.
#pragma once
#include <string>
#include <vector>

namespace morv {

// After start-up: the two questions, then a single sort or the delete loop.
void MainSequence();

// morvtidy's modules and the toolkit as a new process finds them, the list
// closed. Tests and fuzzers start each run here.
void ResetMorvtidy();

// The whole program on the current backend, given the arguments after the
// program's name; returns the exit code.
int RunTidy(const std::vector<std::string>& args);

}  // namespace morv
