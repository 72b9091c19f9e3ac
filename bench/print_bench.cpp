// Prints against a copy of the same bytes (the printer file, the PDF) into a
// new file, synced where the print syncs its file, round by round: morvek's
// Auto print of 100 and 1000 labels with pictures to a file: target and of
// 1000 to pdf:, timed from the Enter that starts it to the editor back (keys
// as bench/auto_print.h types them) against the same window of
// copy_after_key, which copies the bytes as cat does once a key comes;
// morvprint of the 1000 to a file:, each label with its own picture, as a
// whole process against dd's. Auto of 1000 to pdf: also as a whole process
// (start, load, print, quit) against cat of its PDF to a new file, with dd of
// it synced beside it (the print syncs its file), the same process for a user
// whose text font is not yet remembered (its cache removed before each run),
// and the dot look. 1000 addresses onto the sheets of Avery L7160 as a PDF: morvprint
// --sheet against glabels-3-batch merging the same addresses onto the same
// template, whole processes. Every output is removed, untimed, before each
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
#include "common/sheets/sheet_template.h"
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
  // The whole process's target against cat of the same bytes to a new file;
  // 0 for none.
  double whole_target = 0;
};

// Where the programs remember the text look's font (RunInTempDir's cache).
const char* const kFontCache = "cache/morvek/text-font";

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
  Timed dd{"dd of its bytes to a new file, synced",
           {.args = {"dd", "if=" + ref, "of=COPY", "bs=128K", "conv=fsync", "status=none"}}};
  dd.before = copy.before;
  Timed cat{"cat of its bytes to a new file", {.args = {"cat", ref}, .out = "COPY"}};
  cat.before = copy.before;
  Timed first{"the same with no font remembered", c.command};
  first.before = [&] { return print.before() && (!fs::exists(kFontCache) || fs::remove(kFontCache)); };
  first.check = print.check;
  if (!(c.whole_target > 0 ? Alternate({&print, &copy, &cat, &dd, &first}, kRounds) : Alternate({&print, &copy}, kRounds)))
    return {};
  const std::vector<double> took = in_session ? print.Window(kAutoChosen, kPrintDone) : print.seconds;
  const std::vector<double> copied = in_session ? copy.Window(0, 1) : copy.seconds;
  std::printf("  %s, %ju bytes:\n", c.what, static_cast<std::uintmax_t>(size));
  if (in_session) {
    Row("the print (Enter to the editor back)", took, copy.what, copied);
    Row(copy.what, copied);
    if (c.whole_target > 0) {
      Row("the whole process (start, load, print, quit)", print.seconds, cat);
      Row("the whole process (start, load, print, quit)", print.seconds, dd);
      Row(first.what, first.seconds, cat);
      Row(cat.what, cat.seconds);
      Row(dd.what, dd.seconds);
    } else {
      Row("the whole process (start, load, print, quit)", print.seconds);
    }
  } else {
    Row(c.what, took, copy.what, copied);
    Row(copy.what, copied);
  }
  if (c.target > 0) Figure((std::string(c.what) + ", to the copy").c_str(), Ratios(took, copied), "x", c.target);
  if (c.whole_target > 0)
    Figure((std::string(c.what) + ", whole process to cat").c_str(), Ratios(print.seconds, cat.seconds), "x",
           c.whole_target);
  return took;
}

Command DotsLook(Command c) {
  c.env.push_back("MORVEK_LOOK=dots");
  return c;
}

// 1000 addresses of three lines, as CSV, and as the list morvcsv makes of them.
bool WriteAddresses() {
  {
    std::ofstream csv("ADDRESSES.CSV", std::ios::binary);
    csv << "name,street,city\n";
    for (int k = 1; k <= 1000; ++k) csv << "Customer " << k << ",Hauptstrasse " << k << "," << 10000 + k << " Berlin\n";
  }
  fs::remove("KUNDEN.LST");
  return RunProgram({.args = {Program("morvcsv"), "import", "--lines", "{name}|{street}|{city}", "KUNDEN",
                              "ADDRESSES.CSV"}})
      .ok;
}

