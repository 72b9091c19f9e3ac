#include "tools/print/morvprint.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <span>

#include "common/list/line_layout.h"
#include "common/list/name_table.h"
#include "common/printer/label_stream.h"
#include "common/printer/picture_print.h"
#include "common/printer/printer_port.h"
#include "common/printer/printer_target.h"
#include "common/program_info.h"
#include "common/text/cp437.h"
#include "common/text/text.h"
#include "tools/print/delivery.h"
#include "tools/print/page_options.h"
#include "tools/print/print_list.h"
#include "tools/print/sheet_list.h"
#include "tools/print/stderr_user.h"

namespace morv {
namespace {

constexpr const char* kHelp =
    "Usage: morvprint [--printer TARGET] [--wait SECONDS] [--pictures | --no-pictures]\n"
    "                 [--copies N] [--look text|dots] [--sheet NAME [--first N]\n"
    "                 [--offset X,Y] [--outlines]] LIST [NAME ...]\n"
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
    "  --wait SECONDS    give up a printer not ready for so long (default: no limit\n"
    "                    when standard error is a terminal, else 300)\n"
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
    "cannot take the pages is given up. The end says how many labels were delivered\n"
    "and why the rest were not. Progress goes to standard error when it is a\n"
    "terminal.\n"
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
    "line or printer target not understood; a failing file operation stops with\n"
    "\"Runtime error N\", N its error number.\n";

// kOwn leaves the choice to each label's GraphicFlag; the other two override it for the whole run.
enum class Pictures { kOwn, kAll, kNone };

// A printer not ready for this long is given up where nobody watches.
constexpr std::chrono::seconds kUnwatchedWait(300);

constexpr int kMostCopies = 32767;

struct PrintCommand {
  std::string printer, list;
  bool printer_given = false;
  std::optional<std::chrono::seconds> wait;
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
  err << "Usage: morvprint [--printer TARGET] [--wait SECONDS] [--pictures | --no-pictures]\n"
         "                 [--copies N] [--look text|dots] [--sheet NAME [--first N]\n"
         "                 [--offset X,Y] [--outlines]] LIST [NAME ...]\n"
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

// The value of `--name VALUE` or `--name=VALUE` at args[i] (i moved past
// it); nullopt when args[i] is not that option or the value is missing.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name) {
  const std::string& a = args[i];
  if (a == name) return i + 1 < args.size() ? std::optional<std::string>(args[++i]) : std::nullopt;
  if (a.size() > name.size() && a.starts_with(name) && a[name.size()] == '=') return a.substr(name.size() + 1);
  return std::nullopt;
}

// False when the arguments are not understood (`bad` may say why).
bool ParseCommand(const std::vector<std::string>& args, PrintCommand& c, std::string& bad) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (TakePageOption(args, i, c.pages, bad)) continue;
    if (!bad.empty()) return false;
    if (a == "--copies") {
      if (!TakeCopies(args, i, c.copies, bad)) return false;
    } else if (a == "--printer" || a.starts_with("--printer=")) {
      const std::optional<std::string> target = OptionValue(args, i, "--printer");
      if (!target) return false;
      c.printer = *target;
      c.printer_given = true;
    } else if (a == "--wait" || a.starts_with("--wait=")) {
      const std::optional<std::string> seconds = OptionValue(args, i, "--wait");
      int32_t n = 0;
      if (!seconds || !ParseNumber(*seconds, n) || n < 0) return false;
      c.wait = std::chrono::seconds(n);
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

// One label as Auto prints it: its lines laid out for the widths beside a
// picture or without one, then with the picture (its text in `rows`, kept
// from label to label) or as text.
void PrintOne(LabelRecord label, bool with_picture, int next_label, PrintRows& rows) {
  for (int i = 1; i <= kLineCount; ++i) LayOutLine(label, i, with_picture ? kMaxLenOn : kMaxLenOff);
  if (with_picture) {
    BuildPrintRows(label, rows);
    PrintPicture(std::span<const uint8_t, kPictureSize>(label.Picture(), kPictureSize), rows, 1, next_label);
  } else {
    PrintLabelText(label, next_label);
  }
}

// "label 12 of 1000" on one line of a terminal, at most every 100 ms and at the end.
class Progress {
 public:
  Progress(std::ostream& err, bool shown, std::size_t total) : err_(err), shown_(shown), total_(total) {}
  void At(std::size_t n) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // The last label passes whatever the time, so the line ends with the full count and its line
    // break.
    if (n < total_ && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    err_ << "\rmorvprint: label " << n << " of " << total_ << (n == total_ ? "\n" : "") << std::flush;
    // True while the cursor still stands at the end of an unfinished progress line, which Break
    // has to close.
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

// Why the labels after the delivered ones are not there: what was given up,
// or what the target said.
std::string Undelivered(const StderrUser& user) {
  if (user.gave_up()) return user.why();
  PrinterChannel& ch = ThePrinter();
  const std::string_view why = !ch.Failure().empty() ? ch.Failure() : ch.Fault();
  return why.empty() ? "not delivered" : std::string(BareMessage(CannotPrintMessage(ch.Name(), why)));
}

int PrintLabels(const PrintCommand& c, const PrinterTarget& target, const PagePlan& plan,
                const std::vector<LabelRecord>& labels, std::ostream& err, bool terminal,
                std::chrono::milliseconds retry) {
  SetPrinterChannel(MakePrinterChannel(target, std::getenv("MORVEK_PRINTER_STATUS"), plan));
  // Nobody may be there to mend the printer unless the messages show on a terminal.
  const std::optional<std::chrono::seconds> wait = c.wait ? c.wait : terminal ? std::nullopt : std::optional(kUnwatchedWait);
  StderrUser user(err, ThePrinter().Name(), retry, wait);
  SetPrinterUser(&user);
  const int next_label = NextLabelSetting();
  Progress progress(err, terminal, labels.size());
  user.BeforeMessage([&] { progress.Break(); });
  // A device that cannot be opened now is said at once, nothing sent.
  if (!ThePrinter().Open() && !ThePrinter().Failure().empty())
    user.GiveUp(std::string(BareMessage(CannotPrintMessage(ThePrinter().Name(), ThePrinter().Failure()))));
  if (!user.gave_up()) ResetPrinter();
  LabelDelivery delivery;
  std::size_t printed = 0;
  PrintRows rows;
  for (const LabelRecord& label : labels) {
    if (user.gave_up()) break;
    const bool picture = c.pictures == Pictures::kAll || (c.pictures == Pictures::kOwn && label.GraphicFlag() == 1);
    for (int copy = 0; copy < c.copies && !user.gave_up(); ++copy) PrintOne(label, picture, next_label, rows);
    if (user.gave_up()) break;
    delivery.Ended(PrinterPort().taken);
    user.LabelDone();
    progress.At(++printed);
  }
  progress.Break();
  // Given up inside a picture: what the printer still waits for, if it can take it now.
  const bool settled = PayOwedNow();
  // file: synced and closed, print:'s last sheet taken: only then are its
  // labels delivered.
  if (EndPrintCommand()) ThePrinter().Finish();
  const std::size_t delivered = delivery.Delivered(ThePrinter().Delivered());
  const std::string why = Undelivered(user);
  // Where a next run's labels would go on the sheet.
  if (delivered == labels.size() && !ThePrinter().Note().empty()) err << "morvprint: " << ThePrinter().Note() << "\n";
  ClosePrinter();
  SetPrinterUser(nullptr);
  if (!settled)
    err << "morvprint: the printer stopped inside a picture: switch it off and on before it prints again\n";
  if (delivered == labels.size()) return 0;
  err << DeliveryReport(labels, delivered, why);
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
  const char* env = std::getenv("MORVEK_PRINTER");
  const std::string printer = c.printer_given ? c.printer : env ? env : "";
  const TargetChoice target = ParsePrinterTarget(printer);
  if (!target.refusal.empty()) {
    err << "morvprint: " << target.refusal << "\n";
    return kPrintUsage;
  }
  PagePlan plan;
  if (!MakePagePlan(c.pages, target.target.kind, printer, plan, bad)) return Usage(err, bad);
  std::vector<LabelRecord> all, chosen;
  std::string refusal;
  if (!ReadPrintList(c.list, all, refusal) || !ChooseLabels(all, c.names, chosen, refusal)) {
    err << "morvprint: " << refusal << "\n";
    return kNotAllPrinted;
  }
  return PrintLabels(c, target.target, plan, chosen, err, err_is_terminal, retry);
}

}  // namespace morv
