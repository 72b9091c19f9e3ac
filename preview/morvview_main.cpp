// morvview: shows or writes a printer stream as the paper it makes.
#include "common/program_info.h"
#include "preview/morvview.h"

int main(int argc, char** argv) {
  const morv::ProgramArgs args = morv::ProgramArguments(argc, argv);
  return morv::RunMorvview(args);
}
