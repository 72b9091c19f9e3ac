/*
 * Reads a PDF held in memory and hands out its objects by number. A Lexer cuts the bytes into
 * tokens, and ParseValue builds a PdfValue tree from them by recursion; object bodies, the trailer
 * and content streams all go through this pair. PdfDocument::Read goes from the last startxref to
 * the table, the trailer and each object, and cuts out stream data last. Objects are kept as views
 * into pdf_ and parsed afresh on each Value or StreamData call, so the lookups need a Read that
 * returned true.
 */
#include "common/render/pdf_objects.h"

#include <zlib.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace morv {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
// strchr also finds the terminating zero of its list, so a '\0' has to be ruled out separately.
bool IsDelimiter(char c) { return std::strchr("()<>[]{}/%", c) != nullptr && c != '\0'; }

struct Token {
  enum Kind { kEnd, kNumber, kName, kString, kOpen, kClose, kKeyword, kBad };
  Kind kind = kEnd;
  std::string_view text;  // as it stands in the bytes
  std::string value;      // a string's bytes, a name without its slash
  std::size_t begin = 0, end = 0;
};

class Lexer {
 public:
  explicit Lexer(std::string_view text, std::size_t at = 0) : t_(text), at_(at) {}
  std::size_t at() const { return at_; }
  void Seek(std::size_t at) { at_ = at; }

  // The first character decides the kind. At the end of the text this returns kEnd however often
  // it is called, which ForEachReference relies on when it reads ahead.
  Token Next() {
    SkipSpace();
    Token token;
    token.begin = at_;
    if (at_ >= t_.size()) return Finish(token, Token::kEnd);
    const char c = t_[at_];
    if (c == '/') {
      ++at_;
      while (at_ < t_.size() && !IsSpace(t_[at_]) && !IsDelimiter(t_[at_])) ++at_;
      token.value = std::string(t_.substr(token.begin + 1, at_ - token.begin - 1));
      return Finish(token, Token::kName);
    }
    if (c == '(') return LiteralString(token);
    // The double marks are tried before the single ones, or "<<" would be taken for the start of a
    // hex string.
    if (c == '<' && Peek(1) == '<') return Advance(token, 2, Token::kOpen);
    if (c == '>' && Peek(1) == '>') return Advance(token, 2, Token::kClose);
    if (c == '<') return HexString(token);
    if (c == '[' || c == '{') return Advance(token, 1, Token::kOpen);
    if (c == ']' || c == '}') return Advance(token, 1, Token::kClose);
    if (c == ')' || c == '>') return Advance(token, 1, Token::kBad);
    while (at_ < t_.size() && !IsSpace(t_[at_]) && !IsDelimiter(t_[at_])) ++at_;
    // Here the first character was neither white space nor a delimiter, so the word is never empty
    // and the lexer always moves on.
    const std::string_view word = t_.substr(token.begin, at_ - token.begin);
    // Only the characters are looked at, not their order; where an integer is needed, WholeNumber
    // checks the text strictly.
    const bool number = word.find_first_not_of("+-.0123456789") == std::string_view::npos;
    return Finish(token, number ? Token::kNumber : Token::kKeyword);
  }

