#include "tools/print/morvprint.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <span>

#include "common/line_layout.h"
#include "common/list/name_table.h"
#include "common/printer/label_stream.h"
#include "common/printer/picture_print.h"
#include "common/printer/printer_port.h"
#include "common/printer/printer_target.h"
#include "common/program_info.h"
#include "common/text/cp437.h"
#include "tools/print/page_options.h"
#include "tools/print/print_list.h"
#include "tools/print/sheet_list.h"
#include "tools/print/stderr_user.h"

namespace morv {
namespace {

constexpr const char* kHelp =
    "Usage: morvprint [--printer TARGET] [--pictures | --no-pictures] [--copies N]\n"
    "                 [--look text|dots] [--sheet NAME [--first N] [--offset X,Y]\n"
    "                 [--outlines]] LIST [NAME ...]\n"
    "       morvprint --sheets [PATTERN]\n"
    "\n"
    "Prints the labels of LIST (a label list; \".LST\" may be left off) without a\n"
    "screen, as morvek's F5 Auto prints them: every label in list order, or the\n"
    "labels NAMEd, in the order given (upper and lower case alike). Each label is\n"
    "printed with its own picture when it has one, and as text otherwise.\n"
    "\n"
    "  --printer TARGET  where the labels go: any value of MORVEK_PRINTER (a device,\n"
    "                    file:PATH, cups:QUEUE, pdf:PATH, print:QUEUE); default\n"
    "                    MORVEK_PRINTER, else morvek's default printer\n"
    "  --pictures        every label with its picture, as Auto with the G indicator on\n"
    "  --no-pictures     every label as text, as Auto with the G indicator off\n"
    "  --copies N        each label N times in a row (1 to 32767)\n"
    "  --look LOOK       how pdf: and print: draw the labels: text (the default), each\n"
    "                    character in an outline font, sharp at any resolution; or\n"
    "                    dots, the printer's own\n"
    "  --sheet NAME      the labels onto sheets for office printers (pdf: and print:\n"
    "                    only), NAME a sheet template as --sheets lists them (\"Avery\n"
    "                    L7160\", any letter case): across, then down; each label at\n"
    "                    its real size where the cell holds it, else shrunk to fit\n"
    "  --first N         start at cell N of the first sheet (a sheet partly used)\n"
    "  --offset X,Y      everything moved X mm right and Y mm down (may be negative),\n"
    "                    for a printer that prints off centre\n"
    "  --outlines        the cells drawn too, for a test print on plain paper\n"
    "  --sheets          lists the sheet templates whose name holds PATTERN (all\n"
    "                    without one): name, paper, label size, across x down,\n"
    "                    description\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "The printer is initialised first (ESC @ where it has no initialise line); the\n"
    "line feeds after each label are the NextLabel of MORVEK.LST in the current\n"
    "directory (5 without one). A printer out of paper or off line is said on\n"
    "standard error and tried again every 3 seconds; Ctrl-C gives up. A target that\n"
    "cannot take the pages is said, and given up. Progress goes to standard error\n"
    "when it is a terminal.\n"
    "\n"
    "Environment:\n"
    "  MORVEK_PRINTER         the printer, when --printer is not given\n"
    "  MORVEK_PRINTER_STATUS  a file whose first byte is read as the printer status\n"
    "  MORVEK_LOOK            the look, when --look is not given\n"
    "  MORVEK_SHEET           the sheet, when --sheet is not given (pdf: and print:)\n"
    "  MORVEK_SHEETS          a folder of sheet templates of your own, besides\n"
    "                         ~/.config/libglabels-3.0/templates and glabels-data's\n"
    "\n"
    "Exit status: 0 every label delivered (or a sheet template listed); 1 the list\n"
    "refused, not every label delivered, or no sheet template listed; 2 command\n"
    "line not understood; a failing file operation stops with \"Runtime error N\",\n"
    "N its error number.\n";

enum class Pictures { kOwn, kAll, kNone };

constexpr int kMostCopies = 32767;

struct PrintCommand {
  std::string printer, list;
  bool printer_given = false;
  Pictures pictures = Pictures::kOwn;
  int copies = 1;
  PageOptions pages;
  std::vector<std::string> names;
};

int Usage(std::ostream& err, const std::string& why = "") {
  if (!why.empty()) {
    err << "morvprint: " << why << "\nmorvprint --help tells more.\n";
    return kPrintUsage;
  }
  err << "Usage: morvprint [--printer TARGET] [--pictures | --no-pictures] [--copies N]\n"
         "                 [--look text|dots] [--sheet NAME [--first N] [--offset X,Y]\n"
         "                 [--outlines]] LIST [NAME ...]\n"
         "       morvprint --sheets [PATTERN]\n"
         "morvprint --help tells more.\n";
  return kPrintUsage;
}

// --copies N, at `i`; false with `bad` set when N is no count of copies.
bool TakeCopies(const std::vector<std::string>& args, std::size_t& i, int& copies, std::string& bad) {
  const auto [end, ec] = i + 1 < args.size()
                             ? std::from_chars(args[i + 1].data(), args[i + 1].data() + args[i + 1].size(), copies)
                             : std::from_chars_result{nullptr, std::errc::invalid_argument};
  if (ec != std::errc() || end != args[i + 1].data() + args[i + 1].size() || copies < 1 || copies > kMostCopies) {
    bad = "--copies is a number from 1 to " + std::to_string(kMostCopies);
    return false;
  }
  ++i;
  return true;
}

// False when the arguments are not understood (`bad` may say why).
bool ParseCommand(const std::vector<std::string>& args, PrintCommand& c, std::string& bad) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (TakePageOption(args, i, c.pages, bad)) continue;
    if (!bad.empty()) return false;
    if (a == "--copies") {
      if (!TakeCopies(args, i, c.copies, bad)) return false;
    } else if (a == "--printer" && i + 1 < args.size()) {
      c.printer = args[++i];
      c.printer_given = true;
    } else if (a.starts_with("--printer=")) {
      c.printer = a.substr(10);
      c.printer_given = true;
    } else if (a == "--pictures" || a == "--no-pictures") {
      const Pictures p = a == "--pictures" ? Pictures::kAll : Pictures::kNone;
      if (c.pictures != Pictures::kOwn && c.pictures != p) return false;
      c.pictures = p;
    } else if (a.starts_with("-") && a != "-") {
      return false;
    } else if (c.list.empty()) {
      c.list = a;
    } else {
      c.names.push_back(a);
    }
  }
  return !c.list.empty();
}

