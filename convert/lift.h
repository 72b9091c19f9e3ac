// morvlift: converts a 6.x list (500 records of 330 plain-character bytes)
// into a 7.x list of 1001 records.
#pragma once
#include <cstdint>

#include "common/list/list_file.h"
#include "convert/program.h"

namespace morv {

constexpr int kV6RecordSize = 330;
constexpr int kV6Labels = 500;
constexpr int64_t kV6ListSize = int64_t{kV6RecordSize} * kV6Labels;

// Offsets inside a 6.x record.
constexpr int kV6NameSize = 39;
constexpr int kV6LineBlock = 40;  // line block i at 40 + 58 * (i - 1)
constexpr int kV6LineBlockSize = 58;

// The 7.x record (the first kV7RecordSize bytes) for one 6.x record. Field
// bytes after each text's length are spaces.
LabelRecord LiftRecord(const uint8_t* v6);

// The line-mode number for a 6.x mode digit; 0 for any other character.
uint8_t LiftMode(uint8_t digit);

// Short rising and falling tones that end every run.
void Chirp();

// The whole program; gives its exit code.
int RunLift(const ProgramArgs& args, ConsoleOut& out);

}  // namespace morv
