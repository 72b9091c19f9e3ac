// The printer channel named by the environment:
//   MORVEK_PRINTER=DEVICE | file:PATH | cups:QUEUE | pdf:PATH | print:QUEUE;
//   unset or empty: /dev/usb/lp0
//   or /dev/lp0 when present, else the file LPT1.PRN in the current directory.
//   MORVEK_PRINTER_STATUS=PATH: status checks read the status byte from PATH.
#pragma once
#include <memory>

#include "common/printer/channel.h"

namespace morv {

// Either argument may be null (variable unset).
std::unique_ptr<PrinterChannel> MakePrinterChannel(const char* printer, const char* status_path);
std::unique_ptr<PrinterChannel> PrinterChannelFromEnvironment();

}  // namespace morv