 private:
  // Past the end this gives '\0', which equals none of the characters it is compared with.
  char Peek(std::size_t ahead) const { return at_ + ahead < t_.size() ? t_[at_ + ahead] : '\0'; }
  void SkipSpace() {
    while (at_ < t_.size()) {
      if (IsSpace(t_[at_])) {
        ++at_;
      } else if (t_[at_] == '%') {
        while (at_ < t_.size() && t_[at_] != '\n' && t_[at_] != '\r') ++at_;
      } else {
        break;
      }
    }
  }
  Token& Finish(Token& token, Token::Kind kind) {
    token.kind = kind;
    token.end = at_;
    token.text = t_.substr(token.begin, at_ - token.begin);
    return token;
  }
  Token& Advance(Token& token, std::size_t n, Token::Kind kind) {
    at_ += n;
    return Finish(token, kind);
  }
  Token& LiteralString(Token& token) {
    // Counts the unescaped parentheses open inside the string. In "(a(b)c)" the first ")" finds
    // depth 1 and is kept, the second finds 0 and ends the string, giving a(b)c.
    int depth = 0;
    for (++at_; at_ < t_.size(); ++at_) {
      char c = t_[at_];
      if (c == '\\' && at_ + 1 < t_.size()) {
        c = t_[++at_];
        if (c >= '0' && c <= '7') {
          int v = 0;
          // Takes up to three octal digits: \101 gives 65, the letter A. The loop stops one past
          // the last digit, so at_ steps back once for the outer loop's own increment.
          for (int n = 0; n < 3 && at_ < t_.size() && t_[at_] >= '0' && t_[at_] <= '7'; ++n) v = v * 8 + (t_[at_++] - '0');
          --at_;
          token.value += static_cast<char>(v & 0xFF);
        } else if (c == '\r' || c == '\n') {
          if (c == '\r' && Peek(1) == '\n') ++at_;  // a line continued
        } else {
          const char* from = "nrtbf";
          const char* to = "\n\r\t\b\f";
          // An escaped character outside the list stands for itself; this is how \( and \) get
          // into the value without touching depth.
          const char* known = std::strchr(from, c);
          token.value += known ? to[known - from] : c;
        }
      } else if (c == '(') {
        ++depth;
        token.value += c;
      } else if (c == ')') {
        if (depth-- == 0) {
          ++at_;
          return Finish(token, Token::kString);
        }
        token.value += c;
      } else {
        token.value += c;
      }
    }
    // The text ran out before the closing parenthesis; ParseValue rejects a kBad token.
    return Finish(token, Token::kBad);
  }
  Token& HexString(Token& token) {
    // The first digit of a pair waits here until the second comes; -1 means none is waiting.
    int high = -1;
    for (++at_; at_ < t_.size(); ++at_) {
      const char c = t_[at_];
      if (c == '>') {
        // An odd last digit is the high half of its byte: <414> gives 0x41 and 0x40.
        if (high >= 0) token.value += static_cast<char>(high << 4);
        ++at_;
        return Finish(token, Token::kString);
      }
      if (IsSpace(c)) continue;
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) break;
      if (high < 0) {
        high = digit;
      } else {
        token.value += static_cast<char>(high << 4 | digit);
        high = -1;
      }
    }
    return Finish(token, Token::kBad);
  }

  std::string_view t_;
  std::size_t at_;
};

// The whole text must be one integer that fits an int, so "12a", "1.5", an empty text and an
// overflow all fail. Leading zeros are fine, as in a table's offsets. n may have been changed even
// when this returns false.
bool WholeNumber(std::string_view text, int& n) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() && n >= 0;
}

// Nested no deeper than this: our library's objects are shallow.
constexpr int kDeepest = 32;

bool ParseValue(Lexer& lex, const Token& first, PdfValue& value, int depth);

// After a number: " G R" makes it a reference.
bool MaybeReference(Lexer& lex, const Token& first, PdfValue& value) {
  // Up to two tokens are read ahead, and the lexer goes back here when they don't complete a
  // reference. In "[1 2 3]" the 1 looks at 2 and 3, finds no R, and 2 is then read again as an
  // item of its own.
  const std::size_t back = lex.at();
  const Token generation = lex.Next();
  int number = 0, gen = 0;
  if (generation.kind == Token::kNumber && WholeNumber(first.text, number) && WholeNumber(generation.text, gen)) {
    const Token r = lex.Next();
    if (r.kind == Token::kKeyword && r.text == "R") {
      value.kind = PdfValue::kReference;
      // Only the object number is kept; the generation has to be a whole number but is then
      // dropped.
      value.reference = number;
      return true;
    }
  }
  lex.Seek(back);
  return false;
}

