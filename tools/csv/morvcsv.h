// morvcsv: labels of a list to CSV and back. The command line, the two
// commands, --help and --version.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace morv {

// Exit codes besides 0 and the run-time stop's numbers.
constexpr int kRefused = 1;   // a list or file refused: nothing written
constexpr int kBadUsage = 2;  // the command line is not understood

// `args` are the arguments after the program name. The CSV of an export and
// the import's report go to `out`, refusals to `err`.
int RunCsv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morv
