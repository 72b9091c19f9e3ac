/*
 * Turns code page 437 into what a terminal can show, and bytes typed in a single-byte set back
 * into code page 437. The work is done once, at construction: the default constructor fills the
 * tables for UTF-8, and for another set the second constructor then replaces what that set cannot
 * keep, with nearest ASCII as the last resort. From then on the const methods only look things up.
 * glyphs_ and bytes_ record the same choice, one as a character or acsc letter and one as raw
 * bytes for Text, so they must change together.
 */
#include "common/platform/terminal_charset.h"

#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

#include <cerrno>

#include "common/text/cp437.h"
#include "common/text/key_codes.h"

namespace morv {
namespace {

// Nearest ASCII of codes 0-31 (the glyphs ☺ ☻ ♥ ...) and 128-255.
constexpr char kLowAscii[] = " oo????*#o#????*><|!?" "?-|^v><L-^v";
constexpr char kHighAscii[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--?" "?!<>"
    ":##|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "asGpSsutFOOd8fen"
    "=+><||/~o..vn2# ";
static_assert(sizeof kLowAscii == 33 && sizeof kHighAscii == 129);

// The line-drawing letters (acsc) that can stand for a frame or shade code,
// the best first; nullptr for every other code. Double lines have no
// line-drawing form of their own: the single line takes their place.
const char* LineLetters(uint8_t code) {
  switch (code) {
    case 0xB0: return "ha";  // ░ board of squares, else the checker board
    case 0xB1: case 0xB2: return "a";
    case 0xDB: return "0";
    case 0xB3: case 0xBA: return "x";
    case 0xC4: case 0xCD: return "q";
    case 0xDA: case 0xC9: case 0xD5: case 0xD6: return "l";
    case 0xBF: case 0xBB: case 0xB8: case 0xB7: return "k";
    case 0xC0: case 0xC8: case 0xD4: case 0xD3: return "m";
    case 0xD9: case 0xBC: case 0xBE: case 0xBD: return "j";
    case 0xC3: case 0xCC: case 0xC6: case 0xC7: return "t";
    case 0xB4: case 0xB9: case 0xB5: case 0xB6: return "u";
    case 0xC2: case 0xCB: case 0xD1: case 0xD2: return "w";
    case 0xC1: case 0xCA: case 0xCF: case 0xD0: return "v";
    case 0xC5: case 0xCE: case 0xD8: case 0xD7: return "n";
    default: return nullptr;
  }
}

// The line-drawing letter that is the code's own glyph; 0 for none.
char OwnLineLetter(uint8_t code) {
  // The codes left out here although LineLetters serves them (double lines, ░, ▓) only borrow
  // another code's form, which is how ShowsAsItself tells them apart.
  switch (code) {
    case 0xB1: return 'a';
    case 0xDB: return '0';
    case 0xB3: return 'x';
    case 0xC4: return 'q';
    case 0xDA: return 'l';
    case 0xBF: return 'k';
    case 0xC0: return 'm';
    case 0xD9: return 'j';
    case 0xC3: return 't';
    case 0xB4: return 'u';
    case 0xC2: return 'w';
    case 0xC1: return 'v';
    case 0xC5: return 'n';
    default: return 0;
  }
}

// The copy supplies the closing null that strcasecmp needs and a string_view need not have.
bool IsUtf8(std::string_view codeset) {
  const std::string name(codeset);
  return strcasecmp(name.c_str(), "UTF-8") == 0 || strcasecmp(name.c_str(), "UTF8") == 0;
}

// One conversion between Unicode (UTF-32LE) and a locale's set.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // All of `in` converted, or nothing.
  bool Convert(std::string_view in, std::string& out) {
    // Clears any shift state a failed earlier call left behind. The converter must be open:
    // callers test ok() first.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[16];
    char* src = const_cast<char*>(in.data());
    char* dst = buf;
    std::size_t src_left = in.size(), dst_left = sizeof buf;
    if (iconv(cd_, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1) || src_left != 0) return false;
    // In a set with shift states this appends the return to the initial state, so such a character
    // counts as more than one byte and the constructor turns it down.
    if (iconv(cd_, nullptr, nullptr, &dst, &dst_left) == static_cast<std::size_t>(-1)) return false;
    out.assign(buf, static_cast<std::size_t>(dst - buf));
    return true;
  }

 private:
  iconv_t cd_;
};

std::string Utf32(char32_t cp) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((cp >> (8 * i)) & 0xFF);
  return s;
}

}  // namespace

