#include "common/printer/device_channel.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "common/printer/write_all.h"

namespace morv {
namespace {

constexpr unsigned kLpMajor = 6;
constexpr unsigned kUsbMajor = 180;
constexpr unsigned kPpdevMajor = 99;

// The usblp driver's soft reset; the kernel does not export its number.
constexpr unsigned long kUsbLpSoftReset = _IOC(_IOC_NONE, 'P', 7, 0);

// Control register values of the initialise pulse: select-in set, the
// initialise line driven active, then released.
constexpr unsigned char kInitActive = 0xE8;
constexpr unsigned char kInitReleased = 0xEC;
constexpr long kPulseNs = 100'000;

void PulseWait() {
  timespec t{0, kPulseNs};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

}  // namespace

DeviceChannel::~DeviceChannel() {
  EndCommand();
  Close();
}

DeviceKind DeviceKindOf(unsigned major) {
  switch (major) {
    case kUsbMajor: return DeviceKind::kUsbLp;
    case kLpMajor: return DeviceKind::kParallelLp;
    case kPpdevMajor: return DeviceKind::kParport;
    default: return DeviceKind::kOther;
  }
}

uint8_t BiosStatusFromPort(int raw, DeviceKind kind) {
  // The port has active-low error and acknowledge lines; the BIOS reports
  // them active high.
  auto status = static_cast<uint8_t>((raw & 0xF8) ^ 0x48);
  if (kind == DeviceKind::kUsbLp) status |= 0x80;
  return status;
}

bool DeviceChannel::Open() {
  if (fd_ >= 0) return true;
  // Opened without waiting (a pipe without reader fails instead of hanging),
  // then written with blocking writes.
  fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) {
    failure_ = std::strerror(errno);
    return false;
  }
  failure_.clear();
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  struct stat st{};
  kind_ = fstat(fd_, &st) == 0 && S_ISCHR(st.st_mode) ? DeviceKindOf(major(st.st_rdev)) : DeviceKind::kOther;
  if (kind_ == DeviceKind::kParport && ioctl(fd_, PPCLAIM) != 0) {
    Failed();
    return false;
  }
  // A printer fault during a write fails the write instead of holding it
  // until the fault is mended; the user is then told and asked.
  if (kind_ == DeviceKind::kParallelLp) ioctl(fd_, LPABORT, 1);
  // A terminal line (serial printer, pseudo-terminal) must pass every byte unchanged.
  termios tio{};
  if (tcgetattr(fd_, &tio) == 0) {
    cfmakeraw(&tio);
    tcsetattr(fd_, TCSANOW, &tio);
  }
  return true;
}

void DeviceChannel::Failed() {
  failure_ = std::strerror(errno);
  Close();
}

void DeviceChannel::Close() {
  if (fd_ < 0) return;
  if (kind_ == DeviceKind::kParport) ioctl(fd_, PPRELEASE);
  close(fd_);
  fd_ = -1;
}

uint8_t DeviceChannel::Status() {
  if (fd_ < 0) return kStatusOffLine;
  int raw = 0;
  int rc = 0;
  switch (kind_) {
    case DeviceKind::kOther: return kStatusReady;
    case DeviceKind::kParport: {
      unsigned char reg = 0;
      rc = ioctl(fd_, PPRSTATUS, &reg);
      raw = reg;
      break;
    }
    default: rc = ioctl(fd_, LPGETSTATUS, &raw); break;
  }
  if (rc != 0) {
    // Unplugged or powered off: reopened at a later check.
    Failed();
    return kStatusOffLine;
  }
  return BiosStatusFromPort(raw, kind_);
}

std::size_t DeviceChannel::Write(std::string_view bytes) {
  if (fd_ < 0) return 0;
  if (AlwaysReady()) {
    if (!held_.Add(fd_, bytes)) Failed();
    return bytes.size();
  }
  std::size_t done = WriteAll(fd_, bytes);
  written_ += done;
  if (done < bytes.size()) Failed();
  return done;
}

bool DeviceChannel::EndCommand() {
  if (fd_ < 0) return held_.empty();
  if (held_.Flush(fd_)) return true;
  Failed();
  return false;
}

bool DeviceChannel::Reset() {
  if (fd_ < 0) return false;
  switch (kind_) {
    case DeviceKind::kParport: {
      unsigned char c = kInitActive;
      ioctl(fd_, PPWCONTROL, &c);
      PulseWait();
      c = kInitReleased;
      ioctl(fd_, PPWCONTROL, &c);
      return true;
    }
    case DeviceKind::kParallelLp: ioctl(fd_, LPRESET); return true;
    case DeviceKind::kUsbLp: ioctl(fd_, kUsbLpSoftReset); return false;
    case DeviceKind::kOther: return false;
  }
  return false;
}

}  // namespace morv
