/*
 * Turns a command line into labels or sheets in the terminal, or into PNG and PDF files.
 * RunMorvview parses the arguments, reads the printer file whole and cuts it into LabelPages; with
 * --sheet it leaves that to ViewSheets, which places the labels on sheets first. The terminal asks
 * for its frames by number through a callback, while files are written at once and followed by a
 * summary on stdout. Errors go to stderr: 2 is returned for bad arguments, 1 for a step that
 * failed or a file without labels.
 */
#include "preview/morvview.h"

#include <cstdio>

#include "common/program_info.h"
#include "common/render/pdf_pages.h"
#include "common/render/sheet_pages.h"
#include "common/sheets/sheet_template.h"
#include "common/whole_file.h"
#include "preview/png_roll.h"
#include "preview/summary.h"
#include "preview/terminal_view.h"

namespace morv {
namespace {

// The %d in the text is for the reader; RunMorvview prints the answer with fputs, so it is not
// taken as a format there.
const char* const kUsage =
    "Usage: morvview [--png OUT.png] [--pdf OUT.pdf] [--look text|dots] FILE\n"
    "       morvview --sheet NAME [--outlines] [--pdf OUT.pdf] [--look text|dots] FILE\n"
    "\n"
    "Shows the printer bytes in FILE (for example LPT1.PRN, or what\n"
    "MORVEK_PRINTER=file:PATH wrote) as the paper a 9-pin dot-matrix printer in\n"
    "IBM-compatible mode makes of them, one label at a time.\n"
    "\n"
    "  --png OUT.png  write the labels one below the other, as on the roll, at\n"
    "                 360 pixels per inch (a dot 1/120 by 1/72 inch), in pictures\n"
    "                 of whole labels at most 16000 pixels high: OUT.png, then\n"
    "                 OUT-2.png, OUT-3.png ..., or numbered from 1 where the\n"
    "                 name holds %d\n"
    "  --pdf OUT.pdf  write a PDF of one page per label, each as high as its\n"
    "                 label's pitch\n"
    "  --look LOOK    how the PDF draws the labels: text (the default), each\n"
    "                 character in an outline font at the printer's pitch, sharp\n"
    "                 at any size and found by a PDF reader's search; or dots,\n"
    "                 the printer's own dots\n"
    "  --sheet NAME   the labels onto sheets for office printers, as morvprint\n"
    "                 --sheet prints them (NAME a sheet template as morvprint\n"
    "                 --sheets lists them): a sheet a page of the PDF, or in the\n"
    "                 terminal a sheet at a time\n"
    "  --outlines     the sheet's cells drawn in the PDF too\n"
    "  --help, --version\n"
    "\n"
    "Without --png or --pdf the labels are shown in the terminal at their true\n"
    "proportions: in pixels where the terminal has sixel, kitty or iTerm2 images,\n"
    "else in character symbols (MORVEK_GRAPHICS=kitty, iterm2, sixel or symbols\n"
    "chooses), as the printer's dots. Right, Down, PgDn or Space the next label\n"
    "(or sheet), Left, Up or PgUp the one before, Home and End the first and\n"
    "last, Esc or q to leave. Codes the printer does not know are skipped, and\n"
    "counted.\n";

// An empty string stands for an option that was not given, and the later choices between terminal,
// PNG, PDF and sheets are made on that.
struct ViewArgs {
  std::string file, png, pdf, sheet;
  Look look = Look::kText;
  bool outlines = false;
};

// False (with the message written) for arguments that make no sense.
bool ParseArgs(const std::vector<std::string>& args, ViewArgs& out) {
  // Options may stand before or after FILE, and a repeated one replaces the earlier value. A
  // second FILE is refused.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--png" || a == "--pdf") {
      // The next argument is taken as the value whatever it looks like: in "--png --pdf x" the
      // picture is named --pdf and x is FILE.
      if (i + 1 == args.size()) {
        std::fprintf(stderr, "morvview: %s needs a file name\n", a.c_str());
        return false;
      }
      (a == "--png" ? out.png : out.pdf) = args[++i];
    } else if (a == "--look") {
      // The length test comes first, so args[++i] is not reached when --look is the last argument.
      if (i + 1 == args.size() || !ParseLook(args[++i], out.look)) {
        std::fputs("morvview: --look is text or dots\n", stderr);
        return false;
      }
    } else if (a == "--sheet") {
      if (i + 1 == args.size()) {
        std::fputs("morvview: --sheet needs a sheet template's name\n", stderr);
        return false;
      }
      out.sheet = args[++i];
    } else if (a == "--outlines") {
      out.outlines = true;
    } else if (a.starts_with("--") || !out.file.empty()) {
      std::fprintf(stderr, "morvview: unexpected argument %s\n", a.c_str());
      return false;
    } else {
      // Two dashes mark an option, one does not: "-x" is taken as a file name.
      out.file = a;
    }
  }
  // These checks need all the arguments, since the order is free. They do not return one by one,
  // so a command line with several mistakes gets a message for each.
  if (out.file.empty()) std::fputs("morvview: which printer file? (morvview --help)\n", stderr);
  if (!out.sheet.empty() && !out.png.empty()) std::fputs("morvview: --png draws the roll, not sheets\n", stderr);
  if (out.sheet.empty() && out.outlines) std::fputs("morvview: --outlines goes with --sheet\n", stderr);
  // Repeats the three conditions above as one answer: a file must be named, --outlines needs
  // --sheet, and --png excludes it. A new check needs its condition here as well as its message.
  return !out.file.empty() && (out.sheet.empty() ? !out.outlines : out.png.empty());
}

}  // namespace

