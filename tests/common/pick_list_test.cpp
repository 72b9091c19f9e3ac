/*
 * Runs the pick list with queued keys and checks the result as well as the screens on the way.
 * Before(n) is the screen just before key n was read, counted from 0, so it shows the effect of
 * the n keys ahead of it. Result indexes count from 1. The look and the extra end keys come from
 * the shared Kit settings, which must be in place before the list opens.
 */
#include "common/toolkit/pick_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/toolkit/keyboard.h"
#include "tests/common/headless_fixture.h"

namespace morv {
namespace {

// The editor's look: frame from row 20 with five rows asked for.
class PickListTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Kit().pick_top_row = 20;
    Kit().pick_rows = 5;
    Kit().pick_item_fg = kWhite;
    Kit().pick_item_bg = kBlue;
    Kit().pick_high_fg = kWhite;
    Kit().pick_high_bg = kRed;
  }
  static std::vector<std::string> Names(int n) {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back("NAME" + std::to_string(i));
    return names;
  }
  // The keys must finish with one that ends the list, such as kEnter, kEsc or a key set in
  // pick_end_keys.
  PickResult Pick(const std::vector<std::string>& names, std::initializer_list<int> keys) {
    Keys(keys);
    return PickFromList(names);
  }
};

TEST_F(PickListTest, FourNamesFromRow20EndOnRow25) {
  const std::vector<std::string> names = {"ALPHA", "BETA", "GAMMA", "DELTA"};
  ScreenBuffer before = TheScreen();
  PickResult r = Pick(names, {kDown, kEnter});
  EXPECT_EQ(r.index, 2);
  EXPECT_EQ(r.key, kEnter);
  EXPECT_EQ(TheScreen(), before);

  // Item width 6, frame 12 wide from column 34 to 45, rows 20 to 25.
  const ScreenBuffer& s = Before(0);
  EXPECT_EQ(s.At(34, 20).ch, 218);
  EXPECT_EQ(s.At(45, 25).ch, 217);
  EXPECT_EQ(s.At(33, 20).ch, ' ');
  EXPECT_EQ(s.At(46, 20).ch, ' ');
  // The ten columns inside are the left arrow, two blanks, the item width of six and the right
  // arrow. Names therefore start at column 38, three past the first inner column.
  EXPECT_EQ(s.Text(35, 21, 10), "\x10  ALPHA \x11");
  EXPECT_EQ(s.At(35, 21).bg, kRed);
  EXPECT_EQ(s.At(44, 21).bg, kRed);
  EXPECT_EQ(s.Text(35, 22, 10), "   BETA   ");
  EXPECT_EQ(s.At(35, 22).bg, kBlue);
  EXPECT_EQ(s.Text(35, 24, 10), "   DELTA  ");
  EXPECT_EQ(s.At(45, 21).ch, 179);  // all shown: no marks
  EXPECT_EQ(s.At(45, 24).ch, 179);
  EXPECT_EQ(Before(1).Text(35, 22, 10), "\x10  BETA  \x11");
}

TEST_F(PickListTest, LongListShowsFourRowsWithMarks) {
  // NAME10 is one character longer than ALPHA, so the frame is 13 wide and its right edge, which
  // carries the marks, is column 46.
  const auto names = Names(10);
  // Four names are visible. After Home the first three Downs stay within NAME1 to NAME4; the
  // fourth scrolls to NAME2 to NAME5, leaving names hidden at both ends.
  PickResult r = Pick(names, {kEnd, kHome, kDown, kDown, kDown, kDown, kEsc});
  EXPECT_EQ(r.index, 5);
  EXPECT_EQ(r.key, kEsc);
  const ScreenBuffer& top = Before(0);
  EXPECT_EQ(top.At(36, 25).ch, 196);  // bottom edge on row 25
  EXPECT_EQ(top.At(38, 24).ch, 'N');
  EXPECT_EQ(top.At(46, 21).ch, 179);
  EXPECT_EQ(top.At(46, 24).ch, 25);  // ↓
  const ScreenBuffer& end = Before(1);
  EXPECT_EQ(end.Text(38, 24, 6), "NAME10");
  EXPECT_EQ(end.Text(38, 21, 6), "NAME7 ");
  EXPECT_EQ(end.At(46, 21).ch, 24);  // ↑
  EXPECT_EQ(end.At(46, 24).ch, 179);
  const ScreenBuffer& scrolled = Before(6);  // NAME5 at the bottom: marks both ways
  EXPECT_EQ(scrolled.Text(38, 24, 6), "NAME5 ");
  EXPECT_EQ(scrolled.At(46, 21).ch, 24);
  EXPECT_EQ(scrolled.At(46, 24).ch, 25);
}