// `first` has already been taken from the lexer; the rest of the value is read here, leaving the
// lexer just after its last token. Read depends on that to find where a body ends. On false,
// `value` may be partly filled.
bool ParseValue(Lexer& lex, const Token& first, PdfValue& value, int depth) {
  value = PdfValue{};
  // Bounds the recursion on nested input. The outermost value has depth 0, so 33 levels pass and
  // the next one fails.
  if (depth > kDeepest) return false;
  switch (first.kind) {
    case Token::kNumber:
      if (MaybeReference(lex, first, value)) return true;
      value.kind = PdfValue::kNumber;
      value.text = std::string(first.text);
      return true;
    case Token::kName:
      value.kind = PdfValue::kName;
      value.text = first.value;
      return true;
    case Token::kString:
      value.kind = PdfValue::kString;
      value.text = first.value;
      return true;
    case Token::kKeyword:
      // true and false stay keywords, told apart by their text.
      value.kind = first.text == "null" ? PdfValue::kNull : PdfValue::kKeyword;
      value.text = std::string(first.text);
      return true;
    case Token::kOpen: {
      const bool dictionary = first.text == "<<";
      if (first.text == "{") return false;
      value.kind = dictionary ? PdfValue::kDictionary : PdfValue::kArray;
      for (;;) {
        const Token next = lex.Next();
        // The closing mark must match the opening one, and a dictionary must not end on a key
        // without its value: "<< /A >>" has one item and fails.
        if (next.kind == Token::kClose) return next.text == (dictionary ? ">>" : "]") &&
                                                (!dictionary || value.items.size() % 2 == 0);
        // An even count means a key is due. In "<< /A 1 2 >>" the 2 comes where a name must stand,
        // so the dictionary is refused.
        if (dictionary && value.items.size() % 2 == 0 && next.kind != Token::kName) return false;
        PdfValue item;
        // Text that ends inside an array or dictionary fails here, since kEnd starts no value;
        // that is what ends the loop.
        if (!ParseValue(lex, next, item, depth + 1)) return false;
        value.items.push_back(std::move(item));
      }
    }
    default: return false;
  }
}

// For each reference in `text`: where its number stands.
template <typename F>
void ForEachReference(std::string_view text, F f) {
  Lexer lex(text);
  Token a = lex.Next(), b = lex.Next();
  // Three neighbouring tokens are looked at, moving on by one each time. A string is a single
  // token, so "(3 0 R)" is not taken for a reference. The positions passed to `f` ascend, as
  // Renumbered needs.
  for (Token c = lex.Next(); a.kind != Token::kEnd; a = b, b = c, c = lex.Next()) {
    int number = 0, generation = 0;
    if (a.kind == Token::kNumber && b.kind == Token::kNumber && c.kind == Token::kKeyword && c.text == "R" &&
        WholeNumber(a.text, number) && WholeNumber(b.text, generation))
      f(number, a.begin, a.end);
  }
}

bool Inflate(std::string_view data, std::string& out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  // zlib's next_in isn't const by default, but inflate only reads from it.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  char buffer[16384];
  int status = Z_OK;
  out.clear();
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    // Only the part of the buffer filled in this round is appended; data that inflates to more
    // than 16384 bytes takes several rounds.
    out.append(buffer, sizeof buffer - z.avail_out);
    if (status == Z_BUF_ERROR && z.avail_in == 0) break;
  }
  inflateEnd(&z);
  // Data that is cut short or damaged never reaches Z_STREAM_END and gives false, though `out` may
  // then hold what came before.
  return status == Z_STREAM_END;
}

}  // namespace

// Keys stand at even places, each followed by its value. With a key given twice the first one
// counts. The pointer leads into `items`, so it lasts only as long as this value is left
// unchanged.
const PdfValue* PdfValue::Find(std::string_view key) const {
  if (kind != kDictionary) return nullptr;
  for (std::size_t i = 0; i + 1 < items.size(); i += 2)
    if (items[i].text == key) return &items[i + 1];
  return nullptr;
}

