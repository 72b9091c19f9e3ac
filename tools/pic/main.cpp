// morvpic: picture libraries from images.
#include <iostream>

#include "common/flushed_exit.h"
#include "common/program_info.h"
#include "tools/pic/morvpic.h"

// Runs morvpic on the standard streams and passes its status through FlushedExit to the shell.
int main(int argc, char** argv) {
  const morv::ProgramArgs args = morv::ProgramArguments(argc, argv);
  return morv::FlushedExit(morv::RunPic(args, std::cout, std::cerr));
}
