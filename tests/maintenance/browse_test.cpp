/*
 * Drives the tagging browser with scripted keys and checks the cells it leaves on the screen. A
 * test writes a list file, queues two N answers to get past the questions, then queues browser
 * keys and runs until the keys run out, so the screen can be read as the browser last drew it. The
 * last test instead leaves with Esc and reads the list file back. Loops that run several scripts
 * reset the program before each one, since tags and screen would otherwise carry over.
 */
#include <cstdio>

#include "common/text/text.h"
#include "common/toolkit/keyboard.h"
#include "maintenance/browse_tags.h"
#include "tests/maintenance/tidy_fixture.h"

namespace morv {
namespace {

// Five characters up to 9999, so the name and its end fit the buffer, and a six-column read of the
// list shows one blank after it.
std::string Numbered(int k) {
  char s[8];
  std::snprintf(s, sizeof s, "L%04d", k);
  return s;
}

// The browser on a list of `labels` labels in `slots` slots, after N N.
class BrowseTest : public TidyTest {
 protected:
  void Open(int labels, int slots) {
    std::vector<std::string> names;
    for (int k = 1; k <= labels; ++k) names.push_back(Numbered(k));
    WriteFile("MORVEK.LST", Bytes(MakeList(names, slots)));
    keys.Type("nn");
  }
  void Browse(const std::vector<int>& script) {
    for (int k : script) keys.Push(k);
    RunUntilKeysEnd();
  }
  // Names in the column, the cursor row and the record shown.
  void ExpectColumn(int first_entry, int cursor_row) {
    // The column shows twelve entries, on rows 3 to 14. With first_entry 988, row 14 holds entry
    // 999. Entries past labels_ must be blank, not left over from an earlier page.
    for (int r = 3; r <= 14; ++r) {
      int entry = first_entry + r - 3;
      EXPECT_EQ(TextAt(2, r, 6), PadRight(entry <= labels_ ? Numbered(entry) : "", 6, ' ')) << "row " << r;
    }
    for (int r = 3; r <= 14; ++r) EXPECT_EQ(CellAt(12, r).bg, r == cursor_row ? kLightGrey : kBlack) << "row " << r;
    // The record shown is the one under the bar: first entry 13 with the bar on row 14 gives 13 +
    // 14 - 3 = 24.
    int p = first_entry + cursor_row - 3;
    EXPECT_EQ(TextAt(60, 23, 15), PadRight(" Record: " + std::to_string(p), 15, ' '));
  }
  // Must equal the label count given to Open in a test that calls ExpectColumn; Open does not set
  // it.
  int labels_ = 1000;
};

TEST_F(BrowseTest, Screen) {
  Open(1000, 1000);
  Browse({});
  EXPECT_EQ(CellAt(1, 2).ch, 218);
  EXPECT_EQ(CellAt(24, 15).ch, 217);
  EXPECT_EQ(CellAt(1, 17).ch, 218);
  EXPECT_EQ(CellAt(80, 23).ch, 217);
  EXPECT_EQ(TextAt(30, 3, 6), "Press:");
  EXPECT_EQ(TextAt(30, 5, 38), "   [Spacebar] ....to Tag/Untag Labels ");
  EXPECT_EQ(TextAt(30, 7, 41), "   [Enter] .......to Start Delete Process");
  EXPECT_EQ(TextAt(30, 9, 25), "   [ESC] .........to Exit");
  EXPECT_EQ(TextAt(30, 11, 42), "Use Cursor keys to navigate thru the names");
  EXPECT_EQ(TextAt(30, 12, 14), "of the labels.");
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(TextAt(2, 17 + i, 7), "Line " + std::to_string(i) + ">");
    EXPECT_EQ(CellAt(2, 17 + i).fg, kYellow);
    EXPECT_EQ(TextAt(10, 17 + i, 56), PadRight("L0001 line " + std::to_string(i), 56, ' '));
    EXPECT_EQ(CellAt(80, 17 + i).ch, 179);
  }
  // An untagged label leaves the plain border line here, in the same eight cells where " Tagged "
  // appears for a tagged one.
  EXPECT_EQ(TextAt(36, 17, 8), std::string(8, '\xC4'));
  EXPECT_EQ(CellAt(60, 23).fg, kBlack);
  EXPECT_EQ(CellAt(74, 23).bg, kLightGrey);
  EXPECT_EQ(CellAt(2, 3).fg, kBlack);  // the bar
  EXPECT_EQ(CellAt(2, 4).fg, kWhite);
  ExpectColumn(1, 3);
}

TEST_F(BrowseTest, Moves) {
  struct Case {
    const char* what;
    std::vector<int> script;
    int first_entry, cursor_row;
  } cases[] = {
      {"End shows 988 to 999", {kEnd}, 988, 14},
      {"Down past row 14 scrolls", std::vector<int>(12, kDown), 2, 14},
      {"Up on row 3 at the top stays", {kUp, kUp}, 1, 3},
      {"Up on row 3 scrolls back", {kEnd, kUp, kPgUp, kUp}, 975, 3},
      {"PgDn", {kPgDn}, 13, 14},
      {"PgDn at the end is clamped", {kEnd, kPgDn, kDown}, 988, 14},
      {"PgUp at the top", {kDown, kPgUp}, 1, 3},
      {"Home", {kEnd, kHome}, 1, 3},
      {"ignored keys", {kDown, kF1, 'a', 128, 129, 133, kLeft, kRight, kTab}, 1, 4},
  };
  // From row 3, eleven Downs bring the bar to row 14 and the twelfth scrolls the list to entry 2.
  // A page is twelve entries: PgDn goes from 1 to 13 with the bar at the bottom, PgUp from 988 to
  // 976 with the bar at the top, and one more Up scrolls to 975.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetMorvtidy();
    Open(1000, 1000);
    for (int k : c.script) keys.Push(k);
    RunUntilKeysEnd();
    ExpectColumn(c.first_entry, c.cursor_row);
  }
}

