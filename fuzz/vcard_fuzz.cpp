// morvcsv's vCard reader on files from outside. Byte 0 (input_layout.h):
// --address, --encoding cp1252, and what the rest is: cards drawn from it
// (versions 2.1, 3.0, 4.0, names, organisations, addresses of each type
// and preference, text with what must be escaped or encoded), written here
// as their writers write them (escapes, folds, quoted-printable with soft
// breaks, CR LF or LF), which must read back as the cards hold, the address
// chosen as the model chooses; or a file as it comes. Whatever is read must
// be the rows an import of a CSV of the same cells takes, or refused in one
// line of text (table_check.h); never a crash, a hang or memory without
// bound.
#include <algorithm>
#include <array>

#include "fuzz/harness.h"
#include "fuzz/input_layout.h"
#include "fuzz/table_check.h"
#include "tools/csv/vcard.h"

namespace morv {
namespace {

constexpr std::string_view kLetters = "ab Z,;\\\n:=\xC3\xA9";

struct Address {
  int type = 0;  // 0 none, 1 work, 2 home
  int preference = 0;  // 0 none; 1 to 3
  std::array<std::string, 7> parts;
};

struct Card {
  int version = 0;  // 2.1, 3.0, 4.0
  bool has_full_name = false, has_name = false, has_organization = false;
  std::string full_name;
  std::array<std::string, 5> name;  // family, given, middle, prefix, suffix
  std::array<std::string, 3> organization;
  std::vector<Address> addresses;
  int fold_every = 0;  // 0: no folds
};

std::string DrawText(Draw& d) {
  std::string text;
  for (int n = d.Below(5); n > 0; --n) {
    const std::size_t i = static_cast<std::size_t>(d.Below(static_cast<int>(kLetters.size()) - 1));
    text += kLetters[i] == '\xC3' ? std::string("\xC3\xA9") : std::string(1, kLetters[i]);
  }
  return text;
}

Card DrawCard(Draw& d) {
  Card c;
  const uint8_t shape = d.Next();
  c.version = shape % 3;
  c.has_full_name = shape & 4;
  c.has_name = shape & 8;
  c.has_organization = shape & 16;
  c.fold_every = shape & 32 ? 3 + d.Below(12) : 0;
  if (c.has_full_name) c.full_name = DrawText(d);
  if (c.has_name)
    for (std::string& part : c.name) part = DrawText(d);
  if (c.has_organization)
    for (std::string& part : c.organization) part = DrawText(d);
  for (int a = d.Below(4); a > 0; --a) {
    Address address;
    const uint8_t kind = d.Next();
    address.type = kind % 3;
    address.preference = kind / 3 % 4;
    for (std::string& part : address.parts) part = DrawText(d);
    c.addresses.push_back(address);
  }
  return c;
}

bool Ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A part of a value: its backslashes, commas and semicolons escaped, and a
// line break as \n; in 2.1 quoted-printable holds the line breaks.
std::string Escaped(std::string_view text, bool quoted_printable) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == ',' || c == ';') out += {'\\', c};
    else if (c == '\n' && !quoted_printable) out += "\\n";
    else out += c;
  }
  if (!quoted_printable) return out;
  std::string qp;
  for (char c : out) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\n') {
      qp += "=0D=0A";
    } else if (b >= 0x80 || c == '=') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "=%02X", b);
      qp += hex;
    } else {
      qp += c;
    }
  }
  return qp;
}

// A property's line, folded as its version folds: 2.1 before a space of
// the value, quoted-printable with soft breaks between its characters,
// 3.0 and 4.0 anywhere with a space after the break.
std::string Line(const Card& c, std::string head, const std::vector<std::string>& parts, const char* eol) {
  bool quoted_printable = false;
  if (c.version == 0)
    for (const std::string& p : parts) quoted_printable = quoted_printable || !Ascii(p) || p.find_first_of("\n=") != std::string::npos;
  if (quoted_printable) head += ";CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE";
  std::string value;
  for (std::size_t i = 0; i < parts.size(); ++i) value += (i ? ";" : "") + Escaped(parts[i], quoted_printable);
  std::string line = head + ":";
  if (c.fold_every == 0) return line + value + eol;
  int since = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    ++since;
    if (c.version != 0 && since >= c.fold_every) {
      line += std::string(eol) + " ";
      since = 0;
    } else if (c.version == 0 && !quoted_printable && value[i] == ' ' && since >= c.fold_every) {
      line += eol;  // the space stays, at the next line's start
      since = 0;
    } else if (c.version == 0 && quoted_printable && since >= c.fold_every && value[i] != '=' &&
               (i < 1 || value[i - 1] != '=') && (i < 2 || value[i - 2] != '=')) {
      line += std::string("=") + eol;
      since = 0;
    }
    line += value[i];
  }
  return line + eol;
}

