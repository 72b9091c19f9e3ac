// Ending morvtidy after a message, with an exit code: thrown by the module
// that decides to stop and caught by Run, so the program (and a test) sees it
// as a return rather than a process exit.
#pragma once

namespace morv {

struct TidyExit {
  int code;
};

}  // namespace morv
