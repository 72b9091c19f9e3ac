// Where the printer's bytes go: a device, a file, a CUPS queue, or (in tests)
// a script. The printer port opens one channel at start and keeps it; a
// channel that fails closes itself and is opened again at the next check.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morv {

// Printer status bytes in the BIOS layout: 80h not busy, 40h acknowledge,
// 20h out of paper, 10h selected, 08h I/O error, 01h time-out.
constexpr uint8_t kStatusReady = 0x90;
constexpr uint8_t kStatusOffLine = 0x00;

class PrinterChannel {
 public:
  virtual ~PrinterChannel() = default;
  // True when the channel is open afterwards.
  virtual bool Open() = 0;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
  // The status byte of an open channel. May close the channel when the
  // printer has gone away (and then reads as off line).
  virtual uint8_t Status() = 0;
  // Returns how many leading bytes were taken; fewer than all means the
  // channel failed and closed itself.
  virtual std::size_t Write(std::string_view bytes) = 0;
  // The printer's initialise pulse. False when the channel has no initialise
  // line to pulse, so the printer is to be sent its own initialise command.
  virtual bool Reset() = 0;
  // Every check of the open channel reads ready: it has no printer to report
  // a fault (a file, a queue), so no check can show a message.
  virtual bool AlwaysReady() const { return false; }
  // End of one print command: buffered bytes go out. False when they could not,
  // and the channel closed itself.
  virtual bool EndCommand() { return true; }
  // Between two checks of a busy printer: waits `ms`. No printer device here
  // tells when busy ends (lp has no poll, a USB printer never reports busy),
  // so every channel sleeps.
  virtual void Pause(int ms);
};

}  // namespace morv
