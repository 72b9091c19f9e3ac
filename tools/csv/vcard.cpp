/*
 * Turns the bytes of a vCard file into table rows, one per outermost card. ReadVcards removes the
 * byte order mark or converts UTF-16, cuts the text into physical lines and feeds them to a Reader
 * after its header row. Line() joins continued lines, Flush() sorts each joined line into the
 * state of the open card, and EndCard() writes the row. Finish() has to come last, because the
 * final line is still held back until then. The first failure is kept in table_, and later lines
 * are then ignored.
 */
#include "tools/csv/vcard.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/text/cp437.h"
#include "tools/csv/columns.h"
#include "tools/csv/office_sheet.h"
#include "tools/csv/sheet_encoding.h"

namespace morv {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool SameWord(std::string_view a, std::string_view b) { return LowerCase(a) == LowerCase(b); }

// The first `separator` of a text outside double quotes.
std::size_t FindUnquoted(std::string_view text, char separator, std::size_t from = 0) {
  // The scan assumes that `from` lies outside quotes; SplitUnquoted keeps to this by restarting
  // just after an unquoted separator.
  bool quoted = false;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    else if (text[i] == separator && !quoted) return i;
  }
  return std::string_view::npos;
}

// Gives at least one part, an empty one for an empty text, so ParseProperty may take head[0]
// unchecked. Empty parts in the middle are kept: "a;;b" gives three.
std::vector<std::string_view> SplitUnquoted(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t at = FindUnquoted(text, separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// The size test keeps a lone quote from counting as both the opening and the closing one.
std::string_view Unquoted(std::string_view v) {
  return v.size() >= 2 && v.front() == '"' && v.back() == '"' ? v.substr(1, v.size() - 2) : v;
}

// One content line: NAME;PARAM=VALUE;...:VALUE, its group ("item1.") left out.
struct Property {
  // Both are views into the parsed line, which must outlive the Property.
  std::string_view name, value;
  std::vector<std::string> types;  // TYPE's values and 2.1's bare words, lower case
  bool quoted_printable = false;
  std::string charset;
  int preference = 101;  // 1 most preferred (4.0's PREF=1, or TYPE=pref); 101 none
};

// The property of a line; false for a line that is none (no colon).
bool ParseProperty(std::string_view line, Property& p) {
  // A colon inside a quoted parameter value does not end the head.
  const std::size_t colon = FindUnquoted(line, ':');
  if (colon == std::string_view::npos) return false;
  const std::vector<std::string_view> head = SplitUnquoted(line.substr(0, colon), ';');
  // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept;
  // "item1.ADR" gives "ADR".
  p.name = head[0].substr(head[0].rfind('.') + 1);
  p.value = line.substr(colon + 1);
  for (std::size_t i = 1; i < head.size(); ++i) {
    const std::size_t eq = head[i].find('=');
    // A parameter without "=" is taken as a type, so 2.1's bare HOME reads like TYPE=HOME. A bare
    // QUOTED-PRINTABLE is caught below as an encoding instead.
    const std::string key = eq == std::string_view::npos ? "type" : LowerCase(head[i].substr(0, eq));
    const std::string_view values = eq == std::string_view::npos ? head[i] : head[i].substr(eq + 1);
    for (std::string_view v : SplitUnquoted(values, ',')) {
      const std::string word = LowerCase(Unquoted(v));
      if (key == "encoding" || (key == "type" && word == "quoted-printable")) {
        p.quoted_printable = p.quoted_printable || word == "quoted-printable";
      } else if (key == "charset") {
        p.charset = std::string(Unquoted(v));
      } else if (key == "pref") {
        int n = 0;
        // Characters other than digits are skipped, and digits stop counting once n reaches 1000,
        // so n stays below 10000 and cannot overflow. "25" runs 0, 2, 25; a result of 0 is
        // ignored.
        for (char c : word) n = c >= '0' && c <= '9' && n < 1000 ? n * 10 + (c - '0') : n;
        if (n > 0) p.preference = std::min(p.preference, n);
      } else if (key == "type") {
        if (word == "pref") p.preference = 1;
        p.types.push_back(word);
      }
    }
  }
  return true;
}

int FromHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Setting this bit turns an ASCII capital into its small letter, so "=3D" and "=3d" decode
  // alike.
  c = static_cast<char>(c | 0x20);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string QuotedPrintable(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must be there and be hexadecimal, else the "=" is copied as it stands. "=3D"
    // gives 3 * 16 + 13 = 61, the "=" sign itself.
    const int high = i + 2 < text.size() && text[i] == '=' ? FromHex(text[i + 1]) : -1;
    const int low = high >= 0 ? FromHex(text[i + 2]) : -1;
    if (low >= 0) {
      bytes += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

// An address as its line holds it: only the one chosen is decoded, so that
// one the label does not take cannot refuse the card.
struct Address {
  std::string line;
  int number;  // its line in the file
};

// The file's lines made into properties and the properties into rows.
class Reader {
 public:
  // The encoding is held by reference, so the caller's string must outlive the reader.
  Reader(AddressChoice choice, const std::string& encoding, bool unicode)
      : choice_(choice), encoding_(encoding), unicode_(unicode) {}

  void Line(std::string_view physical, int number) {
    if (table_.failed()) return;
    // Tested before folding: after a soft break the next line is taken whole, with any space it
    // begins with.
    if (!logical_.empty() && logical_.ends_with('=') && SoftBreak()) {
      logical_.pop_back();  // quoted-printable's soft line break: the next line goes on
      logical_ += physical;
      return;
    }
    if (!logical_.empty() && (physical.starts_with(' ') || physical.starts_with('\t'))) {
      // Folded: 2.1 folds before a space, which stays; 3.0 and 4.0 anywhere,
      // the space being the fold's.
      logical_ += version21_ ? physical : physical.substr(1);
      return;
    }
    // A line that continues nothing proves the held one complete. Flushing before the new line is
    // stored also means a VERSION line has set version21_ before later lines are unfolded.
    Flush();
    logical_.assign(physical);
    line_ = number;
  }

  // Uses the reader up. The flush handles the last line, often the END:VCARD that closes the last
  // card, so the depth can be judged only after it.
  TableRead Finish() && {
    Flush();
    if (depth_ > 0 && !table_.failed()) Fail("no END:VCARD after the card that begins on line " + std::to_string(card_line_));
    if (!table_.failed() && cards_ == 0) table_.Fail("no card (BEGIN:VCARD ... END:VCARD)");
    return std::move(table_).Finish();
  }

  void Header() {
    table_.StartRow(1);
    for (std::string_view column : kVcardColumns) table_.Cells(column);
    table_.EndRow();
  }

 private:
  // A trailing "=" alone proves nothing, as base64 data may end in one too; the property must also
  // say that it is quoted-printable.
  bool SoftBreak() const {
    Property p;
    return ParseProperty(logical_, p) && p.quoted_printable;
  }

  void Fail(const std::string& why) { table_.Fail("line " + std::to_string(line_) + ": " + why); }

  // Takes the joined line once nothing more can continue it. BEGIN and END are counted at every
  // depth, so an inner card's END does not close the outer one: BEGIN, BEGIN, END, END moves
  // depth_ through 1, 2, 1, 0 and writes one row.
  void Flush() {
    if (logical_.empty() || table_.failed()) {
      logical_.clear();
      return;
    }
    const std::string line = std::move(logical_);
    // A moved-from string has no specified content, and Line() relies on an empty logical_ to mean
    // that no line is held.
    logical_.clear();
    Property p;
    const bool property = ParseProperty(line, p);
    if (property && SameWord(p.name, "BEGIN") && SameWord(p.value, "VCARD")) {
      if (depth_++ == 0) StartCard();
      return;
    }
    if (depth_ == 0) {
      if (line.find_first_not_of(" \t") != std::string::npos)
        Fail("text outside a card (BEGIN:VCARD ... END:VCARD)");
      return;
    }
    if (property && SameWord(p.name, "END") && SameWord(p.value, "VCARD")) {
      if (--depth_ == 0) EndCard();
      return;
    }
    // An agent's card inside this one is not its row.
    if (!property || depth_ > 1) return;
    if (SameWord(p.name, "VERSION")) version21_ = p.value == "2.1";
    else if (SameWord(p.name, "FN") && !full_name_) full_name_ = Text(p, p.value);
    else if (SameWord(p.name, "N") && name_.empty()) name_ = Parts(p, 5, true);
    else if (SameWord(p.name, "ORG") && organization_.empty()) organization_ = Parts(p, 0, false);
    else if (SameWord(p.name, "ADR") && addresses_.size() < 100) addresses_.push_back({line, line_});
  }

  // Clears what the card before left behind; otherwise a card without ORG or ADR would show its
  // predecessor's.
  void StartCard() {
    ++cards_;
    card_line_ = line_;
    version21_ = false;
    full_name_.reset();
    name_.clear();
    organization_.clear();
    addresses_.clear();
  }

  // The address --address asks for, else the preferred, else the first.
  const Address* Chosen() const {
    // Pass 0 looks only at addresses of the wanted type, and pass 1, run when that finds none, at
    // all of them. The strict comparison lets the earlier address win a tie: preferences 101, 2, 2
    // choose the second.
    const std::string_view wanted = choice_ == AddressChoice::kWork ? "work" : choice_ == AddressChoice::kHome ? "home" : "";
    const Address* best = nullptr;
    int best_preference = 0;
    for (int pass = wanted.empty() ? 1 : 0; pass < 2 && !best; ++pass)
      for (const Address& a : addresses_) {
        Property p;
        ParseProperty(a.line, p);
        if ((pass == 1 || std::find(p.types.begin(), p.types.end(), wanted) != p.types.end()) &&
            (!best || p.preference < best_preference)) {
          best = &a;
          best_preference = p.preference;
        }
      }
    return best;
  }

  void EndCard() {
    std::vector<std::string> n = name_;
    // N may have held fewer parts, or been absent; five entries make the indexes below valid. They
    // stand in N's order: family, given, middle, prefix, suffix.
    n.resize(5);
    std::string full = full_name_.value_or("");
    // Tests for a missing FN, not an empty one: an FN without text leaves the cell empty.
    // "N:C;A;B" without FN gives "A B C".
    if (!full_name_) {
      // 2.1 may have no FN: the name's parts in the order they are said.
      for (const std::string& part : {n[3], n[1], n[2], n[0], n[4]})
        if (!part.empty()) full += (full.empty() ? "" : " ") + part;
    }
    std::string department;
    // The first ORG part is the organisation and the rest its units, so "ORG:A;B;;C" gives the
    // department "B, C".
    for (std::size_t i = 1; i < organization_.size(); ++i)
      if (!organization_[i].empty()) department += (department.empty() ? "" : ", ") + organization_[i];
    std::vector<std::string> address;
    if (const Address* a = Chosen()) {
      Property p;
      ParseProperty(a->line, p);
      // The address is decoded only now, at the card's end, so a failure has to name the address's
      // line and not that of END:VCARD.
      line_ = a->number;
      address = Parts(p, 7, false);
    }
    // Pads to seven cells, also for a card without an address. With the six name cells and two for
    // the organisation this fills the 15 of kVcardColumns, whose order the calls below must
    // follow.
    address.resize(7);
    table_.StartRow(cards_ + 1);
    for (const std::string* cell : {&full, &n[3], &n[1], &n[2], &n[0], &n[4]}) table_.Cells(*cell);
    table_.Cells(organization_.empty() ? "" : organization_[0]);
    table_.Cells(department);
    for (const std::string& part : address) table_.Cells(part);
    table_.EndRow();
  }

  // A value's text: quoted-printable decoded, in UTF-8, its escapes read.
  // `list`: commas part a list of words (N's parts), joined by spaces.
  std::string Text(const Property& p, std::string_view raw, bool list = false) {
    std::string bytes = p.quoted_printable ? QuotedPrintable(raw) : std::string(raw);
    // What a UTF-16 file held is UTF-8 now; a CHARSET names its encoded bytes only.
    const std::string charset = unicode_ && !p.quoted_printable ? "" : !p.charset.empty() ? p.charset : encoding_;
    // No character set named means UTF-8, which is checked here.
    if (charset.empty()) {
      if (!DecodeUtf8(bytes)) {
        Fail("not UTF-8 text; give --encoding cp1252, or the character set the file is in");
        return {};
      }
    } else {
      const SheetText text = DecodeSheet(bytes, charset);
      if (text.unknown_charset) {
        Fail("CHARSET=" + Printable(charset) + ": iconv knows no such character set");
        return {};
      }
      if (text.bad_byte != std::string::npos) {
        Fail("not " + Printable(charset) + " text");
        return {};
      }
      bytes = text.utf8;
    }
    // Escapes are read after the conversion: in UTF-8 no byte of a longer character can look like
    // a backslash or a comma.
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c == '\\' && i + 1 < bytes.size()) {
        const char next = bytes[++i];
        if (next == 'n' || next == 'N') out += '\n';
        else if (next == ',' || next == ';' || next == '\\' || next == ':') out += next;
        else out += {c, next};
      } else if (c == ',' && list) {
        out += ' ';
      } else if (c == '\r') {
        // A carriage return before a line feed is dropped and a lone one becomes a line feed, so
        // "=0D=0A" gives one line break.
        if (i + 1 == bytes.size() || bytes[i + 1] != '\n') out += '\n';
      } else {
        out += c;
      }
    }
    return out;
  }

  // A structured value's parts, split at the semicolons no backslash escapes.
  std::vector<std::string> Parts(const Property& p, std::size_t count, bool lists) {
    // Splits the raw value and decodes each part afterwards, so a semicolon written as "=3B" stays
    // inside its part. A count of 0 sets no limit; with a count of 2, "a;b;c" gives "a" and "b;c".
    std::vector<std::string> parts;
    std::string_view v = p.value;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= v.size(); ++i) {
      if (i < v.size() && v[i] == '\\') {
        // Steps over the escaped character; the backslash stays in the part for Text() to read.
        ++i;
      } else if (i == v.size() || v[i] == ';') {
        // Parts past those the property has are kept in the last one (a 2.1
        // card's street with a semicolon the writer did not escape).
        if (count == 0 || parts.size() + 1 < count || i == v.size()) {
          parts.push_back(Text(p, v.substr(start, i - start), lists));
          start = i + 1;
        }
      }
    }
    return parts;
  }

  AddressChoice choice_;
  const std::string& encoding_;
  bool unicode_;  // the file was UTF-16, and is UTF-8 now
  SheetTable table_;
  // The content line being joined, held until the next line shows that it is complete.
  std::string logical_;
  // line_ is where the held line begins, for messages; depth_ counts the cards now open, inner
  // ones included.
  int line_ = 0, card_line_ = 0, depth_ = 0, cards_ = 0;
  bool version21_ = false;
  std::optional<std::string> full_name_;
  std::vector<std::string> name_, organization_;
  std::vector<Address> addresses_;
};

}  // namespace

