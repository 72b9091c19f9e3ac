/*
 * Checks what the editor draws against the exact text, columns and colours expected on the
 * 80-column screen, and what drawing writes back into the label record. The tests set shared state
 * through Editor(), List() and the mode calls, draw, then read cells back through TheScreen() or
 * the fixture's Row(). ApplyGraphicMode sets the line widths, so it comes before ShowLine. The
 * title's flashing is timed by the delays the backend adds up, not by a clock.
 */
#include "common/contact.h"
#include "tests/editor/editor_fixture.h"

namespace morv {
namespace {

using EditScreenTest = EditorTest;

TEST_F(EditScreenTest, ShowLineAlignsAndStoresTheText) {
  struct Case {
    int graphic, mode, just;
    std::string text, stored;
    int start;
  };
  const std::string c56 = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  // Under graphic 2 the lines are 34, 56 and 17 cells wide in modes 1, 2 and 4; centring "hi" in
  // 34 leaves (34 - 2) / 2 = 16 spaces on each side. The start columns centre these widths in the
  // 56 cells from column 16: 16 + (56 - 34) / 2 = 27. Under graphic 1, mode 2 has 32 cells, so
  // centring drops 12 of the 56 characters at each end.
  const Case cases[] = {
      {2, 1, 1, "  hi ", "hi" + std::string(32, ' '), 27},
      {2, 1, 2, "hi", std::string(16, ' ') + "hi" + std::string(16, ' '), 27},
      {2, 1, 3, "hi", std::string(32, ' ') + "hi", 27},
      {2, 4, 2, "abc", std::string(7, ' ') + "abc" + std::string(7, ' '), 35},
      {2, 1, 1, "", std::string(34, ' '), 27},
      {2, 1, 5, "  hi  ", "hi", 27},  // other justification: trimmed only
      {2, 2, 2, c56, c56, 16},
      {1, 2, 2, c56, c56.substr(12, 32), 29},  // characters 13 to 44
      {1, 1, 1, std::string(30, 'x'), std::string(19, 'x'), 36},
      {1, 3, 3, std::string(30, 'y'), std::string(19, 'y'), 36},
      {1, 4, 1, "enlarged", "enlarged ", 41},
  };
  for (const Case& c : cases) {
    ApplyGraphicMode(c.graphic);
    LabelRecord& l = List().LabelBuffer;
    l.SetMode(2, static_cast<uint8_t>(c.mode));
    l.SetJustification(2, static_cast<uint8_t>(c.just));
    l.SetLine(2, c.text);
    ShowLine(12);
    EXPECT_EQ(l.Line(2), c.stored) << c.graphic << "/" << c.mode << "/" << c.just << " '" << c.text << "'";
    EXPECT_EQ(Editor().StartCol[2], c.start);
    EXPECT_EQ(TheScreen().Text(c.start, 12, static_cast<int>(c.stored.size())), c.stored);
    EXPECT_EQ(TheScreen().At(c.start, 12).fg, kLightGrey);
  }
}

TEST_F(EditScreenTest, NarrowerLayoutCutsForGood) {
  LabelRecord& l = List().LabelBuffer = BlankRecord();
  l.SetLine(1, std::string(30, 'n'));
  ApplyGraphicMode(1);
  ShowLine(11);
  ApplyGraphicMode(2);
  ShowLine(11);
  // The 34-cell layout pads the line with spaces again, but the 11 letters dropped at 19 are no
  // longer in the record.
  EXPECT_EQ(TrimSpaces(l.Line(1)), std::string(19, 'n'));
  EXPECT_EQ(Row(11, 16, 26), "░░░░░░░░░░░");
  EXPECT_EQ(Row(11, 5, 14), "  Normal  ");
}

TEST_F(EditScreenTest, ApplyGraphicModeOtherValuesChangeNothing) {
  ApplyGraphicMode(1);
  ApplyGraphicMode(0);
  EXPECT_TRUE(Editor().PrintWithPicture);
  EXPECT_EQ(Editor().LayoutMaxLen[1], 19);
  ApplyGraphicMode(2);
  EXPECT_FALSE(Editor().PrintWithPicture);
  EXPECT_EQ(Editor().LayoutMaxLen[2], 56);
}

TEST(TimeText, Examples) {
  EXPECT_EQ(TimeText(9, 5, 7), "9:05:07 a.m.");
  EXPECT_EQ(TimeText(0, 30, 0), "0:30:00 a.m.");
  EXPECT_EQ(TimeText(12, 0, 0), "12:00:00 p.m.");
  EXPECT_EQ(TimeText(12, 30, 0), "12:30:00 p.m.");
  // Hours past 12 lose 12 and are padded to two places, while the 9 above gets no leading space
  // and hour 0 stays 0.
  EXPECT_EQ(TimeText(13, 5, 0), " 1:05:00 p.m.");
  EXPECT_EQ(TimeText(23, 59, 59), "11:59:59 p.m.");
}

TEST_F(EditScreenTest, EditorRowsAsDrawn) {
  ApplyScreenMode(1);
  List().LabelBuffer = BlankRecord();
  DrawEditor();
  EXPECT_EQ(Row(6), "   ┌──────────────────────┬──────────────────────────────────────────────────┐  ");
  EXPECT_EQ(Row(7, 1, 12), "   │ Time : ");
  EXPECT_EQ(Row(7, 26, 80), " │                   MORVEK v8.4                    │  ");
  EXPECT_EQ(Row(8), "   ├──────────┬───────────┴────────────────────────────────────────────┬─────┤  ");
  EXPECT_EQ(Row(9), "   │LINE  MODE│ LINE CONTENTS                                          │LINE#│  ");
  EXPECT_EQ(Row(10), "   ├──────────┼────────────────────────────────────────────────────────┼─────┤  ");
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(Row(10 + i), "   │  Normal  │░░░░░░░░░░░                                  ░░░░░░░░░░░│  " +
                               std::to_string(i) + "  │  ");
  EXPECT_EQ(Row(16), "   ├──────────┴──────────┬───┬───┬─────────────────────────────────────┴─────┤  ");
  EXPECT_EQ(Row(17), "   │  Press F8 For Help  │ G │ S │        " + std::string(kAuthorCredit) +
                         "               │  ");
  EXPECT_EQ(Row(18), "   └─────────────────────┴───┴───┴───────────────────────────────────────────┘  ");
  // Colours: clock area, mode and line columns, shadow.
  EXPECT_EQ(TheScreen().At(5, 7).bg, kCyan);
  EXPECT_EQ(TheScreen().At(26, 7).bg, kCyan);
  EXPECT_EQ(TheScreen().At(27, 7).bg, kBlack);
  EXPECT_EQ(TheScreen().At(5, 11).bg, kBlue);
  EXPECT_EQ(TheScreen().At(15, 15).bg, kBlue);
  EXPECT_EQ(TheScreen().At(16, 15).bg, kBlack);
  EXPECT_EQ(TheScreen().At(75, 13).bg, kBlue);
  EXPECT_EQ(TheScreen().At(3, 19).fg, kDarkGrey);
  // Row 17 has 8 + 20 + 15 cells between its last two borders, so a credit of another length would
  // move the right edge off column 78.
  EXPECT_EQ(std::string(kAuthorCredit).size(), 20u);
}

TEST_F(EditScreenTest, IndicatorsFollowGraphicModeAndSound) {
  ApplyScreenMode(1);
  DrawEditor();
  Editor().GraphicFlag = 1;
  List().Settings.SoundToggle = true;
  ShowIndicators();
  EXPECT_EQ(TheScreen().At(27, 17).bg, kGreen);
  EXPECT_EQ(TheScreen().At(27, 17).fg, kBlack);
  EXPECT_EQ(TheScreen().At(33, 17).bg, kCyan);
  Editor().GraphicFlag = 0;  // leaves G as it was
  List().Settings.SoundToggle = false;
  ShowIndicators();
  EXPECT_EQ(TheScreen().At(27, 17).bg, kGreen);
  EXPECT_EQ(TheScreen().At(33, 17).bg, kBlack);
}

TEST_F(EditScreenTest, FlashTitleEndsBlackAndIsPaced) {
  FlashTitle();
  EXPECT_EQ(TheScreen().At(28, 7).bg, kBlack);
  EXPECT_EQ(TheScreen().At(77, 7).fg, kWhite);
  EXPECT_GT(backend.delayed_ms, 100);
  EXPECT_LT(backend.delayed_ms, 500);
}

TEST_F(EditScreenTest, FlashTitleEndsAtOnceOnAKeyTypedAhead) {
  backend.typed_ahead = true;
  backend.Push(kF10);
  FlashTitle();
  EXPECT_EQ(backend.delayed_ms, 0);
  EXPECT_EQ(TheScreen().At(28, 7).bg, kBlack);
  EXPECT_EQ(TheScreen().At(77, 7).bg, kBlack);
  EXPECT_EQ(backend.keys.size(), 1u);  // still there for the command loop
}

TEST_F(EditScreenTest, FlashTitleEndsWithinAMillisecondOfAKeyTypedDuringIt) {
  struct KeyAfterTenMs : HeadlessBackend {
    void Delay(int ms) override {
      HeadlessBackend::Delay(ms);
      // The base class adds the step to delayed_ms first, so the key shows up in the same call
      // that reaches 10 ms.
      typed_ahead = delayed_ms >= 10;
    }
  } later;
  later.Push(kF10);
  SetBackend(&later);
  FlashTitle();
  // The other backend is a local, gone before TearDown runs, so the fixture's own must be back in
  // place by then.
  SetBackend(&backend);
  // Equality needs a wait cut into steps that land on 10; steps of 4 ms would end at 12.
  EXPECT_EQ(later.delayed_ms, 10);
  EXPECT_EQ(later.keys.size(), 1u);
}

}  // namespace
}  // namespace morv