// The gLabels document of the same merge onto the template's cells: its
// three lines in DejaVu Sans Mono at the printer's Normal size, inside the
// label's margin.
bool WriteGlabelsDocument(const SheetTemplate& t) {
  const SheetLayout& l = t.layouts.at(0);
  const double margin = t.markup_margin;
  std::ofstream doc("KUNDEN.glabels");
  doc << "<?xml version=\"1.0\"?>\n<Glabels-document xmlns=\"http://glabels.org/xmlns/3.0/\">\n"
      << "<Template brand=\"" << t.brand << "\" part=\"" << t.part << "\" size=\"" << t.paper << "\">\n"
      << "<Label-rectangle id=\"0\" width=\"" << t.label_width << "pt\" height=\"" << t.label_height
      << "pt\" round=\"" << t.corner_radius << "pt\"><Markup-margin size=\"" << margin << "pt\"/>\n"
      << "<Layout nx=\"" << l.across << "\" ny=\"" << l.down << "\" x0=\"" << l.x0 << "pt\" y0=\"" << l.y0
      << "pt\" dx=\"" << l.dx << "pt\" dy=\"" << l.dy << "pt\"/></Label-rectangle>\n</Template>\n"
      << "<Objects id=\"0\" rotate=\"False\">\n<Object-text x=\"" << margin << "pt\" y=\"" << margin
      << "pt\" w=\"" << t.label_width - 2 * margin << "pt\" h=\"" << t.label_height - 2 * margin
      << "pt\" a0=\"1\" a1=\"0\" a2=\"0\" a3=\"1\" a4=\"0\" a5=\"0\" justify=\"Left\" valign=\"Top\" "
         "auto_shrink=\"False\">\n<Span font_family=\"DejaVu Sans Mono\" font_size=\"12\" font_weight=\"Regular\" "
         "font_italic=\"False\" color=\"0x000000ff\" line_spacing=\"1\"><Field name=\"name\"/><NL/><Field "
         "name=\"street\"/><NL/><Field name=\"city\"/></Span>\n</Object-text>\n</Objects>\n"
      << "<Merge type=\"Text/Comma/Line1Keys\" src=\"" << (fs::current_path() / "ADDRESSES.CSV").string() << "\"/>\n"
      << "</Glabels-document>\n";
  return doc.good();
}

// morvprint --sheet of 1000 addresses against glabels-3-batch of the same.
int SheetsAgainstGlabels() {
  SheetTemplate sheet;
  std::string why;
  if (!FindSheet("Avery L7160", sheet, why) || !WriteAddresses() || !WriteGlabelsDocument(sheet)) {
    std::printf("  sheets: no template, list or document (%s)\n", why.c_str());
    return 1;
  }
  // Each run writes its PDF anew: the same work every round.
  auto fresh = [](const char* pdf) { return [pdf] { return !fs::exists(pdf) || fs::remove(pdf); }; };
  Timed morvprint{"morvprint --sheet \"Avery L7160\" to pdf:",
                  {.args = {Program("morvprint"), "--printer", "pdf:SHEETS.PDF", "--sheet", "Avery L7160", "KUNDEN"}}};
  morvprint.before = fresh("SHEETS.PDF");
  morvprint.check = [](const ProcessRun&) { return fs::exists("SHEETS.PDF"); };
  Timed glabels{"glabels-3-batch of the same merge", {.args = {"glabels-3-batch", "-o", "GLABELS.PDF", "KUNDEN.glabels"}}};
  glabels.before = fresh("GLABELS.PDF");
  glabels.check = [](const ProcessRun&) { return fs::exists("GLABELS.PDF"); };
  if (!Alternate({&morvprint, &glabels}, kRounds)) return 1;
  std::printf("  1000 addresses onto Avery L7160 (48 A4 sheets) as a PDF, whole processes:\n");
  Row(morvprint.what, morvprint.seconds, glabels);
  Row(glabels.what, glabels.seconds);
  Figure("morvprint --sheet of 1000 labels, to glabels-3-batch", Ratios(morvprint.seconds, glabels.seconds), "x", 0.1);
  return 0;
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
      {"morvek Auto of 1000 labels to pdf:", 1000, AutoPrint("pdf:OUT.PDF", 1000), "OUT.PDF", 10, true, 8},
      {"morvek Auto of 1000 labels to pdf:, MORVEK_LOOK=dots", 1000, DotsLook(AutoPrint("pdf:OUT.PDF", 1000)),
       "OUT.PDF", 0, true},
      {"morvprint of 1000 labels to file:", 1000,
       {.args = {Program("morvprint"), "MORVEK"}, .env = {"MORVEK_PRINTER=file:OUT.PRN"}}, "OUT.PRN", 3, true},
  };
  std::vector<std::vector<double>> took;
  for (const PrintCase& c : cases) {
    took.push_back(PrintAgainstCopy(c));
    if (took.back().empty()) return 1;
  }
  Growth("morvek Auto to file:, growth from 100 to 1000 labels", 100, took[0], 1000, took[1]);
  std::printf("Labels on sheets:\n");
  if (SheetsAgainstGlabels() != 0) return 1;
  std::printf("A printer that stays busy:\n");
  return BusyPrinter();
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
