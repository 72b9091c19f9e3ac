// A CUPS queue: the bytes of one print command become one raw job, handed to
// `lp` when the command ends.
#pragma once
#include <string>

#include "common/printer/job_channel.h"

namespace morv {

class CupsChannel : public JobChannel {
 public:
  // An empty queue means lp's default destination; `lp_program` is found on PATH.
  explicit CupsChannel(std::string queue, std::string lp_program = "lp")
      : queue_(std::move(queue)), lp_(std::move(lp_program)) {}

 protected:
  bool Deliver(const std::string& job, std::string& reason) override;
  std::string Name() const override { return queue_.empty() ? "the default printer" : queue_; }

 private:
  std::string queue_, lp_;
};

}  // namespace morv
