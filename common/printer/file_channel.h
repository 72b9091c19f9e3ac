// Raw printer bytes appended to a file (or written to whatever is at its
// path: a FIFO, a device). A file cannot report a printer error, so its
// bytes are held and appended in pieces (held_bytes.h). The file is opened
// (and created) at the first check or byte of a print, not when the channel
// is opened at start: a run that prints nothing leaves no file behind. The
// run ends with the file synced and closed (Finish). A file that cannot be
// opened, written, synced or closed is a fault: its reason is told, and each
// status check tries again (the bytes still held).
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
  bool Finish() override;
  std::string_view Fault() const override { return fault_; }
  void Drop() override;
  std::string Name() const override { return path_; }
  // Written (and, once finished, synced); none known there once a sync or
  // close has failed.
  std::uint64_t Delivered() const override { return unsettled_ ? 0 : held_.written(); }

 private:
  // The file opened now if it is not yet; false (the fault set) when it cannot be.
  bool Opened();
  // What is held written out; false (the fault set) when not all of it went.
  bool Flush();
  // What was written synced (a regular file) and the file closed; false
  // (the fault set) when either failed.
  bool Settle();

  std::string path_;
  HeldBytes held_;
  std::string fault_;
  int fd_ = -1;
  bool open_ = false;
  bool unsettled_ = false;  // a sync or close failed
};

}  // namespace morv
