// The printer target a value of MORVEK_PRINTER (or morvprint's --printer)
// names, parsed rather than guessed:
//   DEVICE | file:PATH | cups:QUEUE | pdf:PATH | print:QUEUE
// prefixes in any letter case; empty: /dev/usb/lp0 or /dev/lp0 when present,
// else the file LPT1.PRN in the current directory. A bare path is a printer
// only when it is a character device (or names one under /dev/ that is not
// there now); anything else is refused with what it may have meant.
//   MORVEK_PRINTER_STATUS=PATH: status checks read the status byte from PATH.
//   MORVEK_LOOK=text | dots, MORVEK_SHEET=NAME: how pdf: and print: draw
//   their pages.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "common/printer/channel.h"
#include "common/printer/rendered_channels.h"

namespace morv {

enum class TargetKind { kDevice, kFile, kCups, kPdf, kPrint };

struct PrinterTarget {
  TargetKind kind = TargetKind::kDevice;
  std::string where;  // the device or file path, or the queue
};

struct TargetChoice {
  PrinterTarget target;
  // Empty when the text names a target; else why not, in one line.
  std::string refusal;
};

// The forms a target takes, for messages.
constexpr std::string_view kTargetForms = "DEVICE, file:PATH, cups:QUEUE, pdf:PATH or print:QUEUE";

TargetChoice ParsePrinterTarget(std::string_view text);

// `plan` is how pdf: and print: draw their pages.
std::unique_ptr<PrinterChannel> MakePrinterChannel(const PrinterTarget& target, const char* status_path,
                                                   const PagePlan& plan = {});
// The same from a target's text (null: unset); a text that names none is
// the stop with its refusal.
std::unique_ptr<PrinterChannel> MakePrinterChannel(const char* printer, const char* status_path,
                                                   const PagePlan& plan = {});
// From MORVEK_PRINTER and MORVEK_PRINTER_STATUS.
std::unique_ptr<PrinterChannel> PrinterChannelFromEnvironment();

}  // namespace morv
