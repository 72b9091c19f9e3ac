#include "common/printer/job_channel.h"

namespace morv {

std::size_t JobChannel::Write(std::string_view bytes) {
  if (!open_) return 0;
  job_.append(bytes);
  return bytes.size();
}

bool JobChannel::EndCommand() {
  if (job_.empty()) return true;
  bool ok = Deliver(job_);
  job_.clear();
  if (!ok) open_ = false;
  return ok;
}

}  // namespace morv
