// morvview: shows or writes a printer stream as the paper it makes.
#include <string>
#include <vector>

#include "preview/morvview.h"

int main(int argc, char** argv) { return morv::RunMorvview(std::vector<std::string>(argv + 1, argv + argc)); }
