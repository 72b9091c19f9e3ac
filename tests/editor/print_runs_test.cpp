#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <fstream>

#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/windows.h"
#include "editor/print_runs.h"
#include "tests/editor/print_fixture.h"
#include "tests/editor/spacing_model.h"

namespace morv {
namespace {

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

class PrintRunTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    List().Settings.NextLabel = 2;
    SetLabel({"A"});
  }
  // The label of SetLabel({"A"}) as printed.
  static std::string LabelA() { return Crlf("A") + Crlf("") + Crlf("") + Crlf("") + Crlf("") + Feed(2); }

  // A list TEST.LST holding these label names (records 1...), opened.
  void OpenListOf(std::initializer_list<std::string> names) {
    std::vector<LabelRecord> records{BlankRecord()};
    for (const std::string& n : names) {
      LabelRecord r = Named(n);
      r.SetLine(1, n);
      r.SetJustification(1, 3);
      records.push_back(r);
    }
    records.push_back(BlankRecord());
    WriteRecords("TEST.LST", records);
    List().ListName = "TEST";
    OpenList();
    List().LabelCount = static_cast<int16_t>(names.size());
  }
  // A label of the list after the editor's re-alignment: line 1 right-aligned in 34.
  static std::string ListLabel(const std::string& name) {
    std::string blank = Crlf(Spaces(34));
    return Crlf(Spaces(34 - name.size()) + name) + blank + blank + blank + blank + Feed(2);
  }
};

TEST_F(PrintRunTest, EachModeWrapsItsLineInItsCodes) {
  SetLabel({"NORM", "COND", "UND", "ENL", "ZERO"}, {1, 2, 3, 4, 0});
  PrintLabelText();
  EXPECT_EQ(printer->bytes, Crlf("NORM") + Crlf("\x0F" "COND\x12") + Crlf(std::string("\x1B-\x01UND\x1B-\x00", 9)) +
                                Crlf("\x0E" "ENL\x12") + Crlf("ZERO") + Feed(2));
}

TEST_F(PrintRunTest, LabelFeedFollowsNextLabel) {
  const std::pair<int, std::string> cases[] = {{0, "\x1B\x02"}, {100, "\x1B\x02\n"}, {3, "\x1B\x02\n\n\n"}};
  for (const auto& [next, feed] : cases) EXPECT_EQ(LabelFeed(next), feed) << next;
}

TEST_F(PrintRunTest, PrintRowsPutTheLinesBesideThePicture) {
  SetLabel({"1", "2", "3", "4", "5"}, {1, 4, 1, 1, 1});
  PrintRows rows = BuildPrintRows(List().LabelBuffer);
  const std::string gap = Spaces(8);
  PrintRows want{"", gap + "1", "", gap + "\x0E" "2\x12", "", gap + "3", "", "", gap + "4", "", "", gap + "5", ""};
  EXPECT_EQ(rows, want);
}

// The pulse where the printer has the line, else the initialise command.
TEST_F(PrintRunTest, SingleInitialisesThePrinterFirst) {
  for (bool line : {true, false}) {
    SCOPED_TRACE(line ? "initialise line" : "no initialise line");
    printer->bytes.clear();
    printer->resets.clear();
    printer->initialise_line = line;
    Keys({kRight, kRight, kEnter});  // Exit -> Auto -> Single
    PrintRun();
    EXPECT_EQ(printer->bytes, (line ? "" : "\x1B@") + LabelA());
    EXPECT_EQ(printer->resets, std::vector<std::size_t>{0});
    EXPECT_EQ(Kit().last_key, kEnter);
    EXPECT_EQ(OpenWindowCount(), 0);
  }
  EXPECT_EQ(printer->commands_ended, 2);
}

TEST_F(PrintRunTest, ExitOrEscAtTheChoicePrintsNothing) {
  for (auto keys : {std::vector<int>{kEnter}, std::vector<int>{kRight, kEsc}}) {
    for (int k : keys) backend.Push(k);
    ScreenBuffer before = TheScreen();
    PrintRun();
    EXPECT_EQ(printer->bytes, "");
    EXPECT_EQ(printer->checks, 0);
    EXPECT_EQ(Kit().last_key, kEnter);
    EXPECT_EQ(TheScreen(), before);
  }
}