TEST_F(BrowseTest, SpaceTagsAndUntags) {
  struct Case {
    const char* what;
    std::vector<int> script;
    bool entry2_tagged, mark_shown;
    int row4_fg;
  } cases[] = {
      {"tagged under the cursor", {kDown, kSpace}, true, true, kBlack},
      {"tagged away from the cursor", {kDown, kSpace, kUp}, true, false, kCyan},
      {"Space twice", {kDown, kSpace, kSpace}, false, false, kBlack},
      {"Space twice, away", {kDown, kSpace, kSpace, kUp}, false, false, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetMorvtidy();
    Open(20, 30);
    Browse(c.script);
    EXPECT_EQ(Tidy().TidyTable[2].tag, c.entry2_tagged ? 1 : 0);
    // Row 4 is entry 2. Under the bar its text is black whether tagged or not, so there the mark
    // on row 17 tells the two apart; away from the bar a tagged name is cyan and a plain one
    // white.
    EXPECT_EQ(CellAt(2, 4).fg, c.row4_fg);
    EXPECT_EQ(TextAt(36, 17, 8), c.mark_shown ? " Tagged " : std::string(8, '\xC4'));
    EXPECT_EQ(CellAt(36, 17).bg, c.mark_shown ? kRed : kBlack);
    EXPECT_EQ(CellAt(36, 17).fg, kWhite);
  }
}

TEST_F(BrowseTest, PastTheEndOfTheFileShowsBlankLines) {
  labels_ = 3;
  Open(3, 5);
  // End goes to 988 however short the list is, so the bar stands on record 999 while the file ends
  // at record 5.
  Browse({kEnd});
  ExpectColumn(988, 14);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(TextAt(10, 17 + i, 56), std::string(56, ' ')) << "line " << i;
}

TEST_F(BrowseTest, TagPastTheEndChangesNothing) {
  Open(3, 5);
  // The Space falls on entry 999, past the file. Enter still rewrites the list, and Esc then
  // leaves the browser.
  for (int k : {kEnd, kSpace, kEnter, kEsc}) keys.Push(k);
  EXPECT_EQ(RunTidy(), 0);
  std::string after = FileText("MORVEK.LST");
  // The header and the five slots: the rewrite neither drops a record nor lengthens the file to
  // reach the tagged entry.
  EXPECT_EQ(after.size(), 6u * kRecordSize);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(TrimSpaces(RecordOf(after, k).Name()), Numbered(k));
}

}  // namespace
}  // namespace morv
