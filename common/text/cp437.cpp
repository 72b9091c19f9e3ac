/*
 * Maps code page 437 bytes to Unicode and UTF-8, and back. Two tables give the code point of a
 * byte, and the reverse table is filled from them on first use, so both directions follow the same
 * data. Encoding passes each code point through one small UTF-8 writer. Of the two readers of
 * UTF-8, one puts '?' for what it cannot map and goes on, while the other gives up the whole text
 * at the first bad sequence. Case folding works on code page bytes alone.
 */
#include "common/text/cp437.h"

#include <array>
#include <utility>

namespace morv {
namespace {

constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr std::array<char32_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The code of each code point the code page has, 0 for none (code 0 is no
// character's): every code point of the code page is below U+2670.
constexpr char32_t kReverseEnd = 0x2670;
// Filled once, on the first call, and shared afterwards. The fill loop indexes without a bounds
// check, so a code point added to the tables at or above kReverseEnd needs a larger kReverseEnd.
// Code 0 is left out because its entry would read as "none"; its blank already belongs to 0x20.
const std::array<uint8_t, kReverseEnd>& Reverse() {
  static const std::array<uint8_t, kReverseEnd> table = [] {
    std::array<uint8_t, kReverseEnd> t{};
    for (int c = 255; c >= 1; --c) t[Cp437ToUnicode(static_cast<uint8_t>(c))] = static_cast<uint8_t>(c);
    t[0x0020] = 0x20;
    // Look-alikes a keyboard may send for characters the code page has.
    t[0x03B2] = 0xE1;  // β as ß
    // Such look-alikes work one way only: U+2211 becomes 0xE4, which reads back as U+03A3.
    t[0x2211] = 0xE4;  // ∑ as Σ
    t[0x00B5] = 0xE6;
    return t;
  }();
  return table;
}

// Writes at most three bytes, so `cp` must be below U+10000, as the table entries are. U+2665
// gives E2 99 A5: 2 from the top four bits, then 0x19 and 0x25 from the two groups of six.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The small letters whose capital the code page has too, with it.
constexpr std::pair<uint8_t, uint8_t> kCapitals[] = {
    {0x87, 0x80} /* ç Ç */, {0x81, 0x9A} /* ü Ü */, {0x82, 0x90} /* é É */, {0x84, 0x8E} /* ä Ä */,
    {0x86, 0x8F} /* å Å */, {0x91, 0x92} /* æ Æ */, {0x94, 0x99} /* ö Ö */, {0xA4, 0xA5} /* ñ Ñ */,
    {0xE5, 0xE4} /* σ Σ */, {0xED, 0xE8} /* φ Φ */};

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) {
  if (code < 32) return kLow[code];
  // Must come before the next test, which would return 127 as the control character DEL.
  if (code == 127) return 0x2302;
  if (code < 128) return code;
  return kHigh[code - 128];
}

int UnicodeToCp437(char32_t cp) {
  // Printable ASCII is itself in code page 437.
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  // The range test comes first because the table ends at kReverseEnd. Control characters such as
  // U+000A find 0 there and give -1.
  const uint8_t code = cp < kReverseEnd ? Reverse()[cp] : 0;
  return code == 0 ? -1 : code;
}

std::string Cp437ToUtf8(uint8_t code) {
  std::string s;
  AppendUtf8(s, Cp437ToUnicode(code));
  return s;
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string s;
  for (unsigned char c : text) AppendUtf8(s, Cp437ToUnicode(c));
  return s;
}

std::string Utf8Of(std::u32string_view text) {
  std::string s;
  for (char32_t cp : text) AppendUtf8(s, cp);
  return s;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size() + (extra == 0)) {
      out += '?';
      ++i;
      continue;
    }
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    // ASCII bypasses the lookup so that line ends and other control characters stay as they are;
    // UnicodeToCp437 would give -1 for them.
    int code = cp < 0x80 ? static_cast<int>(cp) : UnicodeToCp437(cp);
    out += code < 0 ? '?' : static_cast<char>(code);
  }
  return out;
}

std::optional<std::vector<CodePoint>> DecodeUtf8(std::string_view text) {
  // The smallest code point that needs 0, 1, 2 or 3 extra bytes; a lower value is an overlong
  // form, such as C0 80 for 0.
  constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  std::vector<CodePoint> out;
  out.reserve(text.size());  // no more code points than bytes: one allocation
  for (std::size_t i = 0; i < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // The bytes left, lead byte included, must outnumber the extra ones, so the loop below stays
    // inside the text.
    if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    // The view points into the caller's text, which must outlive the result.
    out.push_back({cp, text.substr(i, static_cast<std::size_t>(extra) + 1)});
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string UnicodeHex(char32_t cp) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string s = "U+";
  // Four digits up to U+FFFF and six above, so 0x1F600 gives "U+01F600".
  for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) s += kDigits[(cp >> shift) & 0xF];
  return s;
}

std::string FoldCase(std::string_view cp437) {
  static const std::array<uint8_t, 256> capital = [] {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
    for (auto [small, big] : kCapitals) t[small] = big;
    return t;
  }();
  std::string s(cp437);
  // The cast to unsigned keeps codes from 128 up from becoming negative indexes where char is
  // signed.
  for (char& c : s) c = static_cast<char>(capital[static_cast<uint8_t>(c)]);
  return s;
}

}  // namespace morv
