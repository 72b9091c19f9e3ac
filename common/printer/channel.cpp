/*
 * Sleeps the whole time asked: after a signal, nanosleep goes on with what remains in `left`.
 */
#include "common/printer/channel.h"

#include <time.h>

#include <cerrno>

namespace morv {

void PrinterChannel::Pause(int ms) {
  timespec left{ms / 1000, (ms % 1000) * 1'000'000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace morv