bool BeginsVcard(std::string_view bytes) {
  std::string text;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    // The first 256 bytes are enough to judge by, which spares converting a whole file that is no
    // vCard.
    text = DecodeSheet(bytes.substr(0, 256), "").utf8;
  } else {
    text = bytes.substr(0, 256);
    if (std::string_view(text).starts_with(kUtf8Mark)) text.erase(0, kUtf8Mark.size());
  }
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  return start != std::string::npos && SameWord(std::string_view(text).substr(start, 11), "BEGIN:VCARD");
}

TableRead ReadVcards(std::string_view bytes, AddressChoice address, const std::string& encoding) {
  std::string decoded;
  const bool unicode = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  if (unicode) {
    const SheetText text = DecodeSheet(bytes, "");
    if (text.bad_byte != std::string::npos) {
      TableRead refused;
      refused.refusal = "not UTF-16 text from byte " + std::to_string(text.bad_byte) + " on";
      return refused;
    }
    // The views passed on below point into `decoded`, which is why it is declared outside this
    // block.
    decoded = text.utf8;
    bytes = decoded;
  } else if (bytes.starts_with(kUtf8Mark)) {
    bytes.remove_prefix(kUtf8Mark.size());
  }
  Reader reader(address, encoding, unicode);
  reader.Header();
  int number = 0;
  // A line break at the very end starts no further line, and a last line without one is still
  // read.
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    reader.Line(line, ++number);
    start = end + 1;
  }
  return std::move(reader).Finish();
}

}  // namespace morv