char NearestAscii(uint8_t code) {
  if (code < 32) return kLowAscii[code];
  if (code == 127) return '?';
  if (code < 128) return static_cast<char>(code);
  return kHighAscii[code - 128];
}

TerminalCharset::TerminalCharset() {
  for (int c = 0; c < 256; ++c) {
    const auto code = static_cast<uint8_t>(c);
    glyphs_[code] = Glyph{Cp437ToUnicode(code)};
    bytes_[code] = Cp437ToUtf8(code);
  }
  typed_.fill(kForeignChar);
}

TerminalCharset::TerminalCharset(std::string_view codeset, std::string_view acsc, std::string enter,
                                 std::string leave)
    : TerminalCharset() {
  if (IsUtf8(codeset)) return;
  utf8_ = false;
  // The terminal's character for each line-drawing letter it has; none
  // where nothing switches the set on.
  std::array<char, 128> line{};
  // acsc is a run of pairs, the letter and then the terminal's byte for it: "lqkx" sets line['l']
  // to 'q' and line['k'] to 'x'. An odd letter at the end is dropped.
  if (!enter.empty())
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
      if (static_cast<unsigned char>(acsc[i]) < 128) line[static_cast<unsigned char>(acsc[i])] = acsc[i + 1];
  enter_ = std::move(enter);
  leave_ = std::move(leave);

  const std::string set(codeset);
  Converter out(set, "UTF-32LE"), in("UTF-32LE", set);
  for (int c = 0; c < 256; ++c) {
    const auto code = static_cast<uint8_t>(c);
    const char32_t cp = Cp437ToUnicode(code);
    std::string bytes;
    // Codes with line letters never go through iconv, even if the set holds them: they get line
    // drawing or, failing that, ASCII.
    if (const char* letters = LineLetters(code)) {
      for (const char* l = letters; *l; ++l) {
        if (!line[static_cast<unsigned char>(*l)]) continue;
        glyphs_[code] = Glyph{static_cast<char32_t>(*l), true};
        bytes_[code] = std::string(1, line[static_cast<unsigned char>(*l)]);
        break;
      }
      if (glyphs_[code].line_drawing) continue;
    } else if (out.ok() && out.Convert(Utf32(cp), bytes) && bytes.size() == 1) {
      // One byte, one cell: a wide character of a multi-byte set would push
      // the rest of the row along.
      bytes_[code] = bytes;
      // The glyph stays the Unicode character the default constructor gave it.
      continue;
    }
    glyphs_[code] = Glyph{static_cast<char32_t>(NearestAscii(code))};
    bytes_[code] = std::string(1, NearestAscii(code));
  }

  for (int b = 0x80; b < 0x100; ++b) {
    std::string utf32;
    int key = kForeignChar;
    // In ISO 8859-1, byte E9h converts to E9 00 00 00, is put together from the high end as U+00E9
    // and becomes the key for code 82h. A byte that is only the start of a longer character fails
    // to convert and stays kForeignChar.
    if (in.ok() && in.Convert(std::string(1, static_cast<char>(b)), utf32) && utf32.size() == 4) {
      char32_t cp = 0;
      for (int i = 3; i >= 0; --i) cp = cp << 8 | static_cast<unsigned char>(utf32[static_cast<std::size_t>(i)]);
      if (int code = UnicodeToCp437(cp); code >= 0) key = TypedChar(code);
    }
    typed_[static_cast<std::size_t>(b - 0x80)] = key;
  }
}

bool TerminalCharset::ShowsAsItself(uint8_t code) const {
  const Glyph& g = glyphs_[code];
  // ch is an acsc letter here, not a character. For ║ it is 'x' but OwnLineLetter gives 0, so the
  // answer is false.
  if (g.line_drawing) return g.ch == static_cast<char32_t>(OwnLineLetter(code));
  return g.ch == Cp437ToUnicode(code);
}

std::string TerminalCharset::Text(std::string_view cp437) const {
  std::string out;
  bool drawing = false;
  for (unsigned char c : cp437) {
    // The switch goes out only where the kind of glyph changes, so a run of frame characters costs
    // one enter_ and one leave_.
    if (glyphs_[c].line_drawing != drawing) {
      drawing = !drawing;
      out += drawing ? enter_ : leave_;
    }
    out += bytes_[c];
  }
  if (drawing) out += leave_;
  return out;
}

TerminalCharset LocaleCharset(std::string_view acsc, std::string enter, std::string leave) {
  // setlocale must have run before this: in the C locale a program starts in, é would come out as
  // e.
  return TerminalCharset(nl_langinfo(CODESET), acsc, std::move(enter), std::move(leave));
}

}  // namespace morv
