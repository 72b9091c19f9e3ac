// morvview: a printer file as the paper a 9-pin printer makes of it, shown in
// the terminal label after label, or written as a PNG roll or a PDF.
#pragma once
#include <string>
#include <vector>

#include "common/render/label_pages.h"

namespace morv {

// The arguments after the program name; the exit code.
int RunMorvview(const std::vector<std::string>& args);

// "3 labels, 3.40 inches wide; 1 unknown code skipped".
std::string Summary(const LabelPages& pages);
// "1 unknown code skipped".
std::string Skipped(int codes);

}  // namespace morv
