// Code page 437 in the locale's character set: the line-drawing set where
// the terminal has it, the set's own characters, ASCII stand-ins, and the
// bytes typed in a single-byte set.
#include "common/platform/terminal_charset.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "common/text/cp437.h"
#include "common/text/key_codes.h"
#include "tests/common/system_likeness.h"

namespace morv {
namespace {

// The acsc strings of xterm (no board of squares, no block) and of the
// Linux console, and their line-drawing switches.
constexpr char kXtermAcsc[] = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
// An acsc string is a list of pairs: the VT100 name of a glyph, then the character that draws it
// while the line-drawing set is switched on. Both are the same in these two strings, so the 'q' or
// 'l' expected below is name and character at once. Beyond the xterm string, this one has the
// pairs for +, comma, -, ., 0 and h, which is why the shade and block cases differ between the
// two.
constexpr char kLinuxAcsc[] = "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

TEST(TerminalCharset, Utf8TakesEveryGlyphAsItIs) {
  const TerminalCharset utf8("UTF-8", kXtermAcsc, "\x1b(0", "\x1b(B");
  EXPECT_TRUE(utf8.Utf8());
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int c = 0; c < 256; ++c) {
    const auto code = static_cast<uint8_t>(c);
    EXPECT_EQ(utf8.GlyphOf(code), (Glyph{Cp437ToUnicode(code), false})) << c;
  }
  const std::string all = "\x01\xC9\xCD\xB0\x82";
  EXPECT_EQ(utf8.Text(all), Cp437ToUtf8(all));
  // A set made without arguments converts as the UTF-8 one does.
  EXPECT_EQ(TerminalCharset().Text(all), Cp437ToUtf8(all));
}

TEST(TerminalCharset, OtherSetsDrawFramesAndShadesFromTheLineDrawingSet) {
  struct Case {
    const char* what;
    const char* codeset;
    const char* acsc;
    uint8_t code;
    // The flag in the glyph tells whether the character belongs to the line-drawing set, so {U'q',
    // true} is a horizontal line and {U'q', false} would be the letter.
    Glyph glyph;
  };
  const Case cases[] = {
      {"single line", "ANSI_X3.4-1968", kXtermAcsc, 0xC4, {U'q', true}},
      {"double line as single", "ANSI_X3.4-1968", kXtermAcsc, 0xCD, {U'q', true}},
      {"double corner", "ANSI_X3.4-1968", kXtermAcsc, 0xC9, {U'l', true}},
      {"mixed junction", "ANSI_X3.4-1968", kXtermAcsc, 0xD1, {U'w', true}},
      {"cross", "ISO-8859-1", kXtermAcsc, 0xCE, {U'n', true}},
      {"light shade without a board", "ANSI_X3.4-1968", kXtermAcsc, 0xB0, {U'a', true}},
      {"light shade, the board", "ANSI_X3.4-1968", kLinuxAcsc, 0xB0, {U'h', true}},
      {"dark shade", "ANSI_X3.4-1968", kLinuxAcsc, 0xB2, {U'a', true}},
      {"block", "ANSI_X3.4-1968", kLinuxAcsc, 0xDB, {U'0', true}},
      {"block without one", "ANSI_X3.4-1968", kXtermAcsc, 0xDB, {U'#', false}},
      {"no line-drawing set", "ANSI_X3.4-1968", "", 0xC9, {U'+', false}},
      {"a plain letter", "ANSI_X3.4-1968", kXtermAcsc, 'A', {U'A', false}},
      {"e acute in ASCII", "ANSI_X3.4-1968", kXtermAcsc, 0x82, {U'e', false}},
      {"u umlaut in ASCII", "ANSI_X3.4-1968", kXtermAcsc, 0x81, {U'u', false}},
      {"a glyph of the control codes", "ANSI_X3.4-1968", kXtermAcsc, 0x10, {U'>', false}},
      {"the house", "ANSI_X3.4-1968", kXtermAcsc, 0x7F, {U'?', false}},
      {"u umlaut in Latin-1", "ISO-8859-1", kXtermAcsc, 0x81, {U'ü', false}},
      {"pound in Latin-1", "ISO-8859-1", kXtermAcsc, 0x9C, {U'£', false}},
      {"alpha, not in Latin-1", "ISO-8859-1", kXtermAcsc, 0xE0, {U'a', false}},
      {"the euro set lacks one half", "ISO-8859-15", kXtermAcsc, 0xAB, {U'?', false}},
      {"a multi-byte set keeps to ASCII", "EUC-JP", kXtermAcsc, 0xF8, {U'o', false}},
      {"a set iconv does not know", "NO-SUCH-SET", kXtermAcsc, 0x82, {U'e', false}},
  };
  for (const Case& c : cases) {
    // Both switches are given in each case, so an empty acsc string alone is what forces the '+'
    // for a corner.
    const TerminalCharset set(c.codeset, c.acsc, "\x1b(0", "\x1b(B");
    EXPECT_FALSE(set.Utf8());
    EXPECT_EQ(set.GlyphOf(c.code), c.glyph) << c.what;
  }
}

TEST(TerminalCharset, NoByteAboveAsciiOutsideASetThatHasIt) {
  for (const char* acsc : {kXtermAcsc, kLinuxAcsc, ""}) {
    const TerminalCharset ascii("ANSI_X3.4-1968", acsc, "\x0e", "\x0f");
    for (int c = 0; c < 256; ++c) {
      const std::string text = ascii.Text(std::string(1, static_cast<char>(c)));
      for (unsigned char b : text) EXPECT_TRUE((b >= 0x20 && b < 0x7F) || b == 0x0E || b == 0x0F) << c;
    }
  }
}

TEST(TerminalCharset, TextSwitchesTheLineDrawingSetOnlyAroundItsCharacters) {
  const TerminalCharset latin1("ISO-8859-1", kXtermAcsc, "\x1b(0", "\x1b(B");
  // The three frame characters share one pair of switches, and the set is off again before the
  // space. The expected text is split before "a" because the compiler would otherwise read that
  // letter as another digit of \xFC.
  EXPECT_EQ(latin1.Text("\xC9\xCD\xBB \x81\xE0"), "\x1b(0lqk\x1b(B \xFC" "a");
  // Text that ends in a line still switches back, or whatever is written next would come out as
  // line drawing.
  EXPECT_EQ(latin1.Text("ab\xC4"), "ab\x1b(0q\x1b(B");
  EXPECT_EQ(latin1.Text(""), "");
  // Without a switch the line-drawing set cannot be used.
  EXPECT_EQ(TerminalCharset("ISO-8859-1", kXtermAcsc, "", "").Text("\xC9\xCD"), "+=");
}

TEST(TerminalCharset, BytesTypedInASingleByteSet) {
  const TerminalCharset latin1("ISO-8859-1", "", "", "");
  // The table starts at byte 0x80, so byte 0xFC is entry 124.
  EXPECT_EQ(latin1.TypedKeys()[0xFC - 0x80], TypedChar(0x81));  // ü
  EXPECT_EQ(latin1.TypedKeys()[0xE9 - 0x80], TypedChar(0x82));  // é
  EXPECT_EQ(latin1.TypedKeys()[0xA4 - 0x80], kForeignChar);    // ¤, not in code page 437
  const TerminalCharset ascii("ANSI_X3.4-1968", "", "", "");
  // ASCII has no characters from 0x80 up, so no entry may claim a key.
  for (int key : ascii.TypedKeys()) EXPECT_EQ(key, kForeignChar);
}

TEST(TerminalCharset, NearestAscii) {
  const std::string codes = "\x80\x81\x82\x9A\x9C\xA4\xAB\xAE\xB3\xC4\xC9\xCD\xE1\xE3\xF1\xF8\xFB\xFD\xFF\x18\x1A";
  std::string got;
  for (unsigned char c : codes) got += NearestAscii(c);
  EXPECT_EQ(got, "CueULn?<|-+=sp+ov2 ^>");
  // The range stops before 0x7F, whose glyph is the house and not an ASCII character.
  for (int c = 0x20; c < 0x7F; ++c) EXPECT_EQ(NearestAscii(static_cast<uint8_t>(c)), c);
}

// Where glibc's transliteration has a likeness, the stand-in is its first
// character (Å as A, æ as a, ≤ as <), but for those chosen otherwise.
TEST(TerminalCharset, NearestAsciiAsTheSystemTransliteratesButWhereChosenOtherwise) {
  const SystemTransliteration system;
  if (!system.available()) GTEST_SKIP() << "no C.UTF-8 locale";
  const std::map<uint8_t, char> kChosen = {
      {0x01, 'o'}, {0x02, 'o'},  // faces, one character wide
      {0x07, '*'},               // the bullet as in the sheets' transliteration
      {0x1A, '>'}, {0x1D, '-'},  // arrows by their heads
      {0x9C, 'L'}, {0x9D, 'Y'},  // £ ¥ by their letters, not their codes
      {0xAA, '-'},               // ¬
      {0xAB, '?'}, {0xAC, '?'},  // ½ ¼ have no one character
  };
  for (int c = 0; c < 256; ++c) {
    const auto code = static_cast<uint8_t>(c);
    if (c >= 0x20 && c < 0x7F) continue;
    const std::optional<std::string> likeness = system.Likeness(Cp437ToUnicode(code));
    if (const auto chosen = kChosen.find(code); chosen != kChosen.end()) {
      EXPECT_EQ(NearestAscii(code), chosen->second) << c;
    } else if (likeness && !likeness->empty()) {
      EXPECT_EQ(NearestAscii(code), (*likeness)[0]) << c << " " << *likeness;
    }
  }
}

}  // namespace
}  // namespace morv