// The labels to print, in order (all of them taken from `all`); false with
// the reason when a name is not in the list.
bool ChooseLabels(std::vector<LabelRecord>& all, const std::vector<std::string>& names,
                  std::vector<LabelRecord>& chosen, std::string& refusal) {
  if (names.empty()) {
    chosen = std::move(all);
    return true;
  }
  for (const std::string& name : names) {
    // The list holds code page 437; a name typed on the command line is UTF-8.
    const int found = FindLabel(all, Utf8ToCp437(name));
    if (found < 0) {
      refusal = "no label named " + name;
      return false;
    }
    chosen.push_back(all[static_cast<std::size_t>(found)]);
  }
  return true;
}

// The target named on the command line, else MORVEK_PRINTER's (null: morvek's default).
const char* Target(const PrintCommand& c) { return c.printer_given ? c.printer.c_str() : std::getenv("MORVEK_PRINTER"); }

// One label as Auto prints it: its lines laid out for the widths beside a
// picture or without one, then with the picture or as text.
void PrintOne(LabelRecord label, bool with_picture, int next_label) {
  for (int i = 1; i <= kLineCount; ++i) label.SetLine(i, LaidOutLine(label, i, with_picture ? kMaxLenOn : kMaxLenOff));
  if (with_picture)
    PrintPicture(std::span<const uint8_t, kPictureSize>(label.Picture(), kPictureSize), BuildPrintRows(label), 1,
                 next_label);
  else
    PrintLabelText(label, next_label);
}

