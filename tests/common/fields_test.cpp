/*
 * Tests the entry fields by feeding scripted keys to a headless backend and checking the value
 * returned, the last key, the beeps and the screen. Most tests queue their keys first, then call
 * one field function, which takes keys until one ends it; keys left over stay in the queue.
 * Before(n) gives the screen as it stood when key n of the script, counted from 0, was about to be
 * read, so messages and highlights that are gone by the end can still be checked.
 */
#include "common/toolkit/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/toolkit/keyboard.h"
#include "tests/common/headless_fixture.h"

namespace morv {
namespace {

using FieldTest = HeadlessFixture;

// One run of a text field: the keys that are allowed to end it, the keys typed, and what must be
// true afterwards.
struct EndCase {
  const char* name;
  int width;
  const char* initial;
  std::vector<int> end_keys;
  std::vector<int> keys;
  const char* text;
  // The key that ended the field. It can differ from the key pressed: a Backspace that ends the
  // field reports kBackspaceEnded.
  int last_key;
  int keys_left;  // of the script, after the field ended
  int beeps;
};

TEST_F(FieldTest, EndingAndEditingRules) {
  const EndCase cases[] = {
      {"Enter ends", 10, "ab", {}, {kEnter}, "ab", kEnter, 0, 0},
      {"end key ends after typing", 10, "ab", {kF1}, {'c', kF1}, "abc", kF1, 0, 0},
      {"end key before its editing rule", 10, "abc", {kDel}, {kHome, kDel}, "abc", kDel, 0, 0},
      {"Esc outside the set is refused", 10, "ab", {}, {kEsc, kEnter}, "ab", kEnter, 0, 1},
      {"Esc in the set ends", 10, "ab", {kEsc}, {'c', kEsc}, "abc", kEsc, 0, 0},
      {"filling the field ends on the last character", 5, "", {}, {'a', 'b', 'c', 'd', 'e', 'X'}, "abcde", 'e', 1, 0},
      {"Right onto the last character ends", 10, "abc", {}, {kHome, kRight, kRight, 'X'}, "abc", kRight, 1, 0},
      {"Left onto the last character never ends", 10, "abc", {}, {kLeft, kLeft, kEnter}, "abc", kEnter, 0, 0},
      {"End goes after the text", 10, "abc", {}, {kHome, kEnd, kEnter}, "abc", kEnter, 0, 0},
      {"Backspace leaving the cursor on the last character", 10, "abc", {}, {kLeft, kBackspace}, "ac", kBackspaceEnded, 0, 0},
      {"Backspace at the start does nothing", 10, "ab", {}, {kHome, kBackspace, kEnter}, "ab", kEnter, 0, 0},
      {"Del at the cursor", 10, "abcd", {}, {kHome, kDel, kEnter}, "bcd", kEnter, 0, 0},
      {"overtype", 10, "abcd", {}, {kHome, 'x', kEnter}, "xbcd", kEnter, 0, 0},
      {"overtype onto the last character ends", 10, "acd", {}, {kHome, kRight, 'b'}, "abd", 'b', 0, 0},
      {"insert", 10, "acd", {}, {kHome, kRight, kIns, 'b', kEnter}, "abcd", kEnter, 0, 0},
      {"insert into a full field is refused", 3, "abc", {}, {kLeft, kIns, 'x', kEnter}, "abc", kEnter, 0, 1},
      {"Home then End edits at both ends", 10, "bcd", {}, {kHome, 'B', kEnd, 'e', kEnter}, "Bcde", kEnter, 0, 0},
      {"Tab is ignored", 10, "ab", {}, {kTab, kEnter}, "ab", kEnter, 0, 0},
      {"control characters are refused", 10, "ab", {}, {1, kEnter}, "ab", kEnter, 0, 1},
      {"extended keys outside the set are no characters", 10, "ab", {kF1}, {kShiftTab, kF3, 130, kEnter}, "ab",
       kEnter, 0, 3},
      {"typed characters of 128 and above", 10, "ab", {kAltD}, {TypedChar(130), TypedChar(160), kEnter},
       "ab\x82\xA0", kEnter, 0, 0},
      {"a typed glyph below 32 is refused, not Enter", 10, "ab", {}, {TypedChar(13), kEnter}, "ab", kEnter, 0, 1},
      {"a character code page 437 lacks is refused", 10, "ab", {}, {kForeignChar, kEnter}, "ab", kEnter, 0, 1},
      {"Right after typed spaces stays", 10, "ab", {}, {' ', kRight, 'c', kEnter}, "ab c", kEnter, 0, 0},
      {"a refused key on the last character ends", 10, "abc", {}, {kLeft, 1}, "abc", 1, 0, 1},
      {"Tab on the last character ends", 10, "abc", {}, {kLeft, kTab}, "abc", kTab, 0, 0},
      {"Alt-R aligns right", 7, "ab", {}, {kAltR, kEnter}, "     ab", kEnter, 0, 0},
      {"Alt-C centres", 7, "ab", {}, {kAltC, kEnter}, "  ab", kEnter, 0, 0},
      {"Alt-L aligns left", 7, "   ab", {}, {kAltL, kEnter}, "ab", kEnter, 0, 0},
      {"Alt-D clears", 7, "abc", {}, {kAltD, 'x', kEnter}, "x", kEnter, 0, 0},
      {"a full initial text ends on the first key but Left", 3, "abc", {}, {kEnd}, "abc", kEnd, 0, 0},
      {"trailing fill is removed", 10, "ab   ", {}, {kEnter}, "ab", kEnter, 0, 0},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Run again for each case, since end keys, unread keys and beeps would otherwise carry over:
    // the case that fills the field leaves an X in the queue.
    SetUp();
    for (int k : c.end_keys) Kit().end_keys.set(static_cast<std::size_t>(k));
    for (int k : c.keys) backend.Push(k);
    EXPECT_EQ(FieldText(10, 5, c.width, "", 0, c.initial), c.text);
    EXPECT_EQ(Kit().last_key, c.last_key);
    // Shows exactly where the field ended: a key too early leaves more in the queue, a key too
    // late leaves less.
    EXPECT_EQ(static_cast<int>(backend.keys.size()), c.keys_left);
    EXPECT_EQ(Beeps(), c.beeps);
  }
}

TEST_F(FieldTest, PromptFieldColoursAndCursor) {
  Kit().prompt_fg = kLightBlue;
  Kit().edit_fg = kWhite;
  Kit().edit_bg = kBlue;
  Kit().pad_char = '_';
  // A cursor place and shape unlike those of editing, so that the checks at the end can tell that
  // the field put both back.
  PlaceCursor(3, 3);
  SetCursorShape(CursorShape::kHidden);
  Keys({kIns, kEnter});
  // 70 + 6 + 10 passes column 80: the prompt moves to 65, the field to 71-80.
  EXPECT_EQ(FieldText(70, 4, 10, "Name: ", 0, "ab"), "ab");

  const ScreenBuffer& editing = Before(0);
  EXPECT_EQ(editing.Text(65, 4, 16), "Name: ab________");
  EXPECT_EQ(editing.At(65, 4).fg, kLightBlue);
  EXPECT_EQ(editing.At(71, 4).fg, kWhite);
  EXPECT_EQ(editing.At(80, 4).bg, kBlue);
  // The field begins at column 71 and holds two characters, so the cursor waits right after them
  // at 73.
  EXPECT_EQ(editing.cursor_col, 73);
  EXPECT_EQ(editing.cursor_shape, CursorShape::kNormal);
  EXPECT_EQ(Before(1).cursor_shape, CursorShape::kInsert);

  const ScreenBuffer& after = TheScreen();
  // On leaving, the padding turns to blanks and the field loses its editing colours, while the
  // prompt keeps its own.
  EXPECT_EQ(after.Text(71, 4, 10), "ab        ");
  EXPECT_EQ(after.At(71, 4).fg, kLightGrey);
  EXPECT_EQ(after.At(80, 4).bg, kBlack);
  EXPECT_EQ(after.At(65, 4).fg, kLightBlue);
  EXPECT_EQ(after.cursor_col, 3);
  EXPECT_EQ(after.cursor_row, 3);
  EXPECT_EQ(after.cursor_shape, CursorShape::kHidden);
}

TEST_F(FieldTest, BoxStyleFramesPromptAndField) {
  Keys({kEnter});
  FieldText(10, 5, 4, "Ab: ", 1, "");
  // Prompt and field take columns 10 to 17 of row 5, so the frame runs from column 9 to 18 and row
  // 4 to 6. In code page 437, 218 is the top left corner, 217 the bottom right and 179 the
  // upright.
  EXPECT_EQ(TheScreen().At(9, 4).ch, 218);
  EXPECT_EQ(TheScreen().At(18, 6).ch, 217);
  EXPECT_EQ(TheScreen().At(18, 5).ch, 179);
  Keys({kEnter});
  FieldText(10, 10, 4, "Ab: ", 0, "");
  EXPECT_EQ(TheScreen().At(9, 9).ch, ' ');
}

TEST_F(FieldTest, EachFieldStartsInOvertype) {
  // One script for two fields: the first takes Ins and Enter and is left in insert mode. Had that
  // mode carried over, the x would give "xabc".
  Keys({kIns, kEnter, kHome, 'x', kEnter});
  FieldText(1, 1, 10, "", 0, "abc");
  EXPECT_EQ(FieldText(1, 1, 10, "", 0, "abc"), "xbc");
}

TEST_F(FieldTest, UpperCaseField) {
  backend.Type("c1");
  Keys({kEnter});
  // The text given at the start is raised as well as what is typed.
  EXPECT_EQ(FieldUpper(20, 22, 20, "Name Of Label: ", 0, "ab"), "ABC1");
}

TEST_F(FieldTest, YesNoAskedUntilEnterYOrN) {
  Kit().end_keys.set(kF1);
  // Neither x nor F1 ends the question, though F1 is in the end-key set. Had F1 ended it, the
  // answer would be the default, false.
  Keys({'x', kF1, 'y'});
  EXPECT_TRUE(FieldYesNo(13, 22, "ABC Exists!.  Overwrite ? ", 0, false));
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(TheScreen().Text(13, 22, 27), "ABC Exists!.  Overwrite ? Y");

  Keys({kEnter});
  // Enter takes the default, which is then shown as its letter; the N below overrides a default of
  // true.
  EXPECT_FALSE(FieldYesNo(3, 14, "Change Anything ? ", 0, false));
  EXPECT_EQ(TheScreen().Text(3, 14, 19), "Change Anything ? N");
  Keys({'N'});
  EXPECT_FALSE(FieldYesNo(3, 14, "Change Anything ? ", 0, true));
}

TEST_F(FieldTest, NumberAcceptsDigitsAndALeadingSign) {
  Keys({'1', '2', kEnter});
  EXPECT_EQ(FieldNumber(12, 22, 4, "Number Of Labels To Print: ", 0, 0, 0, 32767), 12);
  // The sign is accepted because Home and Ins put it before the 17. The x after it is refused,
  // which leaves "-17", inside the range of -20 to 20.
  Keys({kHome, kIns, '-', 'x', kEnter});
  EXPECT_EQ(FieldNumber(1, 1, 4, "", 0, 17, -20, 20), -17);
  EXPECT_EQ(Beeps(), 1);  // the x
}

TEST_F(FieldTest, NumberFieldStartingAtZeroTakesAllItsDigits) {
  // A starting 0 must leave the field empty: if it stood there as a digit, the 3 would already
  // fill the four positions.
  Keys({'1', '2', '3', '4'});  // the fourth digit fills the field and ends it
  EXPECT_EQ(FieldNumber(12, 22, 4, "Number Of Labels To Print: ", 0, 0, 0, 32767), 1234);
  EXPECT_EQ(Kit().last_key, '4');
  Keys({kEnter});
  EXPECT_EQ(FieldNumber(12, 22, 4, "", 0, 0, 0, 32767), 0);
}

TEST_F(FieldTest, NumberEmptyOrEscKeepsTheOldValue) {
  // Alt-D empties the field, and Enter on an empty field gives back the 7 rather than 0.
  Keys({kAltD, kEnter});
  EXPECT_EQ(FieldNumber(12, 22, 4, "", 0, 7, 0, 32767), 7);
  Kit().end_keys.set(kEsc);
  // Esc drops the digit typed before it. The value returned is the old one, so a caller has to
  // look at last_key to learn that the entry was abandoned.
  Keys({'5', kEsc});
  EXPECT_EQ(FieldNumber(12, 22, 4, "", 0, 7, 0, 32767), 7);
  EXPECT_EQ(Kit().last_key, kEsc);
}

TEST_F(FieldTest, InvalidNumberMessageBelowTheField) {
  // The field reads "-": not a number.
  Keys({kAltD, '-', kEnter, ' ', '4', kEnter});
  // The space is used up by the message and does not reach the field; the 4 then follows the kept
  // minus sign to make -4.
  EXPECT_EQ(FieldNumber(12, 22, 4, "Count: ", 0, 0, -100, 32767), -4);
  EXPECT_EQ(Beeps(), 1);
  const std::string message = "Invalid number - press any key to resume";
  // Keys 0 to 2 are Alt-D, the minus and Enter, so key 3 is the one that answers the message.
  const ScreenBuffer& shown = Before(3);
  // The message is 40 characters long and centred, which puts its start at column 20.
  EXPECT_EQ(shown.Text(40 - 20, 23, 40), message);
  EXPECT_EQ(shown.At(20, 23).fg, kLightRed);
  EXPECT_EQ(shown.At(20, 23).bg, kBlack);
  // Gone when editing resumes, with the text kept.
  EXPECT_EQ(Before(4).Text(20, 23, 40), std::string(40, ' '));
  // "Count: " is 7 wide from column 12, so the field begins at 19.
  EXPECT_EQ(Before(4).Text(19, 22, 4), "-   ");
}

TEST_F(FieldTest, RangeMessageAboveOnTheLastRowAndEscReset) {
  Kit().mono = true;
  // 9 fills the one-position field and ends it; Esc at the message brings back 1.
  Keys({'9', kEsc, kEnter});
  // Row 25 has no row below it, so the message goes to row 24.
  EXPECT_EQ(FieldNumber(3, 25, 1, "Which One (1-5) : ", 0, 1, 1, 5), 1);
  const std::string message = "Error value must be in the range 1 to 5 - press any key to resume";
  const ScreenBuffer& shown = Before(1);
  // The message has 65 characters; 65 / 2 is 32, so it starts at column 8.
  int col = 40 - static_cast<int>(message.size()) / 2;
  EXPECT_EQ(shown.Text(col, 24, static_cast<int>(message.size())), message);
  EXPECT_EQ(shown.At(col, 24).fg, kWhite);
  EXPECT_EQ(Before(2).Text(21, 25, 1), "1");
  EXPECT_EQ(Beeps(), 0);

  Keys({'9', ' ', '3'});  // any other key keeps the 9 to correct
  EXPECT_EQ(FieldNumber(3, 25, 1, "Which One (1-5) : ", 0, 1, 1, 5), 3);
}

class ChooseTest : public HeadlessFixture {
 protected:
  // The underscores become blanks on the screen, so a word may hold its own margins, and the
  // blanks between them part the words. The 4 is the word highlighted at the start, counted from
  // 1.
  int Choose() { return FieldChoose(8, 22, kPrompt, "_Auto_ _Single_ _Multi_ _Exit_", 4); }
  static constexpr const char* kPrompt = "Choose: (Use arrows & ENTER) ==> ";
  // The column of the first word: the prompt starts at 8 and is 33 characters long.
  static constexpr int kWords = 8 + 33;
};

TEST_F(ChooseTest, WordsSideBySideWithTheCurrentHighlighted) {
  Kit().edit_fg = kWhite;
  Kit().edit_bg = kBlack;
  Keys({kEnter});
  EXPECT_EQ(Choose(), 4);
  const ScreenBuffer& s = Before(0);
  EXPECT_EQ(s.Text(8, 22, 33), kPrompt);
  EXPECT_EQ(s.Text(kWords, 22, 30), " Auto   Single   Multi   Exit ");
  // " Auto ", " Single " and " Multi " with a blank after each take 6 + 8 + 7 + 3 = 24 columns.
  // The highlight is the editing colours swapped, and the blank before the word stays out of it.
  EXPECT_EQ(s.At(kWords + 24, 22).bg, kWhite);  // " Exit "
  EXPECT_EQ(s.At(kWords + 24, 22).fg, kBlack);
  EXPECT_EQ(s.At(kWords + 23, 22).bg, kBlack);
  EXPECT_EQ(s.At(kWords, 22).bg, kBlack);
  // The highlight goes once the choice is made.
  EXPECT_EQ(TheScreen().At(kWords + 24, 22).bg, kBlack);
}

TEST_F(ChooseTest, MovingKeysWrapAndEndingKeys) {
  // Every case starts at word 4: Right wraps to 1, and Left then Shift-Tab go to 3 and 2. Esc ends
  // the choice without being in the end-key set and returns the word reached so far, so last_key
  // alone tells it from Enter.
  struct Case {
    std::vector<int> keys;
    int result, last_key;
  } cases[] = {
      {{kRight, kEnter}, 1, kEnter},
      {{kTab, kSpace, kEnter}, 2, kEnter},
      {{kLeft, kShiftTab, kEnter}, 2, kEnter},
      {{kUp, kEnter}, 3, kEnter},
      {{kDown, kDown, kEsc}, 2, kEsc},
      {{'x', kF5}, 4, kF5},  // x refused; F5 of the end-key set
  };
  Kit().end_keys.set(kF5);
  Kit().end_keys.set(kDown);  // the editor's set holds Down: it still moves
  // No SetUp is needed between these cases, as each one uses up its keys; the beeps add up to the
  // single one for the x.
  for (const Case& c : cases) {
    for (int k : c.keys) backend.Push(k);
    EXPECT_EQ(Choose(), c.result);
    EXPECT_EQ(Kit().last_key, c.last_key);
  }
  EXPECT_EQ(Beeps(), 1);
}

}  // namespace
}  // namespace morv
