// Prints against a copy of the same bytes (the printer file, the PDF) into a
// new file, synced where the print syncs its file, round by round: morvek's
// Auto print of 100 and 1000 labels with pictures to a file: target and of
// 1000 to pdf:, timed from the Enter that starts it to the editor back (keys
// as bench/auto_print.h types them) against the same window of
// copy_after_key, which copies the bytes as cat does once a key comes;
// morvprint of the 1000 to a file:, each label with its own picture, as a
// whole process against dd's. Every output is removed, untimed, before each
// run. Then the processor morvek takes while a printer stays busy
// (MORVEK_PRINTER_STATUS names a file whose byte says busy) and it waits to
// print a label.

#include <sys/syscall.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/auto_print.h"
#include "bench/bench_list.h"
#include "bench/keys.h"
#include "bench/process_run.h"
#include "bench/report.h"
#include "bench/temp_dir.h"
#include "bench/timing.h"
#include "tests/terminal/pty_session.h"

namespace morv {
namespace {

namespace fs = std::filesystem;
using namespace keys;

constexpr int kRounds = 11;
constexpr int kBusySeconds = 5;

// A print and the file it leaves, against a copy of that file's bytes,
// synced where the print syncs its file (a PDF, morvprint's file: at its
// end). A command with the Auto steps of AutoPrint is timed from the Enter
// that starts Auto to the editor back, any other from its start to its end.
struct PrintCase {
  const char* what;
  int labels;  // in MORVEK.LST
  Command command;
  std::string out;  // the file it writes
  double target;    // to the reference; 0 for a size only seen in the growth
  bool synced = false;
};

// The print's times, or nothing when a run failed.
std::vector<double> PrintAgainstCopy(const PrintCase& c) {
  WriteBenchList("MORVEK.LST", c.labels);
  fs::remove(c.out);
  if (!RunProgram(c.command).ok || !fs::exists(c.out)) {
    std::printf("  %s: the print failed\n", c.what);
    return {};
  }
  const std::string ref = "REF-" + c.out;
  fs::rename(c.out, ref);
  const auto size = fs::file_size(ref);
  Timed print{c.what, c.command};
  print.before = [&] { return !fs::exists(c.out) || fs::remove(c.out); };
  print.check = [&](const ProcessRun&) { return fs::exists(c.out) && fs::file_size(c.out) == size; };
  const bool in_session = !c.command.keys_after.empty();
  std::vector<std::string> copy_args = {COPY_AFTER_KEY, ref, "COPY"};
  if (c.synced) copy_args.push_back("--sync");
  Timed copy = in_session ? Timed{"copy_after_key: the key to its bytes copied",
                                  {.args = copy_args, .pty = true, .keys_after = {{"Copy:", "\r"}, {"Copied", ""}}}}
                          : Timed{"dd of its bytes to a new file",
                                  {.args = {"dd", "if=" + ref, "of=COPY", "bs=128K", "status=none"}}};
  if (c.synced) {
    copy.what += ", synced";
    if (!in_session) copy.command.args.push_back("conv=fsync");
  }
  copy.before = [] { return !fs::exists("COPY") || fs::remove("COPY"); };
  if (!Alternate({&print, &copy}, kRounds)) return {};
  const std::vector<double> took = in_session ? print.Window(kAutoChosen, kPrintDone) : print.seconds;
  const std::vector<double> copied = in_session ? copy.Window(0, 1) : copy.seconds;
  std::printf("  %s, %ju bytes:\n", c.what, static_cast<std::uintmax_t>(size));
  if (in_session) {
    Row("the print (Enter to the editor back)", took, copy.what, copied);
    Row(copy.what, copied);
    Row("the whole process (start, load, print, quit)", print.seconds);
  } else {
    Row(c.what, took, copy.what, copied);
    Row(copy.what, copied);
  }
  if (c.target > 0) Figure((std::string(c.what) + ", to the copy").c_str(), Ratios(took, copied), "x", c.target);
  return took;
}

// F5 and Single on a list of 10 while the status file says busy: the
// processor over kBusySeconds, then the printer ready and the label out.
int BusyPrinter() {
  WriteBenchList("MORVEK.LST", 10);
  std::ofstream("STATUS", std::ios::binary) << '\x10';
  PtySession pty("exec " + Program("morvek"), PtyOptions{.dir = fs::current_path().string(),
                                                          .env = {{"MORVEK_PRINTER", "file:BUSY.PRN"},
                                                                  {"MORVEK_PRINTER_STATUS", "STATUS"}}});
  if (pty.WaitFor("Press F8 For Help") == std::string::npos) {
    std::printf("  busy printer: the editor never came\n");
    return 1;
  }
  pty.Send(kF5);
  if (pty.WaitFor("Choose:") == std::string::npos) {
    std::printf("  busy printer: no print menu\n");
    return 1;
  }
  pty.Send(std::string(kRight) + kRight + "\r");  // from Exit to Single
  // Measured once it sleeps between two checks of the printer.
  const std::string proc = "/proc/" + std::to_string(pty.pid());
  if (!WaitUntil([&] {
        const long call = SleepingCall(proc);
        return call == SYS_clock_nanosleep || call == SYS_nanosleep;
      })) {
    std::printf("  busy printer: the editor never waited for the printer\n");
    return 1;
  }
  // A second at a time, for the spread.
  std::vector<double> busy;
  for (int s = 0; s < kBusySeconds; ++s) busy.push_back(ProcessorPercent(pty.pid(), 1));
  std::ofstream("STATUS", std::ios::binary) << '\x90';
  const bool printed = WaitUntil([] { return fs::exists("BUSY.PRN") && fs::file_size("BUSY.PRN") > 0; }, 5000);
  pty.Send(kF10);
  pty.WaitFor("Are you Sure ?");
  pty.Send("Y");
  if (pty.WaitExit() != 0 || *std::min_element(busy.begin(), busy.end()) < 0 || !printed) {
    std::printf("  busy printer: the label never went out once the printer was ready\n");
    return 1;
  }
  Figure("processor while the printer stays busy (Single), a second at a time", busy, "%", 2);
  return 0;
}

int Run() {
  setenv("TERM", "xterm-256color", 1);
  setenv("MORVEK_SOUND", "off", 1);
  std::printf("Prints of labels with pictures (median [middle half] (fastest-slowest) of %d rounds, ratios round by "
              "round):\n", kRounds);
  const PrintCase cases[] = {
      {"morvek Auto of 100 labels to file:", 100, AutoPrint("file:OUT.PRN", 100), "OUT.PRN", 0},
      {"morvek Auto of 1000 labels to file:", 1000, AutoPrint("file:OUT.PRN", 1000), "OUT.PRN", 3},
      {"morvek Auto of 1000 labels to pdf:", 1000, AutoPrint("pdf:OUT.PDF", 1000), "OUT.PDF", 10, true},
      {"morvprint of 1000 labels to file:", 1000,
       {.args = {Program("morvprint"), "MORVEK"}, .env = {"MORVEK_PRINTER=file:OUT.PRN"}}, "OUT.PRN", 3, true},
  };
  std::vector<std::vector<double>> took;
  for (const PrintCase& c : cases) {
    took.push_back(PrintAgainstCopy(c));
    if (took.back().empty()) return 1;
  }
  Growth("morvek Auto to file:, growth from 100 to 1000 labels", 100, took[0], 1000, took[1]);
  std::printf("A printer that stays busy:\n");
  return BusyPrinter();
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
