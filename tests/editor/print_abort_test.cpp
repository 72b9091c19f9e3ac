// A picture print given up in the middle: the next print command first gives
// the printer what it still waits for (the bit image's missing columns, the
// 1/6-inch spacing), so the next label prints as text at 1/6 inch.
#include <gtest/gtest.h>

#include <functional>

#include "common/printer/picture_print.h"
#include "editor/print_runs.h"
#include "tests/editor/print_fixture.h"
#include "tests/editor/spacing_model.h"

namespace morv {
namespace {

class PrintAbortTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    List().Settings.NextLabel = 2;
    SetLabel({"L1", "L2", "L3", "L4", "L5"});
    List().LabelBuffer.Picture()[40] = 0xFF;
  }
  // Single with the picture, Esc at its `check`th status check.
  void GiveUpPictureAt(int check) {
    printer->statuses.assign(static_cast<std::size_t>(check - 1), 0x90);
    printer->statuses.push_back(0x30);
    Keys({kEsc});
    Editor().PrintWithPicture = true;
    PrintSingle(BuildPrintRows(List().LabelBuffer));
    ASSERT_TRUE(printer->statuses.empty());
    Editor().PrintWithPicture = false;
  }
  void OpenTextList() {
    std::vector<LabelRecord> records{BlankRecord(), List().LabelBuffer, List().LabelBuffer, BlankRecord()};
    WriteRecords("TEXT.LST", records);
    List().ListName = "TEXT";
    OpenList();
  }
};

// Checks of a Single with picture: its own, the opening, then per pass the
// text row (passes 1, 3, 5, 8, 11), the bit-image command, 88 data bytes and
// the line end.
constexpr int kOpening = 2;
constexpr int kPass0 = kOpening + 1;
constexpr int kPass1 = kPass0 + 90;
constexpr int kLabelFeed = kOpening + 13 * 90 + 5 + 1;

TEST_F(PrintAbortTest, TheNextCommandFirstSendsTheMissingColumnsAndTheSpacing) {
  GiveUpPictureAt(kPass0 + 1 + 25);  // the 26th data byte waits
  const std::size_t cut = printer->bytes.size();
  printer->initialise_line = false;
  PrintSingle(BuildPrintRows(List().LabelBuffer));
  EXPECT_EQ(printer->bytes.substr(cut, 63 + 5 + 2),
            std::string(63, '\0') + std::string("\x1B\x41\x0C\x1B\x32\x1B\x40", 7));
}

TEST_F(PrintAbortTest, TextAfterAGivenUpPictureIsAtOneSixthInch) {
  struct Where {
    const char* what;
    int check;
  };
  const Where wheres[] = {
      {"in the bit image", kPass0 + 1 + 25}, {"at the first data byte", kPass0 + 1},
      {"at the last data byte", kPass0 + 88}, {"at the bit-image command", kPass0},
      {"between passes, at a line end", kPass0 + 89}, {"between passes, at a text row", kPass1},
      {"at the label feed", kLabelFeed},
  };
  struct Next {
    const char* what;
    std::function<void()> run;
    int labels;
  };
  const Next nexts[] = {
      {"Single", [this] { PrintSingle(BuildPrintRows(List().LabelBuffer)); }, 1},
      {"Multi", [this] { PrintCopies(BuildPrintRows(List().LabelBuffer), 2); }, 2},
      {"Auto", [this] {
         OpenTextList();
         PrintAuto();
         CloseList();
       }, 2},
  };
  for (PrinterMode mode : {PrinterMode::kIbm, PrinterMode::kEpson})
    for (bool line : {false, true})
      for (const Where& where : wheres)
        for (const Next& next : nexts) {
          SCOPED_TRACE(testing::Message() << (mode == PrinterMode::kIbm ? "IBM, " : "Epson, ")
                                          << (line ? "initialise line, " : "ESC @, ") << where.what << ", then "
                                          << next.what);
          printer->bytes.clear();
          printer->resets.clear();
          printer->initialise_line = line;
          PrinterPort().owed.clear();
          GiveUpPictureAt(where.check);
          next.run();
          const SpacingPlay play = PlaySpacing(printer->bytes, mode, printer->resets);
          const std::size_t n = static_cast<std::size_t>(next.labels);
          ASSERT_GE(play.lines.size(), 5 * n);
          ASSERT_GE(play.feeds.size(), 7 * n);
          std::vector<std::string> want;
          for (std::size_t k = 0; k < n; ++k) want.insert(want.end(), {"L1", "L2", "L3", "L4", "L5"});
          EXPECT_EQ(std::vector<std::string>(play.lines.end() - 5 * n, play.lines.end()), want);
          EXPECT_EQ(std::vector<int>(play.feeds.end() - 7 * n, play.feeds.end()), Feeds(7 * next.labels, 12));
        }
}

// Given up before the opening, the printer has had nothing: nothing is owed.
TEST_F(PrintAbortTest, NothingIsOwedWhenNothingWasSent) {
  GiveUpPictureAt(kOpening);
  EXPECT_EQ(printer->bytes, "");
  PrintLabelText();
  EXPECT_EQ(printer->bytes.substr(0, 4), "L1\r\n");
}

}  // namespace
}  // namespace morv
