// The library and start picture chosen from the *.SHP files and their names.
#include "tests/common/file_faults.h"
#include "tests/editor/picture_fixture.h"

namespace morv {
namespace {

// The contents of an .SDR file: name records of 16 bytes end to end, so two names make 32 bytes.
std::string Names(std::initializer_list<std::string> names) {
  std::string bytes;
  for (const std::string& n : names) bytes += RecordText(NameRecord(n));
  return bytes;
}

// The rows a pick list shows from row 21 on, trimmed, up to `count`.
std::vector<std::string> ListRows(const ScreenBuffer& s, int count) {
  std::vector<std::string> rows;
  for (int r = 21; r < 21 + count; ++r) {
    std::string t = Cp437ToUtf8(s.Text(1, r, 80));
    // The outermost border characters enclose the row. Each is three bytes in UTF-8, hence the 3
    // skipped after the left one. A row without two borders ends the list, so fewer than `count`
    // rows may come back.
    std::size_t a = t.find("│"), b = t.rfind("│");
    if (a == std::string::npos || a == b) break;
    std::string inner = t.substr(a + 3, b - a - 3);
    // The set is matched byte by byte, so single bytes of the arrows are trimmed too; the ASCII
    // names used here lose nothing by it.
    std::size_t first = inner.find_first_not_of(" ►◄"), last = inner.find_last_not_of(" ►◄");
    rows.push_back(first == std::string::npos ? "" : inner.substr(first, last - first + 1));
  }
  return rows;
}

// Pins the pick list to row 20 with five rows, so that its first entry stands on row 21, where
// ListRows begins.
class LibraryChoiceTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    Kit().pick_top_row = 20;
    Kit().pick_rows = 5;
  }
};

TEST_F(LibraryChoiceTest, TwoLibrariesAndThreeNames) {
  WriteFile("A.SHP", "");
  WriteFile("B.SHP", "");
  WriteFile("A.SDR", Names({"Apple", "Pear", "Plum"}));
  // Enter takes A. In the second list two Downs go from NONE past Apple to Pear, which is picture
  // 1 because pictures count from 0.
  Keys({kEnter, kDown, kDown, kEnter});
  EXPECT_EQ(ChooseLibrary(), "A");
  EXPECT_EQ(LibraryChoice().PictureStart, 1);
  EXPECT_EQ(ListRows(ScreenAt(0), 2), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Text(ScreenAt(1), 5, 20, 34), "Choose the Picture you want Loaded");
  EXPECT_EQ(ListRows(ScreenAt(1), 4), (std::vector<std::string>{"===== NONE =====", "Apple", "Pear", "Plum"}));
}

TEST_F(LibraryChoiceTest, EachRowStartsAtItsOwnPicture) {
  struct Case {
    const char* what;
    std::string sdr;
    std::vector<std::string> rows;
    std::vector<int> starts;  // of each row, picked with Down from the top
  };
  // A start is the record's place in the file, not the row's place in the list: with record 1 left
  // out, Three is on the third row but still starts at 2. The 8 bytes after two whole records make
  // no name.
  const Case cases[] = {
      {"40 bytes: two names", Names({"One", "Two"}) + "12345678", {"===== NONE =====", "One", "Two"}, {-1, 0, 1}},
      {"a control character leaves a record out", Names({"One", "\x01Gone", "Three", "Four"}),
       {"===== NONE =====", "One", "Three", "Four"}, {-1, 0, 2, 3}},
      {"a record of zeros", std::string(16, '\0') + Names({"Two"}), {"===== NONE =====", "Two"}, {-1, 1}},
      {"empty", "", {"===== NONE ====="}, {-1}},
  };
  for (const Case& c : cases) {
    WriteFile("PICS.SHP", "");
    WriteFile("PICS.SDR", c.sdr);
    for (std::size_t row = 0; row < c.starts.size(); ++row) {
      screens.taken.clear();
      Keys({kEsc});  // any key that leaves the list takes its row
      for (std::size_t d = 0; d < row; ++d) Keys({kDown});
      Keys({kEnter});
      ASSERT_EQ(ChooseLibrary(), "PICS") << c.what;
      EXPECT_EQ(LibraryChoice().PictureStart, c.starts[row]) << c.what << ", row " << row + 1;
      if (row == 0) {
        EXPECT_EQ(ListRows(ScreenAt(1), static_cast<int>(c.rows.size())), c.rows) << c.what;
      }
    }
  }
}

TEST_F(LibraryChoiceTest, NoLibraryGivesAnEmptyName) {
  WriteFile("PICS.SDR", Names({"One"}));
  // A leftover value, to show that the call itself sets the start back to 0.
  LibraryChoice().PictureStart = 7;
  EXPECT_EQ(ChooseLibrary(), "");
  EXPECT_EQ(LibraryChoice().PictureStart, 0);
}

TEST_F(LibraryChoiceTest, ALibraryWithoutItsNamesIsReported) {
  WriteFile("PICS.SHP", "");
  // The first Enter takes PICS, the second closes the message box. The result is nullopt, which
  // keeps a failure apart from the empty name that means no library.
  Keys({kEnter, kEnter});
  EXPECT_EQ(ChooseLibrary(), std::nullopt);
  EXPECT_NE(Text(ScreenAt(1), 12).find("Cannot read PICS.SDR: No such file or directory"), std::string::npos);
  EXPECT_TRUE(screens.keys.empty());
}

TEST_F(LibraryChoiceTest, ADirectoryThatCannotBeReadIsReportedNotTakenForEmpty) {
  WriteFile("PICS.SHP", "");
  FileFaults faults;
  // The first directory read fails although PICS.SHP is there, so an empty name would wrongly say
  // that no library exists.
  faults.FailAt(FileOp::kDirRead, 1, EACCES);
  Keys({kEnter});
  EXPECT_EQ(ChooseLibrary(), std::nullopt);
  EXPECT_NE(Text(ScreenAt(0), 12).find("Cannot read the current directory: Permission denied"), std::string::npos);
}

TEST_F(LibraryChoiceTest, NamesAreFoundWithoutRegardToCaseAndSorted) {
  WriteFile("b.shp", "");
  WriteFile("A.Shp", "");
  WriteFile("c.txt", "");
  WriteFile("B.SDR", Names({"One"}));
  // Down and Enter take b, whose names come from B.SDR; the last Enter takes NONE there.
  Keys({kDown, kEnter, kEnter});
  EXPECT_EQ(ChooseLibrary(), "b");
  EXPECT_EQ(ListRows(ScreenAt(0), 3), (std::vector<std::string>{"A", "b"}));
}

TEST_F(LibraryChoiceTest, ListsHoldTheFirstFiveHundred) {
  std::vector<std::string> many;
  for (int i = 0; i < 600; ++i) many.push_back("Name " + std::to_string(i));
  std::string sdr;
  for (const std::string& n : many) sdr += RecordText(NameRecord(n));
  // Padded to three digits, 7 becoming L007, so that sorting by name is also sorting by number and
  // End lands on a known library.
  for (int i = 0; i < 501; ++i) WriteFile("L" + std::string(3 - std::to_string(i).size(), '0') + std::to_string(i) + ".SHP", "");
  WriteFile("L499.SDR", sdr);
  Keys({kEnd, kEnter, kEnd, kEnter});
  EXPECT_EQ(ChooseLibrary(), "L499");  // the 500th of 501
  EXPECT_EQ(LibraryChoice().PictureStart, 498);  // row 500: "NONE" and 499 names
}

}  // namespace
}  // namespace morv
