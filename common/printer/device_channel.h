// A printer character device: /dev/usb/lp*, /dev/lp*, /dev/parport*, or any
// other device (a serial line, a pseudo-terminal). A printer port device is
// written at once, each Write its own system call, as its status was checked
// for exactly those bytes. Any other device has no status and is always
// ready: its bytes are held and written in pieces, as a file's are.
#pragma once
#include <string>

#include "common/printer/channel.h"
#include "common/printer/held_bytes.h"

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
  ~DeviceChannel() override;
  bool Open() override;
  bool IsOpen() const override { return fd_ >= 0; }
  void Close() override;
  uint8_t Status() override;
  bool AlwaysReady() const override { return fd_ >= 0 && kind_ == DeviceKind::kOther; }
  std::size_t Write(std::string_view bytes) override;
  // Only /dev/lp* and /dev/parport* have the line; a USB printer gets its
  // soft reset and still wants the initialise command.
  bool Reset() override;
  bool EndCommand() override;
  std::string Name() const override { return path_; }
  std::string_view Failure() const override { return fd_ < 0 ? std::string_view(failure_) : std::string_view(); }
  std::uint64_t Delivered() const override { return written_ + held_.written(); }

  DeviceKind kind() const { return kind_; }

 private:
  // The call just made failed: why, kept, and the device closed.
  void Failed();

  std::string path_;
  HeldBytes held_;
  std::string failure_;
  std::uint64_t written_ = 0;  // written at once, not held
  int fd_ = -1;
  DeviceKind kind_ = DeviceKind::kOther;
};

}  // namespace morv
