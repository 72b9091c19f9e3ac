// Alt-G and Ctrl-G on a picture library from outside: FUZZ.SDR and FUZZ.SHP
// made from the input (input_layout.h), the library chosen, its names
// listed, the chooser stepped through its pictures on the graphics screen,
// and the picture taken shown again. The frames are drawn but not made into
// terminal bytes (a window of no cells), so a run costs what the chooser
// costs. The picture chosen, and the label's after Alt-G, must be the one
// the keys reach by the rules of the lists and the chooser, written out
// here: its record of FUZZ.SHP, or the blank picture held before.
#include <algorithm>
#include <vector>

#include "common/toolkit/keyboard.h"
#include "editor/edit_screen.h"
#include "editor/list_ops.h"
#include "editor/picture_commands.h"
#include "fuzz/library_input.h"

namespace morv {
namespace {

// The names' list: "===== NONE =====", then the record of each name that
// does not begin with a control character. The list shows four rows; Down
// wraps from the last row to the first only when all of them show.
int PickedRow(const LibraryInput& library, int downs) {
  int rows = 1;
  for (int i = 0; i < library.NameCount(); ++i) rows += static_cast<uint8_t>(library.Name(i)[0]) >= 32;
  int row = 1;
  for (int d = 0; d < downs; ++d) row = row < rows ? row + 1 : rows <= 4 ? 1 : row;
  return row;
}

// The record of the name on `row` (from 2), where the chooser starts; -1
// for the first row.
int StartOf(const LibraryInput& library, int row) {
  for (int i = 0, at = 1; i < library.NameCount(); ++i)
    if (static_cast<uint8_t>(library.Name(i)[0]) >= 32 && ++at == row) return i;
  return -1;
}

// The chooser from `start` until Enter: each picture read into the one
// shown, an index that cannot be read stepped back by one, then the key's
// step, never below 0.
PictureImage Chosen(const LibraryInput& library, int start, const std::vector<int>& keys, PictureImage shown) {
  const int last = library.NameCount() - 1;
  int index = start;
  for (int key : keys) {
    if (library.Holds(index)) std::copy_n(library.Picture(index).begin(), shown.size(), shown.begin());
    else --index;
    if (key == kEnter) break;
    if (key == kLeft) --index;
    if (key == kRight) ++index;
    if (key == kPgUp) index -= 10;
    if (key == kPgDn) index += 10;
    if (key == kHome) index = 0;
    if (key == kEnd) index = last;
    index = std::max(index, 0);
  }
  return shown;
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  if (size == 0) return 0;
  // The library; a row of its names; pictures to both sides and past both
  // ends, ending with a step from PgDn, the one there accepted; then Ctrl-G
  // shows it until a key.
  static const std::vector<int> kChooser{kRight, kRight, kEnd, kLeft, kPgUp, kHome, kLeft, kPgDn, kLeft, kRight, kEnter};
  std::vector<int> keys{kEnter, kDown, kDown, kEnter};
  keys.insert(keys.end(), kChooser.begin(), kChooser.end());
  keys.push_back('x');
  const LibraryInput library = PutLibrary(data, size);
  FuzzBackend().keys.assign(keys.begin(), keys.end());
  FuzzBackend().area = TerminalArea{0, 0, 0, 0};
  RunToEnd([] {
    ToggleGraphicMode();
    ShowLabelPicture();
  });
  const PictureImage& chosen = Pictures().ChosenPicture;
  Expect(chosen == Chosen(library, StartOf(library, PickedRow(library, 2)), kChooser, PictureImage{}));
  if (Editor().GraphicFlag == 1)
    Expect(std::equal(chosen.begin(), chosen.end(), List().LabelBuffer.Picture()));
  ResetMorvek();
  return 0;
}
