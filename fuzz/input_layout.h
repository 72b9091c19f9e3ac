// The first byte of the inputs of some harnesses, and what it chooses; the
// seed maker writes the same layout.
#pragma once
#include <cstdint>

namespace morv {

// tidy_fuzz: byte 0 modulo 3, then the list.
enum TidyWay : uint8_t { kOnlySort = 0, kDelete = 1, kDeleteAndSort = 2 };

// step_fuzz, lift_fuzz: byte 0 says what the rest is.
enum OldList : uint8_t {
  kAsIs = 0,      // the list, whole
  kFullList = 1,  // the start of a list of the full size the program converts
  // Any other value: records, each made into a new one by itself (the
  // program's record reader alone, many times faster than a whole run).
};

// keys_fuzz: byte 0 is the number of bytes between two pauses of the
// terminal (a lone Esc's timeout), 0 for none; then the bytes.

// picture_fuzz: byte 0 is the number of 16-byte names of FUZZ.SDR, which
// follow; the rest is FUZZ.SHP.

// csv_import_fuzz: byte 0 holds these flags, then the CSV text.
constexpr uint8_t kReplace = 1;      // --replace
constexpr uint8_t kMissingList = 2;  // the list is created by the import
constexpr uint8_t kDefaultName = 4;  // the list is MORVEK.LST
constexpr uint8_t kTransliterate = 8;   // --transliterate
constexpr uint8_t kIgnoreUnknown = 16;  // --ignore-unknown
constexpr uint8_t kCp1252 = 32;         // --encoding cp1252
constexpr uint8_t kDataMatrix = 64;     // --datamatrix
constexpr uint8_t kMapColumns = 128;    // --map name=Kunde --map line1=Firma
// kMapColumns with kDataMatrix: --lines '{Firma}|{Kunde} {Ort}|{Straße}|{3}'
// --name '{Kunde}' instead.
constexpr uint8_t kTemplates = kMapColumns | kDataMatrix;

}  // namespace morv
