/*
 * Looks up the ASCII spelling of a character by two range checks and then a binary search in a
 * sorted table, and keeps a tally of the replacements made. The lookup and the tally are separate:
 * AsciiLikeness records nothing, so a caller passes the character and its likeness to Count
 * itself. KindText then turns one tally entry into a line of the report.
 */
#include "tools/csv/transliterate.h"

#include <algorithm>
#include <array>

#include "common/text/cp437.h"

namespace morv {
namespace {

// `ascii` points at a string literal, so a view made from it stays valid for the whole run.
struct Likeness {
  char32_t cp;
  const char* ascii;
};

// Sorted by code point. Letters with marks become the letter, ligatures and
// signs their usual spelling.
constexpr Likeness kLikenesses[] = {
    // Latin-1 beyond code page 437
    {U'¦', "|"}, {U'©', "(C)"}, {U'\u00AD', ""}, {U'®', "(R)"}, {U'³', "3"}, {U'´', "'"}, {U'¸', ","},
    {U'¹', "1"}, {U'¾', "3/4"},
    {U'À', "A"}, {U'Á', "A"}, {U'Â', "A"}, {U'Ã', "A"}, {U'È', "E"}, {U'Ê', "E"}, {U'Ë', "E"}, {U'Ì', "I"},
    {U'Í', "I"}, {U'Î', "I"}, {U'Ï', "I"}, {U'Ð', "D"}, {U'Ò', "O"}, {U'Ó', "O"}, {U'Ô', "O"}, {U'Õ', "O"},
    {U'×', "x"}, {U'Ø', "O"}, {U'Ù', "U"}, {U'Ú', "U"}, {U'Û', "U"}, {U'Ý', "Y"}, {U'Þ', "Th"},
    {U'ã', "a"}, {U'ð', "d"}, {U'õ', "o"}, {U'ø', "o"}, {U'ý', "y"}, {U'þ', "th"},
    // Latin Extended-A, all of it
    {U'Ā', "A"}, {U'ā', "a"}, {U'Ă', "A"}, {U'ă', "a"}, {U'Ą', "A"}, {U'ą', "a"}, {U'Ć', "C"}, {U'ć', "c"},
    {U'Ĉ', "C"}, {U'ĉ', "c"}, {U'Ċ', "C"}, {U'ċ', "c"}, {U'Č', "C"}, {U'č', "c"}, {U'Ď', "D"}, {U'ď', "d"},
    {U'Đ', "D"}, {U'đ', "d"}, {U'Ē', "E"}, {U'ē', "e"}, {U'Ĕ', "E"}, {U'ĕ', "e"}, {U'Ė', "E"}, {U'ė', "e"},
    {U'Ę', "E"}, {U'ę', "e"}, {U'Ě', "E"}, {U'ě', "e"}, {U'Ĝ', "G"}, {U'ĝ', "g"}, {U'Ğ', "G"}, {U'ğ', "g"},
    {U'Ġ', "G"}, {U'ġ', "g"}, {U'Ģ', "G"}, {U'ģ', "g"}, {U'Ĥ', "H"}, {U'ĥ', "h"}, {U'Ħ', "H"}, {U'ħ', "h"},
    {U'Ĩ', "I"}, {U'ĩ', "i"}, {U'Ī', "I"}, {U'ī', "i"}, {U'Ĭ', "I"}, {U'ĭ', "i"}, {U'Į', "I"}, {U'į', "i"},
    {U'İ', "I"}, {U'ı', "i"}, {U'Ĳ', "IJ"}, {U'ĳ', "ij"}, {U'Ĵ', "J"}, {U'ĵ', "j"}, {U'Ķ', "K"}, {U'ķ', "k"},
    {U'ĸ', "k"}, {U'Ĺ', "L"}, {U'ĺ', "l"}, {U'Ļ', "L"}, {U'ļ', "l"}, {U'Ľ', "L"}, {U'ľ', "l"}, {U'Ŀ', "L"},
    {U'ŀ', "l"}, {U'Ł', "L"}, {U'ł', "l"}, {U'Ń', "N"}, {U'ń', "n"}, {U'Ņ', "N"}, {U'ņ', "n"}, {U'Ň', "N"},
    {U'ň', "n"}, {U'ŉ', "'n"}, {U'Ŋ', "N"}, {U'ŋ', "n"}, {U'Ō', "O"}, {U'ō', "o"}, {U'Ŏ', "O"}, {U'ŏ', "o"},
    {U'Ő', "O"}, {U'ő', "o"}, {U'Œ', "OE"}, {U'œ', "oe"}, {U'Ŕ', "R"}, {U'ŕ', "r"}, {U'Ŗ', "R"}, {U'ŗ', "r"},
    {U'Ř', "R"}, {U'ř', "r"}, {U'Ś', "S"}, {U'ś', "s"}, {U'Ŝ', "S"}, {U'ŝ', "s"}, {U'Ş', "S"}, {U'ş', "s"},
    {U'Š', "S"}, {U'š', "s"}, {U'Ţ', "T"}, {U'ţ', "t"}, {U'Ť', "T"}, {U'ť', "t"}, {U'Ŧ', "T"}, {U'ŧ', "t"},
    {U'Ũ', "U"}, {U'ũ', "u"}, {U'Ū', "U"}, {U'ū', "u"}, {U'Ŭ', "U"}, {U'ŭ', "u"}, {U'Ů', "U"}, {U'ů', "u"},
    {U'Ű', "U"}, {U'ű', "u"}, {U'Ų', "U"}, {U'ų', "u"}, {U'Ŵ', "W"}, {U'ŵ', "w"}, {U'Ŷ', "Y"}, {U'ŷ', "y"},
    {U'Ÿ', "Y"}, {U'Ź', "Z"}, {U'ź', "z"}, {U'Ż', "Z"}, {U'ż', "z"}, {U'Ž', "Z"}, {U'ž', "z"}, {U'ſ', "s"},
    // Romanian letters with a comma below
    {U'Ș', "S"}, {U'ș', "s"}, {U'Ț', "T"}, {U'ț', "t"},
    {U'ẞ', "SS"},
    // Invisible marks, dashes, quotes and signs
    {U'\u200B', ""}, {U'\u200C', ""}, {U'\u200D', ""},
    {U'‐', "-"}, {U'‑', "-"}, {U'‒', "-"}, {U'–', "-"}, {U'—', "-"}, {U'―', "-"},
    {U'‘', "'"}, {U'’', "'"}, {U'‚', "'"}, {U'‛', "'"}, {U'“', "\""}, {U'”', "\""}, {U'„', "\""}, {U'‟', "\""},
    {U'†', "+"}, {U'•', "*"}, {U'․', "."}, {U'‥', ".."}, {U'…', "..."}, {U'\u202F', " "}, {U'′', "'"},
    {U'″', "\""}, {U'‵', "`"}, {U'‶', "``"}, {U'‷', "```"}, {U'‹', "<"}, {U'›', ">"}, {U'⁄', "/"},
    {U'⁇', "??"}, {U'⁈', "?!"}, {U'⁉', "!?"}, {U'⁊', "&"}, {U'\u205F', " "}, {U'\u2060', ""}, {U'\u2061', ""},
    {U'\u2062', ""}, {U'\u2063', ""}, {U'€', "EUR"}, {U'№', "No"}, {U'™', "TM"}, {U'−', "-"}, {U'\uFEFF', ""},
};

// The binary search needs this order, so an entry put in the wrong place stops the build. Two
// entries for one character would pass, and the search would only ever find the first.
static_assert(std::is_sorted(std::begin(kLikenesses), std::end(kLikenesses),
                             [](const Likeness& a, const Likeness& b) { return a.cp < b.cp; }));

}  // namespace

// An empty string and nullopt mean different things: U+00AD gives "" and so vanishes, while a
// Cyrillic letter gives nullopt and has no replacement at all.
std::optional<std::string_view> AsciiLikeness(char32_t cp) {
  if (cp >= 0x300 && cp <= 0x36F) return "";       // combining marks: the letter before stays
  // The range ends just before U+200B, which the table drops instead of making a space; U+202F and
  // U+205F lie outside it and have entries of their own.
  if (cp >= 0x2000 && cp <= 0x200A) return " ";    // spaces of other widths
  // This finds the first entry not below `cp`, which need not be a match: U+0416 lands on U+1E9E,
  // so the code points are compared next. A character above U+FEFF, the last entry, gives the end,
  // which must be ruled out before `at` is read.
  const Likeness* at = std::lower_bound(std::begin(kLikenesses), std::end(kLikenesses), cp,
                                        [](const Likeness& l, char32_t c) { return l.cp < c; });
  if (at == std::end(kLikenesses) || at->cp != cp) return std::nullopt;
  return at->ascii;
}

// `utf8` is copied but `ascii` is kept as a view, so its characters must outlive this object, as
// those from AsciiLikeness do. For a character already met, only the count changes.
void Transliterations::Count(char32_t cp, std::string_view utf8, std::string_view ascii) {
  // A linear search keeps the kinds in the order they were met; its cost grows with the number of
  // different characters, not with the length of the text.
  auto kind = std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) { return k.cp == cp; });
  if (kind == kinds_.end()) kinds_.push_back({cp, std::string(utf8), ascii, 1});
  else ++kind->count;
}

// A character that was dropped shows empty quotes: U+200B met twice ends in: became "" 2 times.
std::string KindText(const Transliterations::Kind& kind) {
  return "\"" + kind.utf8 + "\" (" + UnicodeHex(kind.cp) + ") became \"" + std::string(kind.ascii) + "\" " +
         std::to_string(kind.count) + (kind.count == 1 ? " time" : " times");
}

}  // namespace morv
