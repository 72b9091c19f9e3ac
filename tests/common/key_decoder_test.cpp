/*
 * Feeds byte strings to the key decoder and checks the key codes that come out. Most tests are
 * tables whose rows go through ExpectDecodes to DecodeKeys, which takes a whole string at once.
 * Tests that depend on what happens between bytes drive a KeyDecoder themselves: Feed byte by
 * byte, Timeout where a pause is meant, then Take until it gives -1. Replies of the terminal come
 * out through takers of their own, so these tests also check that none turns up among the keys.
 */
#include "common/platform/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/toolkit/keyboard.h"

namespace morv {
namespace {

// An empty `keys` is a real expectation: the bytes must be swallowed without a key.
struct Case {
  const char* what;
  std::string bytes;
  std::vector<int> keys;
};

std::string Printable(const std::string& bytes) {
  std::string out;
  // Read as unsigned, since a signed char from 80h up would be negative and count as below 20h.
  for (unsigned char c : bytes) {
    if (c == 0x1B) out += "ESC ";
    else if (c < 0x20 || c >= 0x7F) out += "\\x" + std::to_string(c) + " ";
    else out += static_cast<char>(c);
  }
  return out;
}

void ExpectDecodes(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // EXPECT, not ASSERT, so one failing row does not hide those after it.
    EXPECT_EQ(DecodeKeys(c.bytes), c.keys) << c.what << ": " << Printable(c.bytes);
  }
}

TEST(KeyDecoder, PlainAndControlKeys) {
  // The NUL row needs the sized constructor: a string made from the literal "\0" would be empty
  // and test nothing.
  ExpectDecodes({
      {"letters", "aZ9 ~", {'a', 'Z', '9', ' ', '~'}},
      {"Enter as CR", "\r", {kEnter}},
      {"Enter as LF", "\n", {kEnter}},
      {"Backspace as DEL", "\x7f", {kBackspace}},
      {"Backspace as BS", "\b", {kBackspace}},
      {"Tab", "\t", {kTab}},
      {"Ctrl-G", "\x07", {kCtrlG}},
      {"Ctrl-@ has no code", std::string(1, '\0'), {}},
  });
}

TEST(KeyDecoder, CursorAndEditingKeys) {
  // In the xterm forms the number after the semicolon is the modifier: 2 (Shift) still gives the
  // plain key, 5 (Ctrl) and 3 (Alt) give nothing. The forms ending in $, ^ or a small letter are
  // rxvt's way of saying the same.
  ExpectDecodes({
      {"arrows, normal mode", "\x1b[A\x1b[B\x1b[C\x1b[D", {kUp, kDown, kRight, kLeft}},
      {"arrows, application mode", "\x1bOA\x1bOB\x1bOC\x1bOD", {kUp, kDown, kRight, kLeft}},
      {"Home/End xterm", "\x1b[H\x1b[F\x1bOH\x1bOF", {kHome, kEnd, kHome, kEnd}},
      {"Home/End vt220 and rxvt", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {kHome, kEnd, kHome, kEnd}},
      {"PgUp PgDn Ins Del", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {kPgUp, kPgDn, kIns, kDel}},
      {"Shift keeps the key", "\x1b[1;2A\x1b[2;2~\x1b[3$\x1b[a", {kUp, kIns, kDel, kUp}},
      {"Ctrl and Alt forms have no code", "\x1b[1;5A\x1b[1;3D\x1b[3;5~\x1b[5^", {}},
      {"Shift-Tab", "\x1b[Z", {kShiftTab}},
      {"keypad, application mode", "\x1bOM\x1bOp\x1bOy\x1bOk", {kEnter, '0', '9', '+'}},
  });
}

TEST(KeyDecoder, FunctionKeys) {
  // The Linux console's second [ must not end the sequence, or the A after it would come out as a
  // typed letter. Unlike the arrows, a function key with Shift gives nothing.
  ExpectDecodes({
      {"F1-F4 xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {kF1, kF2, kF3, kF4}},
      {"F1-F5 vt220/rxvt", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {kF1, kF2, kF3, kF4, kF5}},
      {"F6-F10", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {kF6, kF7, kF8, kF9, kF10}},
      {"F1-F5 Linux console", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {kF1, kF2, kF3, kF4, kF5}},
      {"modified F keys have no code", "\x1b[1;2P\x1b[1;5S\x1bO2P\x1b[15;2~\x1b[21;5~", {}},
      {"F11 F12 have no code", "\x1b[23~\x1b[24~", {}},
  });
}

TEST(KeyDecoder, AltLettersAndEsc) {
  // The codes run along the keyboard rows, not the alphabet: Q is 144 and O, the ninth key of its
  // row, 152. ESC O also begins the application mode keys, so it becomes Alt-O only when the input
  // ends or a new ESC follows.
  ExpectDecodes({
      {"Alt-Q..P row", "\x1bq\x1bp", {144, 153}},
      {"Alt-A..L row", "\x1b" "a\x1bl", {158, 166}},
      {"Alt-Z..M row", "\x1bz\x1bm", {172, 178}},
      {"Alt with upper case", "\x1bS\x1b" "D\x1bG", {kAltS, kAltD, kAltG}},
      {"Alt-O waits like a lone Esc", "\x1bO", {152}},
      {"Alt-O then a sequence", "\x1bO\x1b[A", {152, kUp}},
      {"lone Esc", "\x1b", {kEsc}},
      {"Esc Esc", "\x1b\x1b", {kEsc, kEsc}},
      {"Esc then a key sequence", "\x1b\x1b[A", {kEsc, kUp}},
      {"Alt with a non-letter has no code", "\x1b" "1\x1b\r", {}},
  });
}

TEST(KeyDecoder, UnknownSequencesLeakNothing) {
  // A sequence is dropped up to its final byte and no further: after 40 digits and the ~, the x is
  // still a key. The paste marks 200~ and 201~ vanish, the text between them stays.
  ExpectDecodes({
      {"focus events", "\x1b[I\x1b[O", {}},
      {"private CSI answer", "\x1b[?1;2c", {}},
      {"SGR mouse report", "\x1b[<0;12;5M", {}},
      {"unknown tilde code", "\x1b[99~", {}},
      {"overlong parameters", "\x1b[" + std::string(40, '1') + "~x", {'x'}},
      {"cut off by a new Esc", "\x1b[1;\x1b[B", {kDown}},
      {"unfinished at the end", "\x1b[1;5", {}},
      {"text goes on after", "\x1b[200~ab\x1b[201~", {'a', 'b'}},
  });
}

TEST(KeyDecoder, DeviceAttributesReplyIsKeptApartFromTheKeys) {
  KeyDecoder d;
  // xterm -ti vt340 answers with more parameters than any key has.
  for (unsigned char b : std::string("a\x1b[?63;1;2;4;6;9;15;16;22;28;29c\x1b[Ab")) d.Feed(b);
  EXPECT_EQ(d.Take(), 'a');
  EXPECT_EQ(d.Take(), kUp);
  EXPECT_EQ(d.Take(), 'b');
  EXPECT_EQ(d.Take(), -1);
  // The reply is kept without its ESC [ and its final c, and handed out once.
  EXPECT_EQ(d.TakeDeviceAttributes(), "?63;1;2;4;6;9;15;16;22;28;29");
  EXPECT_EQ(d.TakeDeviceAttributes(), std::nullopt);
  // Its answer to the graphics attributes query too.
  for (unsigned char b : std::string("\x1b[?2;0;800;500Sc")) d.Feed(b);
  // This c was typed: the S before it had already ended the reply.
  EXPECT_EQ(d.Take(), 'c');
  EXPECT_EQ(d.Take(), -1);
  EXPECT_EQ(d.TakeGraphicsAttributes(), "?2;0;800;500");
  EXPECT_EQ(d.TakeGraphicsAttributes(), std::nullopt);
}

TEST(KeyDecoder, Utf8BecomesCodePage437) {
  // TypedChar keeps characters apart from key codes of the same number: a acute is A0h, 160, which
  // is also Alt-D. A valid character outside the code page gives one kForeignChar, malformed bytes
  // give nothing; the overlong form would otherwise pass for 29h, a closing bracket.
  ExpectDecodes({
      {"e acute", "\xc3\xa9", {TypedChar(0x82)}},
      {"box corner", "\xe2\x95\x94", {TypedChar(0xC9)}},
      {"full block", "\xe2\x96\x88", {TypedChar(0xDB)}},
      {"pound sign", "\xc2\xa3", {TypedChar(0x9C)}},
      {"a acute is not Alt-D", "\xc3\xa1", {TypedChar(0xA0)}},
      {"a note glyph is not Enter", "\xe2\x99\xaa", {TypedChar(13)}},
      {"the house glyph", "\xe2\x8c\x82", {0x7F}},
      {"euro sign is not in the code page", "\xe2\x82\xac" "a", {kForeignChar, 'a'}},
      {"emoji is not in the code page", "\xf0\x9f\x98\x80" "b", {kForeignChar, 'b'}},
      {"overlong form", "\xe0\x80\xa9" "c", {'c'}},
      {"stray continuation bytes", "\x80\xbf" "d", {'d'}},
      {"cut off by a plain byte", "\xc3" "e", {'e'}},
      {"surrogate", "\xed\xa0\x80" "f", {'f'}},
  });
}

TEST(KeyDecoder, PendingUntilTimeout) {
  KeyDecoder d;
  d.Feed(0x1B);
  EXPECT_TRUE(d.Pending());
  // A lone ESC may still begin a sequence, so no key is given until more bytes or Timeout settle
  // it.
  EXPECT_EQ(d.Take(), -1);
  d.Feed('[');
  d.Feed('A');
  EXPECT_FALSE(d.Pending());
  EXPECT_EQ(d.Take(), kUp);
  d.Feed(0x1B);
  d.Timeout();
  EXPECT_EQ(d.Take(), kEsc);
  EXPECT_EQ(d.Take(), -1);
}

// All keys of `bytes` through `d`, as if no more came after them.
std::vector<int> DecodeWith(KeyDecoder d, const std::string& bytes) {
  // `d` is a copy, so each call starts from the caller's state, learned sequences included, and
  // leaves it unchanged.
  std::vector<int> keys;
  for (unsigned char b : bytes) d.Feed(b);
  // Without this a trailing ESC, or a learned sequence that begins a longer one, would stay
  // undecided and be missing from the result.
  d.Timeout();
  for (int k; (k = d.Take()) >= 0;) keys.push_back(k);
  return keys;
}

TEST(KeyDecoder, LearnedSequencesComeFirstAndTheBuiltInOnesStay) {
  KeyDecoder d;
  d.Learn("\x1b[M", kF1);         // a key the built-in table swallows
  d.Learn("\x1b[2~", kIns);
  d.Learn("\x1b[2~x", kF5);       // one learned sequence begins another
  d.Learn("\x1b[23~", -1);        // F11: no KeyCode, swallowed whole
  d.Learn("\x1b[M", kF2);         // the first key given a sequence stays
  d.Learn("\x7f", kDel);          // not taken: a single byte is a typed key
  d.Learn("", kF3);
  // After ESC [2~ the decoder must wait, as x would make it F5; a y settles it as Ins and is then
  // read as a key itself. ESC [2;2~ leaves the learned path after the 2 and must still reach the
  // built-in rules, which read it as Shift-Ins.
  const Case cases[] = {
      {"learned", "\x1b[M", {kF1}},
      {"learned, then a letter", "\x1b[Ma", {kF1, 'a'}},
      {"the shorter of two, alone", "\x1b[2~", {kIns}},
      {"the longer of two", "\x1b[2~x", {kF5}},
      {"the shorter of two, then another byte", "\x1b[2~y", {kIns, 'y'}},
      {"swallowed", "\x1b[23~b", {'b'}},
      {"built-in sequences", "\x1b[A\x1bOB\x1b[[A\x1b[3~", {kUp, kDown, kF1, kDel}},
      {"Alt-letter and Esc", "\x1b" "d\x1b", {kAltD, kEsc}},
      {"Esc before a sequence", "\x1b\x1b[A", {kEsc, kUp}},
      {"a learned beginning that goes another way", "\x1b[2;2~\x1b[24~", {kIns}},
      {"single bytes keep their meaning", "\x7f", {kBackspace}},
      {"a device attributes reply", "\x1b[?63;4c", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeWith(d, c.bytes), c.keys) << c.what << ": " << Printable(c.bytes);
  KeyDecoder waiting = d;
  for (unsigned char b : std::string("\x1b[2~")) waiting.Feed(b);
  EXPECT_TRUE(waiting.Pending()) << "\\x1b[2~x may still come";
  waiting.Clear();
  EXPECT_FALSE(waiting.Pending());
  EXPECT_EQ(DecodeWith(waiting, "\x1b[M"), std::vector<int>{kF1}) << "Clear keeps what was learned";
}

TEST(KeyDecoder, BytesOfASingleByteSet) {
  // Latin-1: FCh is ü, A4h the currency sign code page 437 lacks.
  std::array<int, 128> latin1;
  // Indexed by the byte less 80h, so FCh is entry 124; entries not set here, such as A4h, stay
  // foreign.
  latin1.fill(kForeignChar);
  latin1[0xFC - 0x80] = TypedChar(0x81);
  KeyDecoder d;
  d.UseSingleByteSet(latin1);
  EXPECT_EQ(DecodeWith(d, "\xfc" "a\xa4\x1b[A"), (std::vector<int>{TypedChar(0x81), 'a', kForeignChar, kUp}));
  EXPECT_EQ(DecodeKeys("\xfc" "a"), std::vector<int>{'a'}) << "no UTF-8 character starts so";
}

TEST(KeyDecoder, AnyBytesGiveOnlyKeyCodesAndResynchronise) {
  // A fixed seed, so a failing round comes again on the next run.
  std::mt19937 random(1234);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(static_cast<std::size_t>(random() % 12), '\0');
    // About a quarter of the bytes are forced to ESC, so that sequences begin, and cut each other
    // off, often.
    for (char& b : bytes) b = static_cast<char>(random() % 4 == 0 ? 0x1B : random() % 256);
    for (int k : DecodeKeys(bytes)) ASSERT_TRUE((k >= 1 && k <= 255) || IsTypedChar(k)) << Printable(bytes);
    // After the pause that ends any sequence, the next key is read whole.
    KeyDecoder d;
    for (unsigned char b : bytes) d.Feed(b);
    d.Timeout();
    // Keys left from the random bytes must go first, or the Take below would return one of them.
    while (d.Take() >= 0) {
    }
    // No Timeout follows: the arrow must be complete at its last byte.
    for (unsigned char b : std::string("\x1b[B")) d.Feed(b);
    ASSERT_EQ(d.Take(), kDown) << Printable(bytes);
  }
}

}  // namespace
}  // namespace morv
