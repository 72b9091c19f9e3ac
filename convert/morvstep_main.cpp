// morvstep: converts a version 7 list to version 8.
#include "common/program_info.h"
#include "convert/program.h"
#include "convert/step.h"

int main(int argc, char** argv) {
  const morv::ProgramArgs args = morv::ProgramArguments(argc, argv);
  return morv::RunOnConsole(args, morv::RunStep);
}
