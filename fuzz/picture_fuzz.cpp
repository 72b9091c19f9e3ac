// Alt-G and Ctrl-G on a picture library from outside: FUZZ.SDR and FUZZ.SHP
// made from the input (input_layout.h), the library chosen, its names
// listed, the chooser stepped through its pictures on the graphics screen,
// and the picture taken shown again.
#include <chafa.h>
#include <stdlib.h>

#include <algorithm>

#include "common/graphics/graphics_screen.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "editor/edit_screen.h"
#include "editor/library_choice.h"
#include "editor/list_ops.h"
#include "editor/picture_commands.h"
#include "editor/pictures.h"
#include "fuzz/harness.h"
#include "fuzz/input_layout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  morv::StartHarness();
  setenv("MORVEK_GRAPHICS", "symbols", 1);
  setenv("TERM", "xterm", 1);
  // chafa's thread pool would spend each run starting and stopping threads.
  chafa_set_n_threads(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  if (size == 0) return 0;
  // The library; a row of its names; pictures to both sides, past both ends; the one
  // there accepted; then Ctrl-G shows it until a key.
  static const std::vector<int> kKeys{kEnter, kDown, kDown, kEnter, kRight, kRight, kPgDn, kLeft,
                                      kEnd,   kRight, kPgUp, kHome, kLeft, kRight, kEnter, 'x'};
  const std::size_t names = std::min(size - 1, std::size_t{data[0]} * kPictureNameSize);
  ResetToolkit();
  ResetList();
  ResetEditor();
  ResetPictures();
  ResetLibraryChoice();
  ResetGraphicsScreen();
  Files().Clear();
  Files().Put("FUZZ.SDR", Bytes(data + 1, names));
  Files().Put("FUZZ.SHP", Bytes(data + 1 + names, size - 1 - names));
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
