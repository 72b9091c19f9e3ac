/*
 * Turns the text that names a printer into an open-ready channel, in two steps: the text is parsed
 * into a kind and a place, or into a one-line refusal, and the kind then picks the channel class.
 * Parsing opens nothing; it asks the file system only about bare paths and, for empty text, the
 * default devices. The environment entry point feeds both steps, and a refusal ends in
 * StopWithMessage there instead of becoming a channel.
 */
#include "common/printer/printer_target.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/dos_files.h"
#include "common/file_ops.h"
#include "common/printer/cups_channel.h"
#include "common/printer/device_channel.h"
#include "common/printer/file_channel.h"
#include "common/printer/rendered_channels.h"
#include "common/printer/status_override.h"
#include "common/regular_file.h"
#include "common/run_error.h"

namespace morv {
namespace {

struct Prefix {
  std::string_view name;
  TargetKind kind;
  bool needs_path;  // a queue may be empty (lp's default destination); a path may not
};
// Names are in lower case because SameLetters lowers only the typed text.
constexpr Prefix kPrefixes[] = {{"file", TargetKind::kFile, true},
                                {"cups", TargetKind::kCups, false},
                                {"pdf", TargetKind::kPdf, true},
                                {"print", TargetKind::kPrint, false}};

// "word:" at the start, as a URL scheme is written; 0 when there is none.
std::size_t PrefixLength(std::string_view text) {
  // "pdf:out.pdf" gives 3, the colon not counted. "/dev/lp0" gives 0 at its first character, and
  // "labels.pdf" gives 0 because the scan reaches the end without a colon; both are then taken as
  // bare paths.
  std::size_t n = 0;
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return 0;
  while (n < text.size() && (std::isalnum(static_cast<unsigned char>(text[n])) || text[n] == '+' || text[n] == '-' ||
                             text[n] == '.'))
    ++n;
  return n < text.size() && text[n] == ':' ? n : 0;
}

// `b` must already be in lower case: "PDF" matches "pdf", but "pdf" would not match "PDF".
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

std::string DidYouMean(std::string_view path, std::string_view what) {
  const std::string p(path);
  return p + " is not a printer device (" + std::string(what) + "): did you mean file:" + p + " or pdf:" + p + "?";
}

// A bare path: a character device, or a device's name that is not there now
// (a USB printer switched off); said when it cannot be opened.
TargetChoice BarePath(std::string_view path) {
  const std::string p(path);
  struct stat st;
  if (Ops().stat(p.c_str(), &st) == 0) {
    if (S_ISCHR(st.st_mode)) return {{TargetKind::kDevice, p}, ""};
    if (S_ISREG(st.st_mode)) return {{}, DidYouMean(path, "a file")};
    return {{}, DidYouMean(path, FileTypeName(st.st_mode))};
  }
  // Any failure of stat comes here, not only a missing name; outside /dev/ it is refused.
  if (path.starts_with("/dev/")) return {{TargetKind::kDevice, p}, ""};
  return {{}, DidYouMean(path, "nothing is there")};
}

}  // namespace

TargetChoice ParsePrinterTarget(std::string_view text) {
  if (text.empty()) {
    // The order matters: with both present, the USB device wins.
    for (const char* dev : {"/dev/usb/lp0", "/dev/lp0"}) {
      struct stat st;
      if (Ops().stat(dev, &st) == 0) return {{TargetKind::kDevice, dev}, ""};
    }
    return {{TargetKind::kFile, ResolveDosName("LPT1.PRN")}, ""};
  }
  const std::size_t n = PrefixLength(text);
  if (n == 0) return BarePath(text);
  // Only the first colon splits: "file:a:b" has the path "a:b".
  const std::string_view rest = text.substr(n + 1);
  for (const Prefix& p : kPrefixes) {
    if (!SameLetters(text.substr(0, n), p.name)) continue;
    // "pdf:" is refused here, while "cups:" passes with an empty queue.
    if (p.needs_path && rest.empty())
      return {{}, std::string(text) + " names no file (" + std::string(p.name) + ":PATH)"};
    return {{p.kind, std::string(rest)}, ""};
  }
  // A word before a colon is never tried as a path: "C:x" is refused with the prefix "C:".
  return {{}, std::string(text) + ": unknown prefix " + std::string(text.substr(0, n + 1)) + " (a target is " +
                  std::string(kTargetForms) + ")"};
}

std::unique_ptr<PrinterChannel> MakePrinterChannel(const PrinterTarget& target, const char* status_path,
                                                   const PagePlan& plan) {
  std::unique_ptr<PrinterChannel> channel;
  switch (target.kind) {
    case TargetKind::kDevice: channel = std::make_unique<DeviceChannel>(target.where); break;
    case TargetKind::kFile: channel = std::make_unique<FileChannel>(target.where); break;
    case TargetKind::kCups: channel = std::make_unique<CupsChannel>(target.where); break;
    case TargetKind::kPdf: channel = std::make_unique<PdfChannel>(target.where, plan); break;
    case TargetKind::kPrint: channel = std::make_unique<PrintChannel>(target.where, "lp", plan); break;
  }
  // The override wraps the finished channel and takes ownership of it, so it works with every
  // kind; a null or empty path leaves the channel bare.
  if (status_path && *status_path) channel = std::make_unique<StatusOverride>(std::move(channel), status_path);
  return channel;
}

std::unique_ptr<PrinterChannel> MakePrinterChannel(const char* printer, const char* status_path,
                                                   const PagePlan& plan) {
  const TargetChoice choice = ParsePrinterTarget(printer ? printer : "");
  // Checked before the target is used, since a refused choice still holds the default one, a
  // device with an empty path.
  if (!choice.refusal.empty()) StopWithMessage("MORVEK_PRINTER: " + choice.refusal, 2);
  return MakePrinterChannel(choice.target, status_path, plan);
}

std::unique_ptr<PrinterChannel> PrinterChannelFromEnvironment() {
  return MakePrinterChannel(std::getenv("MORVEK_PRINTER"), std::getenv("MORVEK_PRINTER_STATUS"),
                            PagePlanFromEnvironment());
}

}  // namespace morv
