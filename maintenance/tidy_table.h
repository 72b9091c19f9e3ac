// morvtidy's table of the list's labels and the list it works on.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/list/list_access.h"
#include "common/list/list_file.h"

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
  // The list, open from start-up to the end (opened again after each
  // rebuild); locked only while it is read and while it is rewritten.
  ListAccess list;
  // The list as ReadList read it or the last rebuild wrote it: the browser
  // shows it, and the rebuild writes nothing when the list is no longer so.
  std::vector<uint8_t> as_read;
  // The lock of that read is still held: nothing can have changed the list.
  bool held = false;
  // This run has rewritten the list: no message says that nothing changed.
  bool rewritten = false;
};

TidyState& Tidy();
// Closes the list if open and clears the state.
void ResetTidy();

// Opens the list if it is not open: a list that is no file or too short to
// be one ends the program.
void OpenList();
// Reads the list whole into as_read under a lock of `kind`: a shared one is
// dropped after the read, an exclusive one kept for the rebuild that
// follows without a question between. A list that cannot be had ends the
// program.
void ReadList(LockKind kind);
// Fills the table from as_read with the labels up to the first free slot,
// all untagged. Ends the program when there is none.
void LoadNames();
void CloseList();

// "Nothing was changed.", or what this run changed before.
std::string UnchangedText();

// Record k of the list as read; false when it held no whole record k.
bool ReadRecord(const std::vector<uint8_t>& list, int k, LabelRecord& r);

// Ends the program with these lines below the banner (rows 2 to 25
// cleared first), exit code `code`.
[[noreturn]] void EndWithLines(std::initializer_list<std::string> lines, int code);
// Ends it for a problem with the list: "Nothing was changed." after the
// problem's message; a failing open or lock is the run-time stop.
[[noreturn]] void EndFor(const ListAccess& file, ListProblem problem);

}  // namespace morv
