// morvtidy: tags, deletes and sorts the labels of a list.
#include <cstdio>

#include "common/platform/terminal_backend.h"
#include "common/program_info.h"
#include "common/toolkit/screen.h"
#include "maintenance/tidy_main.h"

namespace {

const char* const kHelp =
    "Usage: morvtidy [LIST]\n"
    "\n"
    "Tags labels of LIST (default MORVEK.LST) for deletion and writes the list anew\n"
    "without them, sorted by name if asked, or only sorts it. LIST is upper-cased\n"
    "and gets \".LST\" unless it holds it. The new list is written to MORVTIDY.TMP\n"
    "in the current directory, then renamed over LIST.\n"
    "\n"
    "  --help, --version\n"
    "\n"
    "The terminal must be at least 80 x 25.\n";

}  // namespace

int main(int argc, char** argv) {
  const morv::ProgramArgs args = morv::ProgramArguments(argc, argv);
  if (auto text = morv::InfoAnswer(args, "morvtidy", kHelp)) {
    std::fputs(text->c_str(), stdout);
    return 0;
  }
  auto terminal = morv::OpenTerminal("morvtidy");
  if (!terminal) return 1;
  morv::SetBackend(terminal.get());
  int code = morv::RunTidy(args);
  // The banner and the last messages stay on the screen after the end.
  terminal->CloseKeeping(morv::TheScreen());
  return code;
}