double PdfValue::Number() const { return kind == kNumber ? std::strtod(text.c_str(), nullptr) : 0; }

// The text must hold exactly one value: "1 2" fails, while white space or a comment after the
// value is allowed.
bool ParsePdfValue(std::string_view text, PdfValue& value) {
  Lexer lex(text);
  return ParseValue(lex, lex.Next(), value, 0) && lex.Next().kind == Token::kEnd;
}

std::vector<int> ReferencesIn(std::string_view text) {
  std::vector<int> refs;
  ForEachReference(text, [&](int number, std::size_t, std::size_t) { refs.push_back(number); });
  return refs;
}

// Copies the text between the numbers as it is. With 3 to 12 and 4 to 7, "[3 0 R 4 0 R]" becomes
// "[12 0 R 7 0 R]". A number without an entry stays as it was in `out`, the rest is still
// replaced, and the result is false.
bool Renumbered(std::string_view text, const std::map<int, int>& numbers, std::string& out) {
  out.clear();
  std::size_t copied = 0;
  bool ok = true;
  ForEachReference(text, [&](int number, std::size_t begin, std::size_t end) {
    auto to = numbers.find(number);
    if (to == numbers.end()) {
      ok = false;
      return;
    }
    out.append(text.substr(copied, begin - copied)).append(std::to_string(to->second));
    copied = end;
  });
  out.append(text.substr(copied));
  return ok;
}

bool PdfDocument::Read(std::string pdf) {
  pdf_ = std::move(pdf);
  objects_.clear();
  // The views in objects_ point into pdf_, so the bytes are moved there first and the old views
  // cleared.
  const std::string_view text(pdf_);
  const std::size_t mark = text.rfind("startxref");
  if (mark == std::string_view::npos) return false;
  // Nine is the length of "startxref".
  Lexer lex(text, mark + 9);
  int xref = 0;
  Token t = lex.Next();
  if (t.kind != Token::kNumber || !WholeNumber(t.text, xref) || static_cast<std::size_t>(xref) >= text.size())
    return false;
  lex.Seek(static_cast<std::size_t>(xref));
  // Only a table in plain text is read; a cross-reference stream begins with an object number and
  // fails here.
  if (t = lex.Next(); t.text != "xref") return false;
  std::map<int, std::size_t> offsets;
  // Each subsection starts with its first number and its count: "4 2" is followed by the entries
  // of objects 4 and 5. The first token that is no number ends the table and must be "trailer".
  for (t = lex.Next(); t.kind == Token::kNumber; t = lex.Next()) {
    int first = 0, count = 0;
    const Token n = lex.Next();
    if (!WholeNumber(t.text, first) || !WholeNumber(n.text, count)) return false;
    for (int k = 0; k < count; ++k) {
      const Token offset = lex.Next(), generation = lex.Next(), kind = lex.Next();
      int at = 0;
      // A count larger than the entries present fails here, at the first token that isn't a whole
      // number.
      if (!WholeNumber(offset.text, at) || generation.kind != Token::kNumber) return false;
      if (kind.text == "n") offsets[first + k] = static_cast<std::size_t>(at);
      else if (kind.text != "f") return false;
    }
  }
  PdfValue trailer;
  if (t.text != "trailer" || !ParseValue(lex, lex.Next(), trailer, 0)) return false;
  const PdfValue* root = trailer.Find("Root");
  if (!root || root->kind != PdfValue::kReference) return false;
  root_ = root->reference;

  // Each object's value; a stream's data once every length can be resolved.
  std::map<int, std::size_t> stream_starts;
  for (const auto& [number, offset] : offsets) {
    if (offset >= text.size()) return false;
    Lexer at(text, offset);
    const Token n = at.Next(), g = at.Next(), obj = at.Next();
    int found = -1;
    // The object must repeat the number its entry has, so an offset that leads to another object
    // is noticed.
    if (!WholeNumber(n.text, found) || found != number || g.kind != Token::kNumber || obj.text != "obj") return false;
    PdfValue value;
    const Token first = at.Next();
    if (!ParseValue(at, first, value, 0)) return false;
    Object& o = objects_[number];
    // The body runs from the value's first token to its last, without the white space around it.
    o.body = text.substr(first.begin, at.at() - first.begin);
    const Token after = at.Next();
    if (after.text == "stream") {
      std::size_t data = after.end;
      // The data begins after the line end that follows "stream", be it CR LF, LF or CR alone.
      if (data < text.size() && text[data] == '\r') ++data;
      if (data < text.size() && text[data] == '\n') ++data;
      o.is_stream = true;
      stream_starts[number] = data;
    } else if (after.text != "endobj") {
      return false;
    }
  }
  // This needs a second pass because a length may be an object with a higher number: object 5 with
  // "/Length 6 0 R" can be measured only once object 6 is in objects_.
  for (const auto& [number, data] : stream_starts) {
    PdfValue dictionary, length;
    if (!Value(number, dictionary) || !dictionary.Find("Length") || !Resolve(*dictionary.Find("Length"), length))
      return false;
    int size = 0;
    if (!WholeNumber(length.text, size) || data + static_cast<std::size_t>(size) > text.size()) return false;
    objects_[number].stream = text.substr(data, static_cast<std::size_t>(size));
    Lexer end(text, data + static_cast<std::size_t>(size));
    // Finding "endstream" right after the counted bytes confirms the length.
    if (end.Next().text != "endstream") return false;
  }
  return objects_.count(root_) == 1;
}

