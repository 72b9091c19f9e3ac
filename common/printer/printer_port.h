// The printer port: every byte for the printer goes through here. Status
// checks tell the printer's user (printer_user.h) of paper-out, off-line and
// other errors and let the user retry (any key) or give up (Esc, left in
// PrinterKey).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/printer/channel.h"
#include "common/printer/printer_user.h"

namespace morv {

struct PrinterPortState {
  // The key pressed at the last printer message; 32 after a check without one.
  int PrinterKey = 32;
  // The channel failed while sending: the next check reads off line before
  // the channel is opened again, so a lasting fault always reaches the user.
  bool lost = false;
  // How many bytes of the last PrintString's (or PrintBytes') text went out.
  std::size_t sent = 0;
  // How many bytes the channel has taken since it was installed (held or
  // written), to set beside what it has delivered.
  std::uint64_t taken = 0;
  // Bytes the printer must get before any other: what completes a picture
  // print given up in the middle of a command, and the 1/6-inch spacing.
  std::string owed;
  // The user gave up a command whose target cannot take its pages: the
  // command's further sends and checks give up at once, without a message.
  bool command_given_up = false;
};

PrinterPortState& PrinterPort();

// Results of PrinterStatus.
constexpr int kPrinterReady = 0;
constexpr int kPrinterBusy = 3;
constexpr int kPrinterError = 9;

struct StatusOutcome {
  int result;
  const char* message;  // null when none is shown
};
// The decision on one status byte.
StatusOutcome DecideStatus(uint8_t status);

// The message of a target that cannot take the pages, at most `widest`
// characters (a long target is cut at its start, then the reason at its end).
std::string CannotPrintMessage(std::string_view target, std::string_view reason,
                               std::size_t widest = std::string_view::npos);

int PrinterStatus();
bool PrinterReady();
// Waits for a ready printer (or Esc), then sends the text (at most 255 bytes).
void PrintString(std::string_view text);
// The same for any number of bytes, after the one wait: what a target that
// is always ready takes in one piece.
void PrintBytes(std::string_view bytes);
// The text followed by CR LF.
void PrintLine(std::string_view text);
// Each byte a checked send of its own, so a printer message can stop the
// bytes at any one of them. Returns how many went out.
std::size_t PrintEachByte(std::string_view bytes);
// The next send (or ResetPrinter) first sends `bytes` (after any owed already).
void OwePrinter(std::string_view bytes);
// What is owed sent now, if the printer is ready, without a message (at the
// end of a program); false when it is still owed.
bool PayOwedNow();
// The initialise pulse, or on a target without the line (a file, a queue, a
// USB printer, any other device) the initialise command ESC @, after what is
// owed; no wait, no message.
void ResetPrinter();

// Start-up: the channel of MORVEK_PRINTER, opened now (a printer that cannot
// be opened is tried again at each check).
void OpenPrinter();
// End of the program: the last buffered bytes, and what the target still
// holds (a sheet partly filled), go out, made durable where the target can
// be (Finish), without a word; the channel closes.
void ClosePrinter();
// End of one print command (F4, F5): a file, PDF or CUPS target gets its
// bytes; one that cannot is told (any key tries again, Esc gives up). True
// when everything of the command was delivered; the user is then told what
// the target has to say (where the next label goes on a sheet).
bool EndPrintCommand();
// End of the program's printing, before its last screen: what the target
// still holds (a sheet partly filled) goes out, told as EndPrintCommand.
bool EndPrintRun();

// Tests and benchmarks install their own channel (the port state is reset).
void SetPrinterChannel(std::unique_ptr<PrinterChannel> channel);
PrinterChannel& ThePrinter();

}  // namespace morv
