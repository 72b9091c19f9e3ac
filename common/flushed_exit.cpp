/*
 * Flushes std::cout before passing the exit code on, and turns failure into RunError.
 */
#include "common/flushed_exit.h"

#include <cerrno>
#include <iostream>

#include "common/run_error.h"

namespace morv {

int FlushedExit(int code) {
  errno = 0;
  // A stream that failed earlier may leave errno 0; EIO then stands in.
  if (!std::cout.flush()) RunError(errno ? errno : EIO, "write", "standard output");
  return code;
}

}  // namespace morv