TEST_F(PrintRunTest, MultiPrintsTheCountedCopiesWithoutPulse) {
  Keys({kLeft, kEnter, '3', kEnter});  // Exit -> Multi, count 3
  PrintRun();
  EXPECT_EQ(printer->bytes, LabelA() + LabelA() + LabelA());
  EXPECT_EQ(printer->checks, 3 * 7);  // one check before each copy, one per send
  EXPECT_TRUE(printer->resets.empty());
  EXPECT_EQ(Kit().last_key, kEnter);
}

TEST_F(PrintRunTest, MultiWithCountZeroPrintsNothing) {
  SetLineEndKeys();  // the end keys of the editor's line, where F5 comes from
  const KeySet end_keys = Kit().end_keys;
  Keys({kLeft, kEnter, '0', kEnter});
  PrintRun();
  Keys({kLeft, kEnter, kEnter});  // empty answer keeps 0
  PrintRun();
  Keys({kLeft, kEnter, '3', kEsc});  // Esc leaves the field, keeping 0
  PrintRun();
  EXPECT_EQ(printer->bytes, "");
  EXPECT_EQ(printer->checks, 0);
  EXPECT_TRUE(backend.keys.empty());
  EXPECT_EQ(OpenWindowCount(), 0);
  EXPECT_EQ(Kit().end_keys, end_keys);
}

TEST_F(PrintRunTest, AutoPrintsEveryNamedLabelReAligned) {
  OpenListOf({"ONE", "  ", "THREE"});
  Keys({kRight, kEnter});
  PrintRun();
  EXPECT_EQ(printer->bytes, ListLabel("ONE") + ListLabel("THREE"));
  EXPECT_EQ(printer->checks, 2 * 7);  // the blank-named record is not even checked
  EXPECT_TRUE(printer->resets.empty());
  EXPECT_EQ(TrimSpaces(List().LabelBuffer.Name()), "THREE");
  EXPECT_EQ(Row(11, Editor().StartCol[1], Editor().StartCol[1] + 33), Spaces(29) + "THREE");
}

