#include "common/printer/printer_target.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "common/dos_files.h"
#include "common/printer/cups_channel.h"
#include "common/printer/device_channel.h"
#include "common/printer/file_channel.h"
#include "common/printer/rendered_channels.h"
#include "common/printer/status_override.h"

namespace morv {
namespace {

std::unique_ptr<PrinterChannel> TargetChannel(std::string_view target, const PagePlan& plan) {
  if (target.starts_with("file:")) return std::make_unique<FileChannel>(std::string(target.substr(5)));
  if (target.starts_with("cups:")) return std::make_unique<CupsChannel>(std::string(target.substr(5)));
  if (target.starts_with("pdf:")) return std::make_unique<PdfChannel>(std::string(target.substr(4)), plan);
  if (target.starts_with("print:")) return std::make_unique<PrintChannel>(std::string(target.substr(6)), "lp", plan);
  if (!target.empty()) return std::make_unique<DeviceChannel>(std::string(target));
  for (const char* dev : {"/dev/usb/lp0", "/dev/lp0"})
    if (access(dev, F_OK) == 0) return std::make_unique<DeviceChannel>(dev);
  return std::make_unique<FileChannel>(ResolveDosName("LPT1.PRN"));
}

}  // namespace

std::unique_ptr<PrinterChannel> MakePrinterChannel(const char* printer, const char* status_path,
                                                   const PagePlan& plan) {
  std::unique_ptr<PrinterChannel> channel = TargetChannel(printer ? printer : "", plan);
  if (status_path && *status_path) channel = std::make_unique<StatusOverride>(std::move(channel), status_path);
  return channel;
}

std::unique_ptr<PrinterChannel> PrinterChannelFromEnvironment() {
  return MakePrinterChannel(std::getenv("MORVEK_PRINTER"), std::getenv("MORVEK_PRINTER_STATUS"),
                            PagePlanFromEnvironment());
}

}  // namespace morv
