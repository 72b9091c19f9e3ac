// A small program for the real-terminal tests: shows all 256 codes and the
// colours through the terminal backend and echoes each decoded KeyCode.
// "s" hands the terminal to a shell command until Enter; "e" stops with a
// run-time error; "h" hides the cursor, "i" gives it the insert shape; "q"
// ends it; with the argument "keep" it leaves an exit screen behind. It
// writes its process id to term_probe.pid and the keys so far to
// term_probe.keys in the current directory.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "common/platform/terminal_backend.h"
#include "common/run_error.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/screen.h"

namespace {

void DrawProbe() {
  using namespace morv;
  PutText(1, 1, kWhite, kBlack, "TERM PROBE display " + std::to_string(TheBackend().DisplayCode()));
  for (int code = 0; code < 256; ++code)
    TheScreen().At(1 + code % 32, 3 + code / 32) = Cell{static_cast<uint8_t>(code), kLightGrey, kBlack};
  // Row 12: "X" in each background colour; row 13: "X" in each foreground.
  for (int c = 0; c < 16; ++c) {
    TheScreen().At(1 + c, 12) = Cell{'X', kWhite, static_cast<uint8_t>(c)};
    TheScreen().At(1 + c, 13) = Cell{'X', static_cast<uint8_t>(c), kBlack};
  }
  PutText(1, 14, kYellow + kBlink, kBlue, "BLINK");
}

}  // namespace

int main(int argc, char** argv) {
  using namespace morv;
  bool keep = argc > 1 && std::string(argv[1]) == "keep";
  auto terminal = OpenTerminal("term_probe");
  if (!terminal) return 1;
  SetBackend(terminal.get());
  std::ofstream("term_probe.pid") << getpid() << "\n";
  DrawProbe();
  std::string keys = "keys:";
  for (int k; (k = ReadKeyDirect()) != 'q';) {
    if (k == 'e') RunError(5, "Open", "PROBE.DAT");
    if (k == 'h') SetCursorShape(CursorShape::kHidden);
    if (k == 'i') SetCursorShape(CursorShape::kInsert);
    if (k == 's') {
      terminal->Suspend();
      [[maybe_unused]] int status = std::system("echo SUSPENDED; read line");
      terminal->Resume();
    }
    keys += " " + std::to_string(k);
    PutText(1, 20, kLightGrey, kBlack, keys);
    std::ofstream("term_probe.keys") << keys << "\n";
  }
  if (keep) {
    ClearArea(1, 1, kCols, kRows, kLightGrey, kBlack);
    PutText(1, 1, kWhite, kBlue, "EXIT SCREEN");
    PlaceCursor(5, 3);
    terminal->CloseKeeping(TheScreen());
  } else {
    terminal->Close();
  }
  return 0;
}