// Auto reads the labels after the one it prints with it; they stand for the
// list no longer than 50 ms. A printer slower than that gets a label another
// program saved meanwhile as it is now.
TEST_F(PrintRunTest, AutoToASlowPrinterPrintsALabelSavedMeanwhile) {
  OpenListOf({"ONE", "TWO"});
  struct SavedMeanwhile : ScriptedPrinter {
    uint8_t Status() override {
      if (!saved && bytes.find("ONE") != std::string::npos) {
        saved = true;
        LabelRecord r = Named("TWO");
        r.SetLine(1, "SAVED");
        r.SetJustification(1, 3);
        std::fstream f("TEST.LST", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(2 * kRecordSize);
        f.write(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
        f.close();
        usleep(60'000);  // a printer that takes its time over the first label
      }
      return ScriptedPrinter::Status();
    }
    bool saved = false;
  };
  auto p = std::make_unique<SavedMeanwhile>();
  printer = p.get();
  SetPrinterChannel(std::move(p));
  PrintAuto();
  EXPECT_EQ(printer->bytes, ListLabel("ONE") + ListLabel("SAVED"));
}

TEST_F(PrintRunTest, AutoShowsTheLabelNumberOverTheWaitingText) {
  OpenListOf({"ONE", "TWO"});
  PrintAuto();
  EXPECT_EQ(Row(22, 25, 55), "PrintinPrinting Label #2se Wait");
  EXPECT_EQ(TheScreen().At(32, 22).fg, kWhite);
  EXPECT_EQ(TheScreen().At(25, 22).fg, kBlink + kWhite);
}

TEST_F(PrintRunTest, AutoOnAnEmptyListReadsRecordOneAndPrintsNothing) {
  OpenListOf({});
  List().LabelBuffer.SetName("EDITED");
  PrintAuto();
  EXPECT_EQ(printer->bytes, "");
  EXPECT_EQ(printer->checks, 0);
  EXPECT_TRUE(IsFreeSlot(List().LabelBuffer));
}

// A list may end after its header, or before its end (one made on a full
// disk, or cut short): there is no record 1, nothing is printed, the label
// being edited stays and the program goes on.
TEST_F(PrintRunTest, AutoOnAListEndingAfterItsHeaderPrintsNothing) {
  // (A list shorter than its header is refused when it is opened.)
  for (std::size_t size : {std::size_t{kRecordSize}, std::size_t{kRecordSize} + 400}) {
    std::ofstream("SHORT.LST", std::ios::binary) << std::string(size, ' ');
    List().ListName = "SHORT";
    OpenList();
    List().LabelBuffer.SetName("EDITED");
    EXPECT_NO_THROW(PrintAuto()) << size;
    EXPECT_EQ(printer->bytes, "") << size;
    EXPECT_EQ(TrimSpaces(List().LabelBuffer.Name()), "EDITED") << size;
    CloseList();
  }
}

TEST_F(PrintRunTest, AutoIsNotEndedByAnEscFromAnEarlierCommand) {
  OpenListOf({"  ", "TWO"});
  PrinterPort().PrinterKey = kEsc;
  PrintAuto();
  EXPECT_EQ(printer->bytes, ListLabel("TWO"));
}

TEST_F(PrintRunTest, AutoWithPicturesPrintsEachLabelWithItsPicture) {
  OpenListOf({"ONE"});
  Editor().PrintWithPicture = true;
  PrintAuto();
  EXPECT_EQ(printer->bytes.substr(0, 6), std::string("\x1B\x41\x04\x1B\x32\r", 6));
  EXPECT_EQ(printer->checks, 1 + 1 + 13 * (1 + 88 + 1) + 5 + 1 + 1);
}

// The screen is brought up to date now and then while a run prints, never
// at each send: a repaint costs far more than a send.
TEST_F(PrintRunTest, AutoRepaintsNowAndThenNotAtEachSend) {
  OpenListOf({"A", "B", "C", "D", "E", "F", "G", "H"});
  Editor().PrintWithPicture = true;
  const int before = backend.presents;
  PrintAuto();
  EXPECT_GT(printer->checks, 8 * 1000);
  EXPECT_LT((backend.presents - before) * 100, printer->checks);
}

TEST_F(PrintRunTest, AutoEndsWhenThePictureOfALabelIsGivenUp) {
  OpenListOf({"A", "B"});
  Editor().PrintWithPicture = true;
  Statuses({0x90, 0x90, 0x30});  // the label's check, the opening, then pass 0's bit image
  Keys({kEsc});
  PrintAuto();
  EXPECT_EQ(printer->bytes, std::string("\x1B\x41\x04\x1B\x32\r", 6));
  EXPECT_EQ(TrimSpaces(List().LabelBuffer.Name()), "A");
}

TEST_F(PrintRunTest, BlankLabelIsFiveLineEndsAndTheFeed) {
  Editor().PrintWithPicture = true;
  BlankLabel();
  EXPECT_EQ(printer->bytes, "\r\n\r\n\r\n\r\n\r\n" + Feed(2));
  EXPECT_TRUE(printer->resets.empty());
  EXPECT_EQ(printer->commands_ended, 1);
}

// Text labels after a picture keep their 1/6-inch lines, on a printer with
// the initialise line and on one without.
TEST_F(PrintRunTest, TextAfterAPictureIsPrintedAtOneSixthInch) {
  for (bool line : {true, false}) {
    SCOPED_TRACE(line ? "initialise line" : "no initialise line");
    printer->bytes.clear();
    printer->resets.clear();
    printer->initialise_line = line;
    auto run = [&](bool picture, std::initializer_list<int> keys) {
      Editor().PrintWithPicture = picture;
      Keys(keys);
      PrintRun();
    };
    run(true, {kRight, kRight, kEnter});             // Single
    run(false, {kRight, kRight, kEnter});            // Single
    run(false, {kLeft, kEnter, '2', kEnter});        // Multi of 2
    BlankLabel();                                    // F4
    run(true, {kLeft, kEnter, '2', kEnter});         // Multi of 2
    BlankLabel();
    std::vector<int> want;
    for (const std::vector<int>& f : {Feeds(15, 4), Feeds(7, 12), Feeds(14, 12), Feeds(7, 12), Feeds(30, 4),
                                      Feeds(7, 12)})
      want.insert(want.end(), f.begin(), f.end());
    EXPECT_EQ(PlaySpacing(printer->bytes, PrinterMode::kIbm, printer->resets).feeds, want);
  }
}

// How each choice treats a printer that is not ready at its first check.
struct NotReadyCase {
  const char* where;
  std::function<void()> run;
  std::initializer_list<uint8_t> statuses;
  std::initializer_list<int> keys;
  std::function<std::string()> bytes;
};

TEST_F(PrintRunTest, NotReadyPrinterPerChoice) {
  const PrintRows rows = BuildPrintRows(List().LabelBuffer);
  auto single = [&] { PrintSingle(rows); };
  auto multi = [&] { PrintCopies(rows, 3); };
  auto blank = [] { BlankLabel(); };
  auto a = [] { return LabelA(); };
  auto none = [] { return std::string(); };
  auto blank_label = [] { return "\r\n\r\n\r\n\r\n\r\n" + Feed(2); };
  const NotReadyCase cases[] = {
      {"single, key", single, {0x30}, {'x'}, a},
      {"single, esc", single, {0x30}, {kEsc}, none},
      {"single, busy", single, {0x10}, {}, a},
      {"multi, key", multi, {0x00}, {'x'}, [] { return LabelA() + LabelA() + LabelA(); }},
      {"multi, esc", multi, {0x00}, {kEsc}, [] { return LabelA() + LabelA(); }},
      {"multi, busy", multi, {0x10}, {}, [] { return LabelA() + LabelA() + LabelA(); }},
      {"blank, key", blank, {0x30}, {'x'}, blank_label},
      {"blank, esc asks again", blank, {0x30, 0x98}, {kEsc, 'x'}, blank_label},
      {"blank, busy", blank, {0x10}, {}, blank_label},
      // Esc inside a send drops that string; the further sends go on.
      {"single, esc in the first line", single, {0x90, 0x30}, {kEsc},
       [] { return Crlf("") + Crlf("") + Crlf("") + Crlf("") + Feed(2); }},
      {"blank, esc while the feed waits", blank, {0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x30},
       {kEsc}, [] { return std::string("\r\n\r\n\r\n\r\n\r\n"); }},
      {"blank, esc while the last line end waits", blank, {0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x30},
       {kEsc}, [] { return std::string("\r\n\r\n\r\n\r\n"); }},
  };
  for (const NotReadyCase& c : cases) {
    SCOPED_TRACE(c.where);
    printer->bytes.clear();
    Statuses(c.statuses);
    for (int k : c.keys) backend.Push(k);
    c.run();
    EXPECT_EQ(printer->bytes, c.bytes());
    EXPECT_TRUE(backend.keys.empty());
    EXPECT_TRUE(printer->statuses.empty());
  }
}

TEST_F(PrintRunTest, NotReadyPrinterInAuto) {
  struct Case {
    const char* where;
    std::initializer_list<uint8_t> statuses;
    std::initializer_list<int> keys;
    std::string bytes;
    const char* last;  // the record left in LabelBuffer
  };
  const Case cases[] = {
      {"key at the first label", {0x30}, {'x'}, ListLabel("B") + ListLabel("C"), "C"},
      {"esc at the first label ends the run", {0x00}, {kEsc}, "", "A"},
      {"busy at the first label", {0x10}, {}, ListLabel("B") + ListLabel("C"), "C"},
      {"esc while the first feed waits ends the run", {0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x30}, {kEsc},
       ListLabel("A").substr(0, 5 * 36), "A"},
      {"esc in a line of the first label goes on", {0x90, 0x30}, {kEsc},
       ListLabel("A").substr(36) + ListLabel("B") + ListLabel("C"), "C"},
  };
  OpenListOf({"A", "B", "C"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    printer->bytes.clear();
    Statuses(c.statuses);
    for (int k : c.keys) backend.Push(k);
    PrintAuto();
    EXPECT_EQ(printer->bytes, c.bytes);
    EXPECT_EQ(TrimSpaces(List().LabelBuffer.Name()), c.last);
    EXPECT_TRUE(backend.keys.empty());
  }
}

}  // namespace
}  // namespace morv
