// Raw printer bytes appended to a file. A file cannot report a printer
// error, so its bytes are held and appended in pieces (held_bytes.h). The
// file is opened (and created) at the first check or byte of a print, not
// when the channel is opened at start: a run that prints nothing leaves no
// file behind. One that cannot be opened then reads as off line.
#pragma once
#include <string>

#include "common/printer/channel.h"
#include "common/printer/held_bytes.h"

namespace morv {

class FileChannel : public PrinterChannel {
 public:
  explicit FileChannel(std::string path) : path_(std::move(path)) {}
  ~FileChannel() override;
  bool Open() override;
  bool IsOpen() const override { return open_; }
  void Close() override;
  uint8_t Status() override;
  bool AlwaysReady() const override { return true; }
  std::size_t Write(std::string_view bytes) override;
  bool Reset() override { return false; }
  bool EndCommand() override;

 private:
  // The file opened now if it is not yet; false (and closed) when it cannot be.
  bool Opened();

  std::string path_;
  HeldBytes held_;
  int fd_ = -1;
  bool open_ = false;
};

}  // namespace morv
