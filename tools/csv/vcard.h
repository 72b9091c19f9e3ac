// vCard files (.vcf: versions 2.1, 3.0 and 4.0, as phones, Thunderbird,
// Apple and Google Contacts export them) read as a table of one row per
// card under the header kVcardColumns: the name (FN, and N's parts), the
// organisation (ORG) and one address (ADR). Lines folded onto the next are
// joined, \, \; \n and \\ read as what they stand for; version 2.1's
// QUOTED-PRINTABLE values are decoded and their CHARSET followed. A value of
// several lines (a street of two) is one cell of those lines.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "tools/csv/sheet_table.h"

namespace morv {

constexpr std::array<std::string_view, 15> kVcardColumns = {
    "Full Name", "Prefix", "Given Name", "Middle Name", "Family Name", "Suffix", "Organization", "Department",
    "PO Box", "Extended Address", "Street", "City", "Region", "Postal Code", "Country"};

// Which of a card's addresses is read: that of the type asked for (--address
// work|home), else the one the card prefers, else its first.
enum class AddressChoice { kPreferred, kWork, kHome };

// Whether a text (after a byte order mark and blank lines) begins a vCard.
bool BeginsVcard(std::string_view bytes);

// `encoding`: the character set of 8-bit text that names none (a 2.1 card
// without CHARSET); empty for UTF-8.
TableRead ReadVcards(std::string_view bytes, AddressChoice address, const std::string& encoding);

}  // namespace morv
