#include "common/printer/cups_channel.h"

#include "common/printer/lp_job.h"

namespace morv {

bool CupsChannel::Deliver(const std::string& job) {
  int fd = JobFileOf(job);
  return fd >= 0 && SubmitToLp(lp_, queue_, {"-o", "raw"}, fd);
}

}  // namespace morv
