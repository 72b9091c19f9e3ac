/*
 * Opens the file afresh at each check, so a changed byte counts without the channel being
 * reopened.
 */
#include "common/printer/status_override.h"

#include <fcntl.h>
#include <unistd.h>

namespace morv {

uint8_t StatusOverride::Status() {
  int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  uint8_t byte = 0;
  ssize_t n = fd >= 0 ? read(fd, &byte, 1) : -1;
  if (fd >= 0) close(fd);
  return n == 1 ? byte : inner_->Status();
}

}  // namespace morv
