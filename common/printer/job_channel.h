// A target that takes each print command whole: its bytes are held while the
// command runs and delivered when it ends. It has no printer to report a
// fault, so it is always ready; a command that could not be delivered is
// kept, with the reason, for another try until it is dropped.
#pragma once
#include <string>

#include "common/printer/channel.h"

namespace morv {

class JobChannel : public PrinterChannel {
 public:
  bool Open() override { return open_ = true; }
  bool IsOpen() const override { return open_; }
  void Close() override { open_ = false; }
  uint8_t Status() override { return kStatusReady; }
  bool AlwaysReady() const override { return true; }
  std::size_t Write(std::string_view bytes) override;
  bool Reset() override { return false; }
  bool EndCommand() override;
  bool Finish() override;
  std::string_view Fault() const override { return fault_; }
  void Drop() override;
  std::uint64_t Delivered() const override { return delivered_; }

 protected:
  // True when the job reached its place; otherwise `reason` says why not.
  virtual bool Deliver(const std::string& job, std::string& reason) = 0;
  // What is held from earlier commands delivered, at the end; as Deliver.
  virtual bool DeliverHeld(std::string&) { return true; }

 private:
  // 1000 labels with pictures come to 1.4 MB.
  static constexpr std::size_t kJobRoom = 4 << 20;
  std::string job_, fault_;
  std::uint64_t delivered_ = 0;
  bool open_ = false;
};

}  // namespace morv
