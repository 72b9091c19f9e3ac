// morvek's list reader on a list from outside: MORVEK.LST (the input) read as
// at start-up, the settings and the names, the editor drawn; then every label
// and the free slot after them read as F9 loads one, and shown in the
// graphic mode its flag gives. session_fuzz runs the same list through a
// whole session.
#include "common/toolkit/kit.h"
#include "editor/edit_screen.h"
#include "editor/list_ops.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  ResetToolkit();
  ResetList();
  ResetEditor();
  Files().Clear();
  Files().Put(kDefaultList, Bytes(data, size));
  RunToEnd([] {
    ReadSettings();
    OpenList();
    ApplyScreenMode(List().settings.ScreenMode);
    DrawEditor();
    for (int k = 1; k <= List().LabelCount + 1 && ReadLabel(k); ++k) {
      ApplyGraphicMode(List().LabelBuffer.GraphicFlag());
      ShowAllLines();
    }
  });
  ResetList();
  return 0;
}
