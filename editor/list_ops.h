// The working list: opening or creating it, the name table, one-label reads
// and writes, and the settings bytes of MORVEK.LST.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/list/list_file.h"
#include "common/list/list_names.h"
#include "common/list/name_table.h"
#include "common/list/new_list.h"

namespace morv {

struct Settings {
  int NextLabel = 0;      // line feeds after a label, 0..216 as read
  int ScreenMode = 1;     // 0 COMPOSITE, 1 COLOR, 2 MONO
  int OverlayScreen = 0;  // 0 none, 1 overlay file, 2 patterned background
  bool SoundToggle = false;
  bool EraseOnExit = false;
  bool RunSetup = false;
};

struct ListState {
  LabelRecord LabelBuffer{};
  morv::NameTable NameTable{};
  int16_t LabelCount = 0;
  std::string ListName = "MORVEK";
  int16_t ListSize = 1000;
  Settings settings{};
  int fd = -1;       // the open list file
  std::string path;  // its path on disk
  // The open file's identity, to tell when another file has taken the
  // list's name (morvtidy renames its rewrite over the list).
  uint64_t device = 0, inode = 0;
};

ListState& List();
void ResetList();

// Opens the list of List().ListName, creating it with ListSize blank records
// when it does not exist (with the creation settings in its header when
// asked), and reads the label names.
void OpenList(NewList created = NewList::kBlank);
// Closes the list; a failing close is the run-time stop.
void CloseList();
// When the file under the list's name is no longer the open one (a rewrite
// renamed over it, from beside morvek or from its shell), opens that file
// and reads its names as at start; the label being edited stays. True when
// it did. Called before every write to the list, at Auto's start, and after
// the shell.
bool ReopenListIfReplaced();
// Reads record k into LabelBuffer; false when no whole record came.
bool ReadLabel(int k);
// The same, as a run-time stop on failure.
void ReadLabelOrStop(int k);
// Writes LabelBuffer as record k and syncs it.
void WriteLabel(int k);
// Index 1..LabelCount of the entry equal to `name` (both trimmed), or 0.
int FindName(const std::string& name);

void ReadSettings();
void StoreSettings();

}  // namespace morv
