// The printer channel named by the environment:
//   MORVEK_PRINTER=DEVICE | file:PATH | cups:QUEUE | pdf:PATH | print:QUEUE;
//   unset or empty: /dev/usb/lp0
//   or /dev/lp0 when present, else the file LPT1.PRN in the current directory.
//   MORVEK_PRINTER_STATUS=PATH: status checks read the status byte from PATH.
//   MORVEK_LOOK=text | dots: how pdf: and print: draw their pages.
#pragma once
#include <memory>

#include "common/printer/channel.h"
#include "common/printer/rendered_channels.h"

namespace morv {

// Either name may be null (variable unset); `plan` is how pdf: and print: draw.
std::unique_ptr<PrinterChannel> MakePrinterChannel(const char* printer, const char* status_path,
                                                   const PagePlan& plan = {});
std::unique_ptr<PrinterChannel> PrinterChannelFromEnvironment();

}  // namespace morv
