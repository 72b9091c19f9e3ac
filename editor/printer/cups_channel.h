// A CUPS queue: the bytes of one print command become one raw job, handed to
// `lp` when the command ends. The queue name goes to lp as one argument; no
// shell is involved.
#pragma once
#include <string>

#include "editor/printer/channel.h"

namespace morv {

class CupsChannel : public PrinterChannel {
 public:
  // An empty queue means lp's default destination; `lp_program` is found on PATH.
  explicit CupsChannel(std::string queue, std::string lp_program = "lp")
      : queue_(std::move(queue)), lp_(std::move(lp_program)) {}
  bool Open() override { return open_ = true; }
  bool IsOpen() const override { return open_; }
  void Close() override { open_ = false; }
  uint8_t Status() override { return kStatusReady; }
  bool AlwaysReady() const override { return true; }
  std::size_t Write(std::string_view bytes) override;
  bool Reset() override { return false; }
  // A job lp refused is dropped, and the channel reads as off line once.
  bool EndCommand() override;

 private:
  bool Submit();

  std::string queue_, lp_;
  std::string job_;
  bool open_ = false;
};

}  // namespace morv
