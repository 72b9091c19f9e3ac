#include "common/printer/printer_port.h"

#include <algorithm>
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
  int Tell(std::string_view, Trouble) override { return kEsc; }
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

// The channel takes bytes; what it took is counted.
std::size_t ChannelWrite(std::string_view bytes) {
  const std::size_t done = ThePrinter().Write(bytes);
  g_port.taken += done;
  return done;
}

// Told of a target's fault; Esc gives up the command and drops its bytes.
int TellFault(std::string_view fault) {
  PrinterChannel& ch = ThePrinter();
  g_port.PrinterKey = g_user->Tell(CannotPrintMessage(ch.Name(), fault, g_user->Widest()), Trouble::kTarget);
  if (g_port.PrinterKey == kEsc) {
    ch.Drop();
    g_port.command_given_up = true;
  }
  return g_port.PrinterKey;
}

// A target with a fault is told of until a status check finds it mended;
// false when the user gave up.
bool SettleFault(uint8_t& status) {
  for (; !ThePrinter().Fault().empty(); status = ChannelStatus())
    if (TellFault(ThePrinter().Fault()) == kEsc) return false;
  return true;
}

// What is owed goes out first; false (and the channel lost) when not all of it did.
bool WriteOwed() {
  if (g_port.owed.empty()) return true;
  std::size_t done = ChannelWrite(g_port.owed);
  g_port.owed.erase(0, done);
  if (g_port.owed.empty()) return true;
  g_port.lost = true;
  return false;
}

// Until the printer is ready or the user gives up (PrinterKey 27).
void WaitUntilReady() {
  // The clock is read only once the printer is not ready at once.
  std::chrono::steady_clock::time_point start{};
  bool spinning = true;
  for (int check = 0;; ++check) {
    if (!g_user->Busy()) {
      g_port.PrinterKey = kEsc;
      return;
    }
    if (PrinterReady() || g_port.PrinterKey == kEsc) return;
    if (check == 0) start = std::chrono::steady_clock::now();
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

std::string CannotPrintMessage(std::string_view target, std::string_view reason, std::size_t widest) {
  constexpr std::size_t kShortestName = 20;
  const std::string before = " Cannot print to ", between = ": ", after = " ";
  const std::size_t frame = before.size() + between.size() + after.size();
  const std::size_t room = widest - std::min(widest, frame);
  std::string name(target), why(reason);
  if (widest != std::string_view::npos && name.size() + why.size() > room) {
    const std::size_t name_room = std::max(std::min(name.size(), kShortestName), room - std::min(room, why.size()));
    if (name.size() > name_room) name = "..." + name.substr(name.size() - (name_room - 3));
    if (why.size() > room - name.size()) why.resize(room - name.size());
  }
  return before + name + between + why + after;
}

int PrinterStatus() {
  g_port.PrinterKey = 32;
  if (g_port.command_given_up) {
    g_port.PrinterKey = kEsc;
    return kPrinterError;
  }
  uint8_t status = ChannelStatus();
  if (!SettleFault(status)) return kPrinterError;
  StatusOutcome o = DecideStatus(status);
  PrinterChannel& ch = ThePrinter();
  if (o.result == kPrinterReady) g_user->Ready();
  // A device that could not be opened or written says why, not only that it is off line.
  if (o.message && !ch.IsOpen() && !ch.Failure().empty())
    g_port.PrinterKey = g_user->Tell(CannotPrintMessage(ch.Name(), ch.Failure(), g_user->Widest()), Trouble::kDevice);
  else if (o.message)
    g_port.PrinterKey = g_user->Tell(o.message, Trouble::kPrinter);
  return o.result;
}

bool PrinterReady() { return PrinterStatus() == kPrinterReady; }

void PrintString(std::string_view text) { PrintBytes(text.substr(0, std::min(text.size(), kMaxString))); }

void PrintBytes(std::string_view text) {
  g_port.sent = 0;
  for (;;) {
    WaitUntilReady();
    if (g_port.PrinterKey == kEsc) return;
    // A device that went away takes what is left once it is back (or the
    // user gives up at the off-line message).
    if (!WriteOwed()) continue;
    std::size_t done = ChannelWrite(text);
    g_port.sent += done;
    if (done == text.size()) break;
    text.remove_prefix(done);
    g_port.lost = true;
  }
  // A target that took the bytes but could not write them says so now.
  uint8_t status = 0;
  SettleFault(status);
}

void PrintLine(std::string_view text) {
  std::string line;
  line.reserve(text.size() + 2);
  line.append(text).append("\r\n");
  PrintString(line);
}

std::size_t PrintEachByte(std::string_view bytes) {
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
  if (WriteOwed() && ChannelWrite(kInitialise) < kInitialise.size()) g_port.lost = true;
}

void OpenPrinter() {
  SetPrinterChannel(PrinterChannelFromEnvironment());
  g_channel->Open();
}

void ClosePrinter() {
  if (!g_channel) return;
  g_channel->EndCommand();
  g_channel->Finish();
  g_channel.reset();
}

namespace {

// `end` of the channel until what it holds is delivered or the user gives up.
bool DeliverTold(bool (PrinterChannel::*end)()) {
  PrinterChannel& ch = ThePrinter();
  bool delivered = !g_port.command_given_up;
  if (!delivered) ch.Drop();
  while (delivered && !(ch.*end)()) {
    delivered = false;
    // A device that failed reads off line at the next check.
    if (ch.Fault().empty())
      g_port.lost = true;
    else
      delivered = TellFault(ch.Fault()) != kEsc;
  }
  g_port.command_given_up = false;
  return delivered;
}

}  // namespace

bool EndPrintCommand() {
  const bool delivered = DeliverTold(&PrinterChannel::EndCommand);
  if (delivered && !ThePrinter().Note().empty()) g_user->Note(ThePrinter().Note());
  return delivered;
}

bool EndPrintRun() { return DeliverTold(&PrinterChannel::Finish); }

void SetPrinterChannel(std::unique_ptr<PrinterChannel> channel) {
  g_port = PrinterPortState{};
  g_channel = std::move(channel);
}

PrinterChannel& ThePrinter() {
  if (!g_channel) OpenPrinter();
  return *g_channel;
}

}  // namespace morv
