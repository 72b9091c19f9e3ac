#include "editor/save_load.h"

#include <span>

#include "common/toolkit/fields.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/message_box.h"
#include "common/toolkit/pick_list.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/text.h"
#include "common/toolkit/windows.h"
#include "editor/edit_screen.h"
#include "editor/list_ops.h"

namespace morv {
namespace {

void OpenPromptWindow() { OpenWindow(10, 21, 70, 23, kWhite, kBlack, 1); }

// The record to write: an existing label's own, or the next free one; 0 when
// nothing is to be saved.
int AskTarget(std::string& name) {
  ListState& l = List();
  for (;;) {
    ClearArea(11, 22, 69, 22, kWhite, kBlack);
    name = TrimSpaces(FieldUpper(20, 22, 20, "Name Of Label: ", 0, ""));
    if (name.empty()) return 0;
    if (int k = FindName(name)) {
      ClearArea(11, 22, 69, 22, kWhite, kBlack);
      if (FieldYesNo(13, 22, name + " Exists!.  Overwrite ? ", 0, false)) return k;
      continue;
    }
    if (l.LabelCount >= kMaxLabels) {
      MessageBox(11, kWhite, kRed, 2, " The list is full (1000 labels): label not saved ", true);
      return 0;
    }
    return ++l.LabelCount;
  }
}

void Save() {
  ListState& l = List();
  Kit().pad_char = '_';
  std::string name;
  int target;
  // A list replaced while the name was asked: asked again, against the
  // labels of the list now under the name.
  do target = AskTarget(name);
  while (target && ReopenListIfReplaced());
  if (target) {
    l.LabelBuffer.SetName(PadRight(name, kNameMax, ' '));
    // The name as stored, as OpenList reads it: the pick list keeps its width.
    l.NameTable[static_cast<std::size_t>(target)] = l.LabelBuffer.Name();
    l.LabelBuffer.SetGraphicFlag(static_cast<uint8_t>(Editor().GraphicFlag));
    for (int i = 1; i <= kLineCount; ++i) l.LabelBuffer.SetLine(i, PadRight(l.LabelBuffer.Line(i), kLineMax, ' '));
    WriteLabel(target);
  }
  SetCursorShape(CursorShape::kHidden);
  Kit().pad_char = ' ';
}

// True when a window is left open.
bool Load() {
  ListState& l = List();
  CloseWindow();
  Kit().pick_end_keys = Keys({kEnter, kEsc, kDel});
  PickResult pick = PickFromList(std::span<const std::string>(&l.NameTable[1], static_cast<std::size_t>(l.LabelCount)));
  if (pick.key != kEnter) return false;
  OpenPromptWindow();
  PutBetween(10, 70, 22, kWhite, kBlack, "Getting Label");
  Refresh();
  if (!ReadLabel(pick.index)) return true;
  l.NameTable[static_cast<std::size_t>(pick.index)] = l.LabelBuffer.Name();
  for (int i = 1; i <= kLineCount; ++i) l.LabelBuffer.SetLine(i, Trim(TrimMode::kEnd, ' ', l.LabelBuffer.Line(i)));
  // Only 1 carries a picture: a label whose flag was never set (0, from the
  // converters) is shown and printed without one, not with the last label's.
  Editor().GraphicFlag = l.LabelBuffer.GraphicFlag() == 1 ? 1 : 2;
  ApplyGraphicMode(Editor().GraphicFlag);
  ShowAllLines();
  return true;
}

}  // namespace

void SaveOrLoad() {
  FlashTitle();
  // Names to save against, or to load, are those of the list under the name.
  ReopenListIfReplaced();
  OpenPromptWindow();
  PutText(13, 22, kWhite, kBlack, " [S]ave Or [L]oad :");
  PlaceCursor(32, 22);
  int key = UpperKey(ReadKeyDirect());
  bool window_open = true;
  if (key == 'S') Save();
  else if (key == 'L' && List().LabelCount > 0) window_open = Load();
  if (window_open) CloseWindow();
  FlashTitle();
}

}  // namespace morv
