// morvpic: picture libraries from images. The command line, the four
// commands, --help and --version.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace morv {

// Exit codes besides 0 and the run-time stop's numbers.
constexpr int kPicRefused = 1;   // an image, name or library refused: nothing changed
constexpr int kPicBadUsage = 2;  // the command line is not understood

// `args` are the arguments after the program name. Reports and lists go to
// `out`, refusals to `err`.
int RunPic(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morv
