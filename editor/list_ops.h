// The working list: opening or creating it, the name table, one-label reads
// and writes, and the settings bytes of MORVEK.LST. Other programs may
// share the list: each command locks it (common/list) and works on the file
// now under its name; a list gone from under its name is said so and never
// stops the editor.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "common/list/list_access.h"
#include "common/list/list_file.h"
#include "common/list/list_names.h"
#include "common/list/name_table.h"
#include "common/list/new_list.h"

namespace morv {

// The settings bytes of MORVEK.LST as the editor holds them.
struct EditorSettings {
  int NextLabel = 0;      // line feeds after a label, 0..216 as read
  int ScreenMode = 1;     // 0 COMPOSITE, 1 COLOR, 2 MONO
  int OverlayScreen = 0;  // 0 none, 1 overlay file, 2 patterned background
  bool SoundToggle = false;
  bool EraseOnExit = false;
  bool RunSetup = false;
};

// Records read with a label ReadLabel read, after it, in the same read.
struct LabelsReadAhead {
  int first = 0;  // the record number of records[0]
  std::vector<LabelRecord> records;
  FileId file{};
  std::chrono::steady_clock::time_point read_at{};
};

struct ListState {
  LabelRecord LabelBuffer{};
  LabelNames NameTable{};
  int16_t LabelCount = 0;
  std::string ListName = "MORVEK";
  int16_t ListSize = 1000;
  EditorSettings Settings{};
  // The open list, unlocked between commands; closed once it is found gone.
  ListAccess File;
  // The file whose names the table holds.
  FileId NamesOf{};
  LabelsReadAhead ReadAhead;
  // Why the list under the name cannot be used, as the message box said it
  // ("WORK.LST is no longer there ..."); empty while it can. With nothing
  // under the name, F9 S makes the list anew.
  std::string Unusable;
};

ListState& List();
void ResetList();

// Opens the list of List().ListName, creating it with ListSize blank records
// when it does not exist (with the creation settings in its header when
// asked), and reads the label names. A list that cannot be used ends the
// program with its message.
void OpenList(NewList created = NewList::kBlank);
// F2: the list `name` in place of the current one, made when missing; the
// label being edited stays. A list that cannot be used is said so in a
// message box and the current one stays: false.
bool SwitchList(const std::string& name);
// Closes the list.
void CloseList();
// Locks the list for a command, opened again where another file has taken
// its name, and the names read again when they are not those of the file
// now locked (always, with `fresh_names`). kNone when locked; else the
// message box has said why (a list no longer there, not a file ...; no word
// for a wait the user gave up), and the command leaves the list alone.
ListProblem LockList(LockKind kind, bool fresh_names = false);
void UnlockList();
// F9 S's lock: as LockList, exclusive, with fresh names; a list gone from
// under its name is first made anew with ListSize records.
ListProblem LockListForSave();
// Before F9, at F5 and after the shell: the names read again from the list
// under the name (other programs may have saved labels, or renamed a new
// list over it). kNone, or why the list could not be had; a command whose
// wait was given up (kGaveUp) goes no further.
ListProblem RefreshNames();
// The message box of a list that cannot be used (List().Unusable).
void SayListUnusable();
// Reads record k into LabelBuffer under a shared lock; false when no whole
// record came or the list could not be had. The records after it come in
// the same read and stand for the list for as long as a screen refresh
// (50 ms): a run through the list (Auto) to a fast target locks it once for
// many labels, one to a printer that takes its time reads each label anew.
bool ReadLabel(int k);
// Writes LabelBuffer as record k and syncs it, the list locked: 0, or the
// error of the write or the sync. The label stays in the editor either way.
int WriteLockedLabel(int k);
// The box of a save that failed with `error`, shown once the list is
// unlocked (a box waits for a key).
void SayNotSaved(int error);
// WriteLockedLabel under an exclusive lock of its own, a failure said;
// false then.
bool WriteLabel(int k);
// Index 1..LabelCount of the entry equal to `name` (both trimmed), or 0.
int FindName(const std::string& name);

void ReadSettings();
void StoreSettings();

}  // namespace morv
