// morvtidy's table of the list's labels and the list it works on.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "common/list/list_file.h"
#include "common/list/list_io.h"

namespace morv {

struct TidyEntry {
  std::string name;    // trimmed; empty: no label here (or one to delete)
  int16_t record = 0;  // the list record it was loaded from
  uint8_t tag = 0;     // 1: tagged for deletion
};

struct TidyState {
  std::string ListName;
  // Label records of the list (file records less the header), at most 1000.
  int16_t SlotCount = 0;
  // Entries 1 to kMaxLabels; entry 0 is unused.
  std::array<TidyEntry, kMaxLabels + 1> TidyTable{};
  int16_t LoadedCount = 0;
  LabelRecord RecordBuffer{};
  // The list, open for reading from LoadNames until the rebuild.
  std::unique_ptr<BufferedReader> list;
};

TidyState& Tidy();
// Closes the list if open and clears the state.
void ResetTidy();

// Opens the list and fills the table with the labels up to the first free
// slot, all untagged. Ends the program when there is none.
void LoadNames();
void CloseList();

// Reads record k of a list; false when the file holds no whole record k.
bool ReadRecord(BufferedReader& f, int k, LabelRecord& r);

}  // namespace morv