TEST_F(PickListTest, MovingRules) {
  // Ten names do not fit in the four rows, four do, and the keys behave differently in the two
  // cases. A page is four names: PgDn goes from 2 to 6, PgUp from 10 to 6.
  struct Case {
    const char* name;
    int count;
    std::vector<int> keys;
    int index;
  } cases[] = {
      {"Up wraps when all are visible", 4, {kUp}, 4},
      {"Down wraps when all are visible", 4, {kEnd, kDown}, 1},
      {"Up stays when the list scrolls", 10, {kUp}, 1},
      {"Down stays when the list scrolls", 10, {kEnd, kDown}, 10},
      {"PgDn goes to the last when all are visible", 4, {kPgDn}, 4},
      {"PgUp goes to the first when all are visible", 4, {kEnd, kPgUp}, 1},
      {"PgDn moves a page when the list scrolls", 10, {kDown, kPgDn}, 6},
      {"PgDn stops at the last", 10, {kPgDn, kPgDn, kPgDn}, 10},
      {"PgUp moves a page when the list scrolls", 10, {kEnd, kPgUp}, 6},
      {"PgUp stops at the first", 10, {kDown, kPgUp}, 1},
      {"other keys do nothing", 4, {'x', kLeft}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is set up again so that a case does not start from the state the one before it
    // left.
    SetUp();
    for (int k : c.keys) backend.Push(k);
    backend.Push(kEnter);
    EXPECT_EQ(PickFromList(Names(c.count)).index, c.index);
  }
}

TEST_F(PickListTest, PageScrollKeepsTheRowInItsPlace) {
  const auto names = Names(10);
  // Down highlights NAME2 on the second row; PgDn adds four to the highlight and to the top name
  // alike, so the rows go from NAME1 to NAME4 to NAME5 to NAME8.
  Pick(names, {kDown, kPgDn, kEnter});
  const ScreenBuffer& s = Before(2);
  EXPECT_EQ(s.Text(38, 21, 6), "NAME5 ");
  EXPECT_EQ(s.At(35, 22).ch, 16);  // NAME6 highlighted on the second row, as NAME2 was
}

TEST_F(PickListTest, SpaceTagsAndEndKeys) {
  // Del ends the list only because it is set here.
  Kit().pick_end_keys.set(kDel);
  const std::vector<std::string> names = {"A", "B"};
  // Space switches the tag and stays on the name, so the second Space on B takes its tag off again
  // and the index is still 2.
  PickResult r = Pick(names, {kSpace, kDown, kSpace, kSpace, kDel});
  EXPECT_EQ(r.index, 2);
  EXPECT_EQ(r.key, kDel);
  EXPECT_EQ(Kit().last_key, kDel);
  const ScreenBuffer& s = Before(4);
  EXPECT_EQ(s.At(38, 21).ch, 251);  // A tagged
  EXPECT_EQ(s.At(38, 22).ch, ' ');  // B tagged and untagged
  EXPECT_EQ(Before(3).At(38, 22).ch, 251);
}

TEST_F(PickListTest, ShortListAndEmptyList) {
  const std::vector<std::string> one = {"ONLY"};
  Pick(one, {kEnter});
  // One name makes a frame of three rows, 20 to 22, although five are asked for. It is 11 wide,
  // which puts its left corner in column 35.
  EXPECT_EQ(Before(0).At(35, 22).ch, 192);  // frame closes below the one row
  std::vector<std::string> none;
  // No key is queued: an empty list has to return kEsc without waiting for one.
  EXPECT_EQ(PickFromList(none).key, kEsc);
}

}  // namespace
}  // namespace morv