const PdfDocument::Object* PdfDocument::Find(int number) const {
  auto at = objects_.find(number);
  return at == objects_.end() ? nullptr : &at->second;
}

bool PdfDocument::Value(int number, PdfValue& value) const {
  const Object* o = Find(number);
  return o && ParsePdfValue(o->body, value);
}

// Follows one step only: if the object found is itself a reference, `resolved` is that reference.
bool PdfDocument::Resolve(const PdfValue& value, PdfValue& resolved) const {
  if (value.kind != PdfValue::kReference) {
    resolved = value;
    return true;
  }
  return Value(value.reference, resolved);
}

bool PdfDocument::StreamData(int number, std::string& data) const {
  const Object* o = Find(number);
  PdfValue dictionary;
  if (!o || !o->is_stream || !ParsePdfValue(o->body, dictionary)) return false;
  const PdfValue* filter = dictionary.Find("Filter");
  // An array of one filter means the same as the filter's name alone; a longer one fails below.
  if (filter && filter->kind == PdfValue::kArray && filter->items.size() == 1) filter = &filter->items[0];
  if (!filter) {
    data = std::string(o->stream);
    return true;
  }
  return filter->kind == PdfValue::kName && filter->text == "FlateDecode" && Inflate(o->stream, data);
}

// Operands gather in `pending` until an operator takes them: "1 0 0 1 5 6 cm" gives one operation
// with six operands. `operations` is added to, not cleared, and keeps what was read before a
// failure.
bool ParseContent(std::string_view content, std::vector<PdfOperation>& operations) {
  Lexer lex(content);
  PdfOperation pending;
  for (Token t = lex.Next(); t.kind != Token::kEnd; t = lex.Next()) {
    if (t.kind == Token::kKeyword && t.text != "true" && t.text != "false" && t.text != "null") {
      pending.op = std::string(t.text);
      // An inline image's data is no tokens; our library's contents have none.
      if (pending.op == "BI") return false;
      operations.push_back(std::move(pending));
      pending = PdfOperation{};
      continue;
    }
    PdfValue operand;
    if (!ParseValue(lex, t, operand, 0)) return false;
    pending.operands.push_back(std::move(operand));
  }
  // Operands left over at the end belong to no operator, so the content counts as broken.
  return pending.operands.empty();
}

}  // namespace morv
