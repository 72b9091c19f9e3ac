// morvprint: labels of a list printed from the command line.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/print/morvprint.h"
#include "tools/print/stderr_user.h"

int main(int argc, char** argv) {
  morv::StderrUser::CatchInterrupt();
  return morv::RunPrint(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, isatty(STDERR_FILENO));
}
