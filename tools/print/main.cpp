// morvprint: labels of a list printed from the command line.
#include <unistd.h>

#include <iostream>

#include "common/program_info.h"
#include "tools/print/morvprint.h"
#include "tools/print/stderr_user.h"

int main(int argc, char** argv) {
  const morv::ProgramArgs args = morv::ProgramArguments(argc, argv);
  morv::StderrUser::CatchInterrupt();
  return morv::RunPrint(args, std::cout, std::cerr, isatty(STDERR_FILENO));
}
