#include "editor/save_load.h"

#include <span>

#include "common/text/text.h"
#include "common/toolkit/fields.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/message_box.h"
#include "common/toolkit/pick_list.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"
#include "editor/edit_screen.h"
#include "editor/list_ops.h"

namespace morv {
namespace {

void OpenPromptWindow() { OpenWindow(10, 21, 70, 23, kWhite, kBlack, 1); }

void SayListFull() { MessageBox(11, kWhite, kRed, 2, " The list is full (1000 labels): label not saved ", true); }

// The record for a label named `name` in the list as it is now, locked
// exclusively (names and count read afresh, so a label another program
// saved is found and its slot never shared); 0 when nothing is to be saved,
// the list unlocked. An existing label's question is asked unlocked, and
// its record found again after it: the list may change while it is asked.
int LockedTarget(const std::string& name, bool asked) {
  ListState& l = List();
  if (LockListForSave() != ListProblem::kNone) return 0;
  SaveSlot slot = ChooseSaveSlot(l.NameTable, l.LabelCount, name);
  if (slot.kind == SaveSlot::kExisting && !asked) {
    UnlockList();
    ClearArea(11, 22, 69, 22, kWhite, kBlack);
    if (!FieldYesNo(13, 22, name + " Exists!.  Overwrite ? ", 0, false)) return -1;
    return LockedTarget(name, true);
  }
  if (slot.kind == SaveSlot::kFull) {
    UnlockList();
    SayListFull();
    return 0;
  }
  if (slot.kind == SaveSlot::kNew) l.LabelCount = static_cast<int16_t>(slot.record);
  return slot.record;
}

// The record to write, the list locked; 0 when nothing is to be saved.
int AskTarget(std::string& name) {
  for (;;) {
    ClearArea(11, 22, 69, 22, kWhite, kBlack);
    name = TrimSpaces(FieldUpper(20, 22, 20, "Name Of Label: ", 0, ""));
    if (name.empty()) return 0;
    // No: the name is asked again.
    if (int target = LockedTarget(name, false); target >= 0) return target;
  }
}

void Save() {
  ListState& l = List();
  Kit().pad_char = '_';
  std::string name;
  if (int target = AskTarget(name)) {
    l.LabelBuffer.SetName(PadRight(name, kNameMax, ' '));
    // The name as stored, as OpenList reads it: the pick list keeps its width.
    l.NameTable[static_cast<std::size_t>(target)] = l.LabelBuffer.Name();
    l.LabelBuffer.SetGraphicFlag(static_cast<uint8_t>(Editor().GraphicFlag));
    for (int i = 1; i <= kLineCount; ++i) l.LabelBuffer.SetLine(i, PadRight(l.LabelBuffer.Line(i), kLineMax, ' '));
    const int error = WriteLockedLabel(target);
    UnlockList();
    if (error != 0) SayNotSaved(error);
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
  // Found again by its name: another program may have moved it meanwhile.
  const std::string picked = l.NameTable[static_cast<std::size_t>(pick.index)];
  if (LockList(LockKind::kShared) != ListProblem::kNone) return true;
  const int k = FindName(picked);
  LabelRecord r;
  const bool got = k > 0 && l.File.ReadRecord(k, r);
  UnlockList();
  if (!got) return true;
  l.LabelBuffer = r;
  l.NameTable[static_cast<std::size_t>(k)] = l.LabelBuffer.Name();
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
  // The pick list shows the labels of the list under the name, those other
  // programs saved among them; a list known to be unusable is said so again.
  const bool known = !List().Unusable.empty();
  if (RefreshNames() == ListProblem::kGaveUp) {
    FlashTitle();
    return;
  }
  if (known && !List().Unusable.empty()) SayListUnusable();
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
