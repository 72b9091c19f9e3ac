// morvek: the label editor and printer.
#include <cstdio>
#include <cstdlib>

#include "common/platform/alsa_speaker.h"
#include "common/printer/printer_target.h"
#include "common/platform/terminal_backend.h"
#include "common/program_info.h"
#include "common/toolkit/screen.h"
#include "editor/start_up.h"

namespace {

// Handed to InfoAnswer as the help text and written with fputs, which adds no line end, so the
// last line carries its own. The options and variables described here are read elsewhere, so a
// change to one of them needs the same change in this text.
const char* const kUsage =
    "Usage: morvek [/Lnnnn] [/S] [LIST]\n"
    "\n"
    "Designs five-line labels, keeps them by name in LIST.LST (default MORVEK.LST)\n"
    "in the current directory, and prints them.\n"
    "\n"
    "  /Lnnnn   label records of a list created now, 1 to 1000 (default 1000)\n"
    "  /S       show the setup screen before the editor\n"
    "  LIST     the list name, at most 8 characters, without extension\n"
    "  --help, --version\n"
    "\n"
    "Environment:\n"
    "  MORVEK_PRINTER         the printer: a device (/dev/usb/lp0, /dev/lp0,\n"
    "                         /dev/parport0), file:PATH (raw bytes appended to PATH),\n"
    "                         cups:QUEUE (one raw job per print command, through lp),\n"
    "                         pdf:PATH (each label a page appended to the PDF at PATH)\n"
    "                         or print:QUEUE (the same pages as an ordinary CUPS job,\n"
    "                         for any printer; media of the label size).\n"
    "                         Unset: /dev/usb/lp0 or /dev/lp0 when present, else the\n"
    "                         file LPT1.PRN in the current directory. Prefixes in any\n"
    "                         case; a path without one must be a character device. A\n"
    "                         printer that cannot be opened, or goes away, is said\n"
    "                         with the reason and tried again at the next check.\n"
    "  MORVEK_LOOK=dots       pdf: and print: pages in the printer's own dots; unset\n"
    "                         or text: each character as text in an outline font.\n"
    "  MORVEK_SHEET=NAME      pdf: and print: put the labels on the sheets of the\n"
    "                         template NAME (\"Avery L7160\"; morvprint --sheets lists\n"
    "                         them), each print command filling the next cells.\n"
    "  MORVEK_PRINTER_STATUS  a file whose first byte is read as the printer status\n"
    "                         at every check (to try paper-out and off-line handling:\n"
    "                         90 hex ready, 10 busy, 30 no paper, 00 off line, 98\n"
    "                         error); while it is missing the printer's own counts.\n"
    "  MORVEK_SOUND=off       no speaker sounds.\n"
    "  COMSPEC                the command interpreter of Alt-D, an absolute path\n"
    "                         (unset or relative: SHELL, else /bin/sh).\n"
    "  MORVEK_GRAPHICS        how pictures are shown: kitty, iterm2, sixel or symbols\n"
    "                         (character symbols, the words as text). Unset: what\n"
    "                         the terminal can do.\n"
    "\n"
    "The terminal must be at least 80 x 25.\n";

}  // namespace

// Everything that can end the program with plain text comes before OpenTerminal, while stdout and
// stderr still show normally. Exit codes: 0 after an information answer, 2 for a refused printer
// target, 1 when no terminal could be opened, otherwise what RunMorvek returns.
int main(int argc, char** argv) {
  const morv::ProgramArgs args = morv::ProgramArguments(argc, argv);
  if (auto text = morv::InfoAnswer(args, "morvek", kUsage)) {
    std::fputs(text->c_str(), stdout);
    return 0;
  }
  // A printer target that names none is refused before the screen is taken.
  const char* printer = std::getenv("MORVEK_PRINTER");
  // getenv gives null for an unset variable; it is passed on as an empty string, so unset and
  // empty are treated alike.
  if (const auto target = morv::ParsePrinterTarget(printer ? printer : ""); !target.refusal.empty()) {
    std::fprintf(stderr, "morvek: MORVEK_PRINTER: %s\n", target.refusal.c_str());
    return 2;
  }
  auto terminal = morv::OpenTerminal("morvek");
  if (!terminal) return 1;
  auto speaker = morv::OpenSpeaker();
  // Only raw pointers are handed over. The terminal and speaker objects stay owned by main and
  // have to outlive RunMorvek, which runs with them in place.
  morv::SetBackend(terminal.get());
  morv::SetSpeaker(speaker.get());
  // The code is kept rather than returned at once, because the terminal still has to be closed, in
  // one of two ways, from the final contents of the screen.
  int code = morv::RunMorvek(args);
  // The exit screen or the background stays visible; otherwise the terminal
  // is as it was, the cursor where the end screen put it.
  if (morv::EndScreenStays())
    terminal->CloseKeeping(morv::TheScreen());
  else
    terminal->CloseWithCursor(morv::TheScreen());
  // The speaker object is destroyed when main returns, so the shared pointer to it is cleared
  // first and nothing that runs later can reach a dead object through it.
  morv::SetSpeaker(nullptr);
  return code;
}