namespace {

// The labels of `bytes` onto sheets: a PDF of them, or the sheets in the terminal.
int ViewSheets(const ViewArgs& view, const std::string& bytes) {
  SheetPlan plan;
  std::string why;
  if (!FindSheet(view.sheet, plan.sheet, why)) {
    std::fprintf(stderr, "morvview: %s\n", why.c_str());
    return 1;
  }
  // As wide as the pdf: and print: targets cut them: the same sheets.
  const LabelPages pages(bytes, kLabelLineDots);
  if (pages.size() == 0) {
    std::fprintf(stderr, "morvview: %s holds no labels\n", view.file.c_str());
    return 1;
  }
  // The entries point into `pages`, so it must outlive them and the sheets made from them.
  std::vector<SheetLabel> labels;
  for (std::size_t k = 0; k < pages.size(); ++k) labels.push_back({&pages, k});
  if (view.pdf.empty()) {
    // In the terminal the cells are always outlined and the labels drawn as dots, whatever
    // --outlines and --look say. The PDF below follows both options.
    SheetPlan shown = plan;
    shown.outlines = true;
    const SheetPageSet sheets(shown, Look::kDots, labels, 0);
    return ShowInTerminal(sheets.size(), [&](std::size_t k) { return SheetFrame(sheets, k); }, "sheet", view.file,
                          pages.skipped());
  }
  plan.outlines = view.outlines;
  const SheetPageSet sheets(plan, view.look, labels, 0);
  if (!WritePdf(view.pdf, sheets, why)) {
    std::fprintf(stderr, "morvview: %s\n", why.c_str());
    return 1;
  }
  std::printf("%s: %s\n", view.file.c_str(), SheetSummary(pages, sheets.size(), plan.sheet.Name()).c_str());
  return 0;
}

}  // namespace

int RunMorvview(const std::vector<std::string>& args) {
  // Asked before ParseArgs, which would refuse --help and --version as unexpected arguments.
  if (auto text = InfoAnswer(args, "morvview", kUsage)) {
    std::fputs(text->c_str(), stdout);
    return 0;
  }
  ViewArgs view;
  if (!ParseArgs(args, view)) return 2;
  // The bytes stay; each page is played from them when it is shown or written.
  std::string bytes, why;
  if (!ReadWholeFile(view.file, bytes, why)) {
    std::fprintf(stderr, "morvview: %s\n", why.c_str());
    return 1;
  }
  // Decided before the pages are made, because ViewSheets cuts the labels at a fixed minimum width
  // and the roll does not.
  if (!view.sheet.empty()) return ViewSheets(view, bytes);
  const LabelPages pages(bytes);
  // Stops before an output is opened, so a file without labels leaves existing pictures and PDFs
  // as they were.
  if (pages.size() == 0) {
    std::fprintf(stderr, "morvview: %s holds no labels\n", view.file.c_str());
    return 1;
  }
  if (view.png.empty() && view.pdf.empty())
    return ShowInTerminal(pages.size(), [&](std::size_t k) { return LabelFrame(pages.Page(k)); }, "label", view.file,
                          pages.skipped());
  std::string error;
  std::vector<std::string> pngs;
  // With both options the pictures come first: if they fail no PDF is tried, and if the PDF fails
  // the pictures already written stay. WriteRollPng reports the names it used in `pngs`, since a
  // long roll is split.
  if (!view.png.empty() && !WriteRollPng(view.png, pages, pngs, error)) {
    std::fprintf(stderr, "morvview: %s\n", error.c_str());
    return 1;
  }
  if (!view.pdf.empty() && !WritePdf(view.pdf, LabelPageSet(pages, view.look), error)) {
    std::fprintf(stderr, "morvview: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %s\n", view.file.c_str(), Summary(pages).c_str());
  // One picture has the name the user gave and needs no mention; three would be reported as "3
  // pictures: OUT.png to OUT-3.png".
  if (pngs.size() > 1)
    std::printf("%zu pictures: %s to %s\n", pngs.size(), pngs.front().c_str(), pngs.back().c_str());
  return 0;
}

}  // namespace morv
