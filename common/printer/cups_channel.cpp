/*
 * Puts the job in a temporary file and gives its descriptor to SubmitToLp, which closes it on
 * success and failure alike.
 */
#include "common/printer/cups_channel.h"

#include <cerrno>
#include <cstring>

#include "common/printer/lp_job.h"

namespace morv {

bool CupsChannel::Deliver(const std::string& job, std::string& reason) {
  int fd = JobFileOf(job);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  return SubmitToLp(lp_, queue_, {"-o", "raw"}, fd, reason);
}

}  // namespace morv
