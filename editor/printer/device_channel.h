// A printer character device: /dev/usb/lp*, /dev/lp*, /dev/parport*, or any
// other device (a serial line, a pseudo-terminal), which has no status and
// counts as ready. Every Write is its own system call: nothing is held back.
#pragma once
#include <string>

#include "editor/printer/channel.h"

namespace morv {

enum class DeviceKind { kUsbLp, kParallelLp, kParport, kOther };

// The kind of a device from its major number.
DeviceKind DeviceKindOf(unsigned major);

// The BIOS status byte from the status register of a parallel port or the
// status byte of a USB printer (which never reports busy).
uint8_t BiosStatusFromPort(int raw, DeviceKind kind);

class DeviceChannel : public PrinterChannel {
 public:
  explicit DeviceChannel(std::string path) : path_(std::move(path)) {}
  ~DeviceChannel() override { Close(); }
  bool Open() override;
  bool IsOpen() const override { return fd_ >= 0; }
  void Close() override;
  uint8_t Status() override;
  std::size_t Write(std::string_view bytes) override;
  void Reset() override;

  DeviceKind kind() const { return kind_; }

 private:
  std::string path_;
  int fd_ = -1;
  DeviceKind kind_ = DeviceKind::kOther;
};

}  // namespace morv
