// Prints against cat of the same bytes (the printer file, the PDF) to a
// file: morvek's Auto print of 100 and 1000 labels with pictures, from the
// Enter that starts it to the editor back (keys as bench/auto_print.h types
// them), to a file: target and at 1000 labels to pdf:; morvprint of the 1000
// to a file:, each label with its own picture. Then the processor
// morvek takes while a printer stays busy (MORVEK_PRINTER_STATUS names a
// file whose byte says busy) and it waits to print a label.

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

constexpr int kRounds = 7;
constexpr int kBusySeconds = 3;

// A print and the file it leaves, against cat of that file's bytes. A
// command with the Auto steps of AutoPrint is timed from the Enter that
// starts Auto to the editor back, any other from its start to its end.
struct PrintCase {
  const char* what;
  int labels;  // in MORVEK.LST
  Command command;
  std::string out;  // the file it writes
  double target;    // to cat; 0 for a size only seen in the growth
};

// The print's median, or -1 when a run failed.
double PrintAgainstCat(const PrintCase& c) {
  WriteBenchList("MORVEK.LST", c.labels);
  fs::remove(c.out);
  if (!RunProgram(c.command).ok || !fs::exists(c.out)) {
    std::printf("  %s: the print failed\n", c.what);
    return -1;
  }
  const std::string ref = "REF-" + c.out;
  fs::rename(c.out, ref);
  const auto size = fs::file_size(ref);
  Timed print{c.what, c.command};
  print.before = [&] { return !fs::exists(c.out) || fs::remove(c.out); };
  print.check = [&](const ProcessRun&) { return fs::exists(c.out) && fs::file_size(c.out) == size; };
  Timed cat{"cat of its bytes to a file", {.args = {"cat", ref}, .out = "CAT"}};
  if (!Alternate({&print, &cat}, kRounds)) return -1;
  const bool auto_steps = print.seen.size() > kPrintDone;
  const Spread took = auto_steps ? print.Between(kAutoChosen, kPrintDone) : print.Seconds();
  std::printf("  %s, %ju bytes:\n", c.what, static_cast<std::uintmax_t>(size));
  if (auto_steps) Row("the print (Enter to the editor back)", took, &cat);
  Row("the whole process", print.Seconds(), &cat);
  Row(cat.what, cat.Seconds());
  if (c.target > 0)
    Figure((std::string(c.what) + ", to cat").c_str(), took.median / cat.Seconds().median, "x", c.target);
  return took.median;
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
  if (!pty.WaitQuiet(200)) {
    std::printf("  busy printer: the editor never settled to wait for the printer\n");
    return 1;
  }
  const double busy = ProcessorPercent(pty.pid(), kBusySeconds);
  std::ofstream("STATUS", std::ios::binary) << '\x90';
  const bool printed = WaitUntil([] { return fs::exists("BUSY.PRN") && fs::file_size("BUSY.PRN") > 0; }, 5000);
  pty.Send(kF10);
  pty.WaitFor("Are you Sure ?");
  pty.Send("Y");
  if (pty.WaitExit() != 0 || busy < 0 || !printed) {
    std::printf("  busy printer: the label never went out once the printer was ready\n");
    return 1;
  }
  Figure("processor while the printer stays busy (Single)", busy, "%", 2);
  return 0;
}

int Run() {
  setenv("TERM", "xterm-256color", 1);
  setenv("MORVEK_SOUND", "off", 1);
  std::printf("Prints of labels with pictures (median of %d, fastest-slowest):\n", kRounds);
  const PrintCase cases[] = {
      {"morvek Auto of 100 labels to file:", 100, AutoPrint("file:OUT.PRN", 100), "OUT.PRN", 0},
      {"morvek Auto of 1000 labels to file:", 1000, AutoPrint("file:OUT.PRN", 1000), "OUT.PRN", 3},
      {"morvek Auto of 1000 labels to pdf:", 1000, AutoPrint("pdf:OUT.PDF", 1000), "OUT.PDF", 10},
      {"morvprint of 1000 labels to file:", 1000,
       {.args = {Program("morvprint"), "MORVEK"}, .env = {"MORVEK_PRINTER=file:OUT.PRN"}}, "OUT.PRN", 3},
  };
  std::vector<double> took;
  for (const PrintCase& c : cases) {
    took.push_back(PrintAgainstCat(c));
    if (took.back() < 0) return 1;
  }
  Growth("morvek Auto to file:, growth from 100 to 1000 labels", 100, took[0], 1000, took[1]);
  std::printf("A printer that stays busy:\n");
  return BusyPrinter();
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
