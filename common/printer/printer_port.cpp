#include "common/printer/printer_port.h"

#include <chrono>

#include "common/printer/printer_target.h"

namespace morv {
namespace {

constexpr int kEsc = 27;
constexpr std::size_t kMaxString = 255;
// ESC @: the printer's own initialise command.
constexpr std::string_view kInitialise("\x1B\x40", 2);

PrinterPortState g_port;
std::unique_ptr<PrinterChannel> g_channel;

// Nobody to ask: every message is given up.
class NoUser : public PrinterUser {
 public:
  int Tell(std::string_view) override { return kEsc; }
  bool Busy() override { return true; }
};
NoUser g_no_user;
PrinterUser* g_user = &g_no_user;

// A printer that stays busy longer than this is checked at kBusyPauseMs
// intervals; one that takes its byte at once is never slowed down.
constexpr auto kSpinTime = std::chrono::milliseconds(2);
constexpr int kBusyPauseMs = 10;

uint8_t ChannelStatus() {
  PrinterChannel& ch = ThePrinter();
  if (!ch.IsOpen()) {
    if (g_port.lost) {
      g_port.lost = false;
      return kStatusOffLine;
    }
    if (!ch.Open()) return kStatusOffLine;
  }
  return ch.Status();
}

// What is owed goes out first; false (and the channel lost) when not all of it did.
bool WriteOwed() {
  if (g_port.owed.empty()) return true;
  std::size_t done = ThePrinter().Write(g_port.owed);
  g_port.owed.erase(0, done);
  if (g_port.owed.empty()) return true;
  g_port.lost = true;
  return false;
}

// Until the printer is ready or the user gives up (PrinterKey 27).
void WaitUntilReady() {
  const auto start = std::chrono::steady_clock::now();
  bool spinning = true;
  for (;;) {
    if (!g_user->Busy()) {
      g_port.PrinterKey = kEsc;
      return;
    }
    if (PrinterReady() || g_port.PrinterKey == kEsc) return;
    if (spinning) spinning = std::chrono::steady_clock::now() - start < kSpinTime;
    if (!spinning) ThePrinter().Pause(kBusyPauseMs);
  }
}

}  // namespace

PrinterPortState& PrinterPort() { return g_port; }

void SetPrinterUser(PrinterUser* user) { g_user = user ? user : &g_no_user; }
PrinterUser& ThePrinterUser() { return *g_user; }

StatusOutcome DecideStatus(uint8_t status) {
  if ((status & 0xB8) == 0x90) return {kPrinterReady, nullptr};
  if (status & 0x20) return {kPrinterError, " NO PAPER DETECTED - Please Correct"};
  if (!(status & 0x10)) return {kPrinterError, " PRINTER OFF-LINE - Please Correct"};
  if (!(status & 0x80)) return {kPrinterBusy, nullptr};
  return {kPrinterError, " UNDETERMINED PRINTER ERROR "};
}

int PrinterStatus() {
  g_port.PrinterKey = 32;
  StatusOutcome o = DecideStatus(ChannelStatus());
  if (o.message) g_port.PrinterKey = g_user->Tell(o.message);
  return o.result;
}

bool PrinterReady() { return PrinterStatus() == kPrinterReady; }

void PrintString(std::string_view text) {
  if (text.size() > kMaxString) text = text.substr(0, kMaxString);
  g_port.sent = 0;
  for (;;) {
    WaitUntilReady();
    if (g_port.PrinterKey == kEsc) return;
    // A device that went away takes what is left once it is back (or the
    // user gives up at the off-line message).
    if (!WriteOwed()) continue;
    std::size_t done = ThePrinter().Write(text);
    g_port.sent += done;
    if (done == text.size()) return;
    text.remove_prefix(done);
    g_port.lost = true;
  }
}

void PrintLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  PrintString(line);
}

std::size_t PrintEachByte(std::string_view bytes) {
  if (ThePrinter().AlwaysReady()) {
    PrintString(bytes);
    return g_port.sent;
  }
  std::size_t sent = 0;
  for (char c : bytes) {
    PrintString(std::string_view(&c, 1));
    if (g_port.PrinterKey == kEsc) break;
    ++sent;
  }
  return sent;
}

void OwePrinter(std::string_view bytes) { g_port.owed += bytes; }

bool PayOwedNow() {
  if (g_port.owed.empty()) return true;
  return DecideStatus(ChannelStatus()).result == kPrinterReady && WriteOwed();
}

void ResetPrinter() {
  PrinterChannel& ch = ThePrinter();
  if (!ch.IsOpen() && !ch.Open()) return;
  if (ch.Reset()) {
    // The pulse starts the printer afresh, whatever command it was in.
    g_port.owed.clear();
    return;
  }
  // Without an initialise line the command goes in its place, unchecked
  // like the pulse; a channel that fails here reads off line at the next check.
  if (WriteOwed() && ch.Write(kInitialise) < kInitialise.size()) g_port.lost = true;
}

void OpenPrinter() {
  SetPrinterChannel(PrinterChannelFromEnvironment());
  g_channel->Open();
}

void ClosePrinter() {
  if (!g_channel) return;
  g_channel->EndCommand();
  g_channel.reset();
}

void EndPrintCommand() {
  if (!ThePrinter().EndCommand()) g_port.lost = true;
}

void SetPrinterChannel(std::unique_ptr<PrinterChannel> channel) {
  g_port = PrinterPortState{};
  g_channel = std::move(channel);
}

PrinterChannel& ThePrinter() {
  if (!g_channel) OpenPrinter();
  return *g_channel;
}

}  // namespace morv
