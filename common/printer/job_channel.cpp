#include "common/printer/job_channel.h"

namespace morv {

std::size_t JobChannel::Write(std::string_view bytes) {
  if (!open_) return 0;
  // Room for a long command made once: memory not written to costs nothing,
  // and a string that grows copies all it holds each time it doubles.
  if (job_.capacity() < kJobRoom) job_.reserve(kJobRoom);
  job_.append(bytes);
  return bytes.size();
}

bool JobChannel::EndCommand() {
  if (job_.empty()) return true;
  std::string reason;
  if (!Deliver(job_, reason)) {
    fault_ = reason.empty() ? "the job was not taken" : reason;
    return false;
  }
  delivered_ += job_.size();
  Drop();
  return true;
}

bool JobChannel::Finish() {
  std::string reason;
  if (!EndCommand()) return false;
  if (!DeliverHeld(reason)) {
    fault_ = reason.empty() ? "the job was not taken" : reason;
    return false;
  }
  fault_.clear();
  return true;
}

void JobChannel::Drop() {
  job_.clear();
  fault_.clear();
}

}  // namespace morv
