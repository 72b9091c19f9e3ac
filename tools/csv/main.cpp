// morvcsv: labels to and from CSV.
#include <iostream>

#include "common/flushed_exit.h"
#include "common/program_info.h"
#include "tools/csv/morvcsv.h"

int main(int argc, char** argv) {
  const morv::ProgramArgs args = morv::ProgramArguments(argc, argv);
  // The CSV goes out through the stream's buffer: a write that failed shows at the end.
  return morv::FlushedExit(morv::RunCsv(args, std::cout, std::cerr));
}
