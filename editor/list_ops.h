// The working list: opening or creating it, the name table, one-label reads
// and writes, and the settings bytes of MORVEK.LST.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/list_file.h"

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
  // Entries 1..1000; entry 0 unused.
  std::array<std::string, kMaxLabels + 1> NameTable{};
  int16_t LabelCount = 0;
  std::string ListName = "MORVEK";
  int16_t ListSize = 1000;
  Settings settings{};
  int fd = -1;       // the open list file
  std::string path;  // its path on disk
};

ListState& List();
void ResetList();

constexpr const char* kDefaultList = "MORVEK.LST";

// Opens the list of List().ListName, creating it with ListSize blank records
// when it does not exist, and reads the label names.
void OpenList();
void CloseList();
// Reads record k into LabelBuffer; false when no whole record came.
bool ReadLabel(int k);
// The same, as a run-time stop on failure.
void ReadLabelOrStop(int k);
void WriteLabel(int k);
// Index 1..LabelCount of the entry equal to `name` (both trimmed), or 0.
int FindName(const std::string& name);

void ReadSettings();
void StoreSettings();
void CreateDefaultSettings();

}  // namespace morv
