// Raw printer bytes appended to a file. A file cannot report a printer
// error, so its bytes are held and appended in pieces (held_bytes.h).
#pragma once
#include <string>

#include "editor/printer/channel.h"
#include "editor/printer/held_bytes.h"

namespace morv {

class FileChannel : public PrinterChannel {
 public:
  explicit FileChannel(std::string path) : path_(std::move(path)) {}
  ~FileChannel() override;
  bool Open() override;
  bool IsOpen() const override { return fd_ >= 0; }
  void Close() override;
  uint8_t Status() override { return kStatusReady; }
  bool AlwaysReady() const override { return true; }
  std::size_t Write(std::string_view bytes) override;
  bool Reset() override { return false; }
  bool EndCommand() override;

 private:
  std::string path_;
  HeldBytes held_;
  int fd_ = -1;
};

}  // namespace morv
