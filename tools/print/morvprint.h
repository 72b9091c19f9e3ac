// morvprint: the labels of a list printed without a screen, as morvek's
// Auto prints them. The command line, --help and --version.
#pragma once
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace morv {

// Exit codes besides 0 (every label delivered) and the run-time stop's numbers.
constexpr int kNotAllPrinted = 1;  // the list refused, or not every label delivered
constexpr int kPrintUsage = 2;     // the command line is not understood

// `args` are the arguments after the program name; --help and --version go
// to `out`, messages and progress to `err` (`err_is_terminal`: progress
// shown). A printer message is tried again every `retry`.
int RunPrint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool err_is_terminal,
             std::chrono::milliseconds retry = std::chrono::seconds(3));

}  // namespace morv
