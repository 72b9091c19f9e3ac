// The names of a list's labels as morvek holds them, the search by name, and
// the record a save goes to.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/list/list_file.h"

namespace morv {

// Entry k is the name of label record k, as stored (padded); entry 0 unused.
using LabelNames = std::array<std::string, kMaxLabels + 1>;

struct NamesRead {
  int16_t count = 0;  // entries 1 to count filled
  // A label stands after the 1000th: the table has no room for it.
  bool more = false;
  // The last record read (the first free slot, or the last label when the
  // file ended), when any came.
  bool got_record = false;
  LabelRecord last{};
};

// Reads the names of records 1, 2 ... up to the first free slot, a cut-off
// record or the end of the file, from the list open as `fd`. `progress` is
// called with each record number before it is looked at. A failing read is
// the run-time stop.
NamesRead ReadNames(int fd, const std::string& path, LabelNames& table, void (*progress)(int record));

// A name as names are compared: without spaces at its ends, its letters in
// any case (ü and Ü, é and É alike).
std::string NameKey(std::string_view name);

// The entry 1..count a typed name finds: the one stored with these very
// letters, else the first the same in another letter case (a list may hold
// both "JüRGEN" and "JÜRGEN": each finds its own); spaces at the ends
// aside. 0 when none is.
int FindName(const LabelNames& table, int count, std::string_view name);
// The same among labels: its index, or -1.
int FindLabel(std::span<const LabelRecord> labels, std::string_view name);

struct SaveSlot {
  enum Kind { kExisting, kNew, kFull } kind;
  int record;  // kExisting: the label's own; kNew: the first free slot
};

// Where a label saved under `name` goes: over the label of that name, else
// into the slot after the last label, unless the table is full.
SaveSlot ChooseSaveSlot(const LabelNames& table, int count, std::string_view name);

}  // namespace morv
