// morvview: a printer file as the paper a 9-pin printer makes of it, shown in
// the terminal label after label, or written as a PNG roll or a PDF.
#pragma once
#include <string>
#include <vector>

namespace morv {

// The arguments after the program name; the exit code.
int RunMorvview(const std::vector<std::string>& args);

}  // namespace morv
