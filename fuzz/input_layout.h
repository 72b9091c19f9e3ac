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

// office_sheet_fuzz: byte 0 holds these, then the rest as it says.
constexpr uint8_t kSheetInput = 3;  // what the rest is:
constexpr uint8_t kOdsModel = 0;    //   a workbook of two tables drawn from it (office_model.h), as an .ods
constexpr uint8_t kXlsxModel = 1;   //   the same as an .xlsx
constexpr uint8_t kZipMembers = 2;  //   zip members, "name\0bytes\0" each
constexpr uint8_t kRawFile = 3;     //   the file's bytes
constexpr uint8_t kSheetTable = 12;  // --table: 0 none, 4 ZWEITE (the second), 8 one there is not
constexpr uint8_t kFirstHidden = 16;
constexpr uint8_t kDeflated = 32;    // the zip's members deflated (stored is faster to fuzz)

// vcard_fuzz: byte 0 holds these, then the rest as it says.
constexpr uint8_t kCardsModel = 1;    // cards drawn from it (vcard_fuzz's model), else the file's bytes
constexpr uint8_t kCardAddress = 6;   // --address: 0 none, 2 work, 4 home
constexpr uint8_t kCardCp1252 = 8;    // --encoding cp1252 (a file as it comes)
constexpr uint8_t kCardsCrlf = 128;   // the cards' lines end in CR LF (drawn cards)

}  // namespace morv