// "label 12 of 1000" on one line of a terminal, at most every 100 ms and at the end.
class Progress {
 public:
  Progress(std::ostream& err, bool shown, std::size_t total) : err_(err), shown_(shown), total_(total) {}
  void At(std::size_t n) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (n < total_ && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    err_ << "\rmorvprint: label " << n << " of " << total_ << (n == total_ ? "\n" : "") << std::flush;
    open_ = n < total_;
  }
  // A message is to follow on a line of its own.
  void Break() {
    if (open_) err_ << "\n";
    open_ = false;
  }

 private:
  std::ostream& err_;
  bool shown_, open_ = false;
  std::size_t total_;
  std::chrono::steady_clock::time_point last_{};
};

int PrintLabels(const PrintCommand& c, const PagePlan& plan, const std::vector<LabelRecord>& labels,
                std::ostream& err, bool terminal, std::chrono::milliseconds retry) {
  StderrUser user(err, retry);
  SetPrinterUser(&user);
  SetPrinterChannel(MakePrinterChannel(Target(c), std::getenv("MORVEK_PRINTER_STATUS"), plan));
  const int next_label = NextLabelSetting();
  Progress progress(err, terminal, labels.size());
  user.BeforeMessage([&] { progress.Break(); });
  ResetPrinter();
  std::size_t printed = 0;
  for (const LabelRecord& label : labels) {
    if (user.gave_up()) break;
    const bool picture = c.pictures == Pictures::kAll || (c.pictures == Pictures::kOwn && label.GraphicFlag() == 1);
    for (int copy = 0; copy < c.copies && !user.gave_up(); ++copy) PrintOne(label, picture, next_label);
    if (user.gave_up()) break;
    user.LabelDone();
    progress.At(++printed);
  }
  progress.Break();
  // Given up inside a picture: what the printer still waits for, if it can take it now.
  const bool settled = PayOwedNow();
  // The last sheet too, partly filled; where a next run's labels would go.
  const bool delivered = EndPrintRun() && printed == labels.size();
  if (delivered && !ThePrinter().Note().empty()) err << "morvprint: " << ThePrinter().Note() << "\n";
  ClosePrinter();
  SetPrinterUser(nullptr);
  if (!settled)
    err << "morvprint: the printer stopped inside a picture: switch it off and on before it prints again\n";
  if (delivered) return 0;
  err << "morvprint: " << (printed == labels.size() ? "the labels were not delivered" : "stopped")
      << "; " << printed << " of " << labels.size() << (labels.size() == 1 ? " label" : " labels") << " sent\n";
  return kNotAllPrinted;
}

}  // namespace

int RunPrint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool err_is_terminal,
             std::chrono::milliseconds retry) {
  if (auto text = InfoAnswer(args, "morvprint", kHelp)) {
    out << *text;
    return 0;
  }
  if (!args.empty() && args[0] == "--sheets") {
    if (args.size() > 2) return Usage(err);
    return ListSheetTemplates(args.size() == 2 ? args[1] : "", out, err);
  }
  PrintCommand c;
  std::string bad;
  if (!ParseCommand(args, c, bad)) return Usage(err, bad);
  PagePlan plan;
  if (!MakePagePlan(c.pages, Target(c) ? Target(c) : "", plan, bad)) return Usage(err, bad);
  std::vector<LabelRecord> all, chosen;
  std::string refusal;
  if (!ReadPrintList(c.list, all, refusal) || !ChooseLabels(all, c.names, chosen, refusal)) {
    err << "morvprint: " << refusal << "\n";
    return kNotAllPrinted;
  }
  return PrintLabels(c, plan, chosen, err, err_is_terminal, retry);
}

}  // namespace morv
