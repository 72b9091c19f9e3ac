// Where the printer's bytes go: a device, a file, a CUPS queue, or (in tests)
// a script. The printer port opens one channel at start and keeps it; a
// device that fails closes itself and is opened again at the next check. A
// target that cannot take the bytes (a file, a queue, a PDF) keeps them and
// says why (Fault), until they go out at a later try or are dropped.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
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
  // End of one print command: what is held goes out. False when it could
  // not: a target keeps it (Fault says why) for another EndCommand; a device
  // closed itself.
  virtual bool EndCommand() { return true; }
  // End of the run, after the last command: what was written made durable
  // where the target can be (a file synced and closed). False when it could
  // not (Fault says why).
  virtual bool Finish() { return true; }
  // Why the target cannot take the bytes it was given ("No space left on
  // device", lp's message, ...); empty when it can. A status check of a
  // target with a fault tries again.
  virtual std::string_view Fault() const { return {}; }
  // The bytes of a command that cannot be delivered, given up.
  virtual void Drop() {}
  // Why a device is closed: its open or a write failed (the system's words,
  // "No such file or directory"); empty while it is open.
  virtual std::string_view Failure() const { return {}; }
  // How many of the bytes it was given have reached the target, from the
  // first: written to a device, synced in a file, taken with its job.
  virtual std::uint64_t Delivered() const = 0;
  // What the user is to know after a command was delivered (where the next
  // label goes on a sheet); empty when nothing.
  virtual std::string Note() const { return {}; }
  // The target as the user named it, for messages.
  virtual std::string Name() const = 0;
  // Between two checks of a busy printer: waits `ms`. No printer device here
  // tells when busy ends (lp has no poll, a USB printer never reports busy),
  // so every channel sleeps.
  virtual void Pause(int ms);
};

}  // namespace morv
