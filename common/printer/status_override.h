// For trying printer faults without a printer: while the channel is open,
// every status check reads the status byte from the first byte of a file.
// A missing or empty file leaves the channel's own status.
#pragma once
#include <memory>
#include <string>

#include "common/printer/channel.h"

namespace morv {

class StatusOverride : public PrinterChannel {
 public:
  StatusOverride(std::unique_ptr<PrinterChannel> inner, std::string status_path)
      : inner_(std::move(inner)), path_(std::move(status_path)) {}
  bool Open() override { return inner_->Open(); }
  bool IsOpen() const override { return inner_->IsOpen(); }
  void Close() override { inner_->Close(); }
  uint8_t Status() override;
  std::size_t Write(std::string_view bytes) override { return inner_->Write(bytes); }
  bool Reset() override { return inner_->Reset(); }
  bool EndCommand() override { return inner_->EndCommand(); }
  bool Finish() override { return inner_->Finish(); }
  std::string Note() const override { return inner_->Note(); }
  void Pause(int ms) override { inner_->Pause(ms); }
  std::string_view Fault() const override { return inner_->Fault(); }
  void Drop() override { inner_->Drop(); }
  std::string_view Failure() const override { return inner_->Failure(); }
  std::uint64_t Delivered() const override { return inner_->Delivered(); }
  std::string Name() const override { return inner_->Name(); }

 private:
  std::unique_ptr<PrinterChannel> inner_;
  std::string path_;
};

}  // namespace morv
