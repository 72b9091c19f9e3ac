// The end of a program that writes through std::cout (morvcsv, morvpic),
// apart from program_info so that the others carry no iostreams.
#pragma once

namespace morv {

// `code`, once what the program wrote to std::cout is out; a write that
// failed there is the run-time stop.
int FlushedExit(int code);

}  // namespace morv