std::string Written(const std::vector<Card>& cards, bool crlf) {
  const char* eol = crlf ? "\r\n" : "\n";
  std::string text;
  for (const Card& c : cards) {
    text += std::string("BEGIN:VCARD") + eol + "VERSION:" + (c.version == 0 ? "2.1" : c.version == 1 ? "3.0" : "4.0") + eol;
    if (c.has_full_name) text += Line(c, "FN", {c.full_name}, eol);
    text += std::string("TEL;TYPE=cell:+49 30 1234") + eol;
    if (c.has_name) text += Line(c, "N", {c.name.begin(), c.name.end()}, eol);
    if (c.has_organization) text += Line(c, "item1.ORG", {c.organization.begin(), c.organization.end()}, eol);
    for (const Address& a : c.addresses) {
      const char* type = a.type == 1 ? "work" : a.type == 2 ? "home" : "";
      std::string head = "ADR";
      if (c.version == 0) {
        if (*type) head += std::string(";") + (a.type == 1 ? "WORK" : "HOME");
        if (a.preference) head += ";PREF";
      } else if (c.version == 1) {
        if (*type || a.preference) head += std::string(";TYPE=") + type + (*type && a.preference ? "," : "") + (a.preference ? "pref" : "");
      } else {
        if (*type) head += std::string(";TYPE=") + type;
        if (a.preference) head += ";PREF=" + std::to_string(a.preference);
      }
      text += Line(c, head, {a.parts.begin(), a.parts.end()}, eol);
    }
    text += std::string("END:VCARD") + eol;
  }
  return text;
}

// The card's row as the reader must give it.
std::vector<std::string> Expected(const Card& c, AddressChoice choice) {
  const std::array<std::string, 5>& n = c.name;
  std::string full = c.full_name;
  if (!c.has_full_name)
    for (const std::string* part : {&n[3], &n[1], &n[2], &n[0], &n[4]})
      if (!part->empty()) full += (full.empty() ? "" : " ") + *part;
  std::string department;
  for (std::size_t i = 1; i < 3; ++i)
    if (!c.organization[i].empty()) department += (department.empty() ? "" : ", ") + c.organization[i];
  const int wanted = choice == AddressChoice::kWork ? 1 : choice == AddressChoice::kHome ? 2 : 0;
  const auto rank = [&](const Address& a) { return a.preference == 0 ? 101 : c.version == 2 ? a.preference : 1; };
  const Address* best = nullptr;
  for (int pass = wanted ? 0 : 1; pass < 2 && !best; ++pass)
    for (const Address& a : c.addresses)
      if ((pass == 1 || a.type == wanted) && (!best || rank(a) < rank(*best))) best = &a;
  std::vector<std::string> row{full, n[3], n[1], n[2], n[0], n[4], c.organization[0], department};
  for (std::size_t i = 0; i < 7; ++i) row.push_back(best ? best->parts[i] : "");
  return row;
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const AddressChoice choice = (flags & kCardAddress) == 2   ? AddressChoice::kWork
                               : (flags & kCardAddress) == 4 ? AddressChoice::kHome
                                                             : AddressChoice::kPreferred;
  const std::string encoding = flags & kCardCp1252 ? "cp1252" : "";
  if (flags & kCardsModel) {
    Draw draw(data + 1, size - 1);
    std::vector<Card> cards;
    for (int n = 1 + draw.Below(3); n > 0; --n) cards.push_back(DrawCard(draw));
    const std::string text = Written(cards, flags & kCardsCrlf);
    Expect(BeginsVcard(text));
    const TableRead read = ReadVcards(text, choice, "");
    Expect(SoundRead(read) && read.refusal.empty());
    std::vector<CsvRow> rows{{1, {kVcardColumns.begin(), kVcardColumns.end()}}};
    for (std::size_t k = 0; k < cards.size(); ++k)
      rows.push_back({static_cast<int>(k) + 2, Expected(cards[k], choice)});
    Expect(SameRows(read.table, Normalised(rows)));
    return 0;
  }
  const TableRead read = ReadVcards(Bytes(data + 1, size - 1), choice, encoding);
  Expect(SoundRead(read));
  if (read.refusal.empty()) {
    Expect(read.table.rows.front().cells == std::vector<std::string>(kVcardColumns.begin(), kVcardColumns.end()));
    for (const CsvRow& row : read.table.rows) Expect(row.cells.size() <= kVcardColumns.size());
  }
  return 0;
}
