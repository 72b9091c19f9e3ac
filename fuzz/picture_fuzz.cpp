// Alt-G and Ctrl-G on a picture library from outside: FUZZ.SDR and FUZZ.SHP
// made from the input (input_layout.h), the library chosen, its names
// listed, the chooser stepped through its pictures on the graphics screen,
// and the picture taken shown again.
#include <vector>

#include "common/toolkit/keyboard.h"
#include "editor/edit_screen.h"
#include "editor/list_ops.h"
#include "editor/picture_commands.h"
#include "fuzz/library_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  if (size == 0) return 0;
  // The library; a row of its names; pictures to both sides and past both
  // ends, the one there accepted; then Ctrl-G shows it until a key.
  static const std::vector<int> kKeys{kEnter, kDown, kDown, kEnter, kRight, kRight, kPgDn, kLeft,
                                      kEnd,   kRight, kPgUp, kHome, kLeft, kRight, kEnter, 'x'};
  PutLibrary(data, size);
  ResetList();
  ResetEditor();
  FuzzBackend().keys.assign(kKeys.begin(), kKeys.end());
  // A window of a few cells: the frame still goes through the presenter,
  // at a small fraction of the cost of a whole terminal's symbols.
  FuzzBackend().area = TerminalArea{8, 4, 8, 16};
  RunToEnd([] {
    ToggleGraphicMode();
    ShowLabelPicture();
  });
  ResetGraphicsScreen();
  return 0;
}
