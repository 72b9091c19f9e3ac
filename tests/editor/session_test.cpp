// Whole morvek sessions on the headless backend, driven by key scripts.
#include "common/dos_files.h"
#include "editor/start_up.h"
#include "tests/editor/editor_fixture.h"

namespace morv {
namespace {

class SessionTest : public EditorTest {
 protected:
  void Keys(std::initializer_list<int> keys) {
    for (int k : keys) backend.Push(k);
  }
  void Type(const std::string& text) { backend.Type(text); }
  void Quit() { Keys({kF10, 'Y'}); }
  int Run(const std::vector<std::string>& args = {}) {
    int code = RunMorvek(args);
    EXPECT_TRUE(backend.keys.empty()) << backend.keys.size() << " keys left";
    return code;
  }
};

TEST_F(SessionTest, FirstStartCreatesTheDefaultList) {
  Keys({kEnter});  // the setup screen: nothing to change
  Quit();
  EXPECT_EQ(Run(), 0);
  std::vector<uint8_t> bytes = FileBytes("MORVEK.LST");
  ASSERT_EQ(bytes.size(), 894u * 1001);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1, bytes.begin() + 11),
            (std::vector<uint8_t>{5, 1, 1, 1, 1, 1, 1, 1, 8, 0}));
  EXPECT_EQ(List().ListName, "MORVEK");
  EXPECT_FALSE(FileExists("LPT1.PRN"));  // nothing was printed
}

TEST_F(SessionTest, FirstStartWithCountAndName) {
  Keys({kEnter});
  Quit();
  Run({"/L0010", "newlist"});
  EXPECT_EQ(FileBytes("MORVEK.LST").size(), 894u * 11);
  EXPECT_EQ(StartUp().SetupAmount, -1);
  std::vector<uint8_t> bytes = FileBytes("NEWLIST.LST");
  ASSERT_EQ(bytes.size(), 894u * 11);
  EXPECT_EQ(bytes[9], 8);
  EXPECT_EQ(bytes[1], ' ');
}

TEST_F(SessionTest, F10AnsweredNoStaysOnTheLine) {
  MakeDefaultList();
  Keys({kDown, kF10, 'N'});
  Type("x");
  Quit();
  Run();
  EXPECT_EQ(Loop().CurrentLine, 2);
  EXPECT_EQ(TrimSpaces(List().LabelBuffer.Line(2)), "x");
}

TEST_F(SessionTest, MovingKeysKeepTheLineInRange) {
  MakeDefaultList();
  struct Case {
    std::vector<int> keys;
    int line;
  };
  const Case cases[] = {
      {{kUp}, 1}, {{kPgDn, kEnter}, 5}, {{kPgDn, kDown}, 5}, {{kPgDn, kUp}, 4}, {{kEnter, kEnter, kPgUp}, 1},
  };
  for (const Case& c : cases) {
    ResetMorvek();
    for (int k : c.keys) backend.Push(k);
    Quit();
    Run();
    EXPECT_EQ(Loop().CurrentLine, c.line) << c.keys.size();
  }
}

TEST_F(SessionTest, F1StepsToTheNextModeThatFits) {
  MakeDefaultList();
  Keys({kF1});  // empty line: Normal to Condensed
  Keys({kF1, kF1, kF1});  // Underlined, Enlarged, back to Normal
  Type(std::string(34, 'w'));  // fills the Normal field: the field ends, no command
  Keys({kF1});  // 34 fits Condensed (56) only
  Keys({kF1});  // and not back to Normal or Underlined or Enlarged
  Quit();
  Run();
  EXPECT_EQ(List().LabelBuffer.Mode(1), kCondensed);
  EXPECT_EQ(TrimSpaces(List().LabelBuffer.Line(1)), std::string(34, 'w'));
}

TEST_F(SessionTest, F3RepeatsThePreviousLineAndF6Clears) {
  MakeDefaultList();
  Type("top");
  Keys({kF1, kF7, kEnter});  // line 1 Condensed, centred
  Keys({kF3});              // line 2 := line 1 text and mode, not its justification
  Quit();
  Run();
  const LabelRecord& l = List().LabelBuffer;
  EXPECT_EQ(l.Mode(2), kCondensed);
  EXPECT_EQ(l.Justification(2), 1);
  EXPECT_EQ(TrimSpaces(l.Line(2)), "top");
  EXPECT_EQ(l.Line(2).substr(0, 3), "top");
  EXPECT_EQ(l.Line(1), std::string(26, ' ') + "top");  // centred in 56, trailing removed for the field

}

TEST_F(SessionTest, F6ClearsTheLineThenTheWholeLabel) {
  MakeDefaultList();
  Type("a");
  Keys({kF1, kF7, kEnter});  // line 1 Condensed, centred
  Type("b");
  Keys({kF6});  // line 2 has text: only its text goes
  Keys({kF6});  // now blank: the whole label
  Quit();
  Run();
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(TrimSpaces(List().LabelBuffer.Line(i)), "") << i;
    EXPECT_EQ(List().LabelBuffer.Mode(i), kNormal) << i;
  }
  EXPECT_EQ(List().LabelBuffer.Justification(1), 2);  // justifications stay
  EXPECT_EQ(Editor().GraphicFlag, 2);
}

// morvek upper-cases a to z as typed: "jürgen" is stored as JüRGEN, and
// JÜRGEN typed later is that label, asked to be overwritten.
TEST_F(SessionTest, ANameTypedInAnotherCaseIsTheSameLabel) {
  MakeDefaultList();
  Keys({kF9, 'S'});
  Type("j\x81rgen");
  Keys({kEnter, kF9, 'S'});
  Type("J\x9ARGEN");
  Keys({kEnter, 'Y'});
  Quit();
  Run();
  EXPECT_NE(Cp437ToUtf8(backend.seen[backend.seen.size() - 3].Text(1, 22, 80)).find("JÜRGEN Exists!.  Overwrite ?"),
            std::string::npos);
  EXPECT_EQ(Record("MORVEK.LST", 1).Name(), "J\x9ARGEN" + std::string(14, ' '));
  EXPECT_TRUE(IsFreeSlot(Record("MORVEK.LST", 2)));
}

TEST_F(SessionTest, SaveOverwriteReloadAndAnotherList) {
  MakeDefaultList();
  Type("Hello");
  Keys({kF7, kF7, kEnter});  // line 1 right-justified
  Type("World");
  Keys({kF1, kF9, 'S'});  // line 2 Condensed; save
  Type("  abc ");
  Keys({kEnter});
  Quit();
  Run();
  LabelRecord r = Record("MORVEK.LST", 1);
  EXPECT_EQ(r.bytes[0], 20);
  EXPECT_EQ(r.Name(), "ABC" + std::string(17, ' '));
  EXPECT_EQ(r.Line(1), std::string(29, ' ') + "Hello" + std::string(22, ' '));
  EXPECT_EQ(r.Line(2), "World" + std::string(51, ' '));
  EXPECT_EQ(r.Mode(2), kCondensed);
  EXPECT_EQ(r.Justification(1), 3);
  EXPECT_EQ(r.GraphicFlag(), 2);
  EXPECT_EQ(r.Line(3), std::string(56, ' '));
  EXPECT_TRUE(IsFreeSlot(Record("MORVEK.LST", 2)));

  // Overwrite: "no" asks again, an empty name then saves nothing.
  ResetMorvek();
  Keys({kF9, 's'});
  Type("ABC");
  Keys({kEnter});
  Keys({'N'});  // ABC Exists!.  Overwrite ? no
  Keys({kEnter});  // empty name
  Keys({kF9, 'S'});
  Type("ABC");
  Keys({kEnter, 'Y'});
  Quit();
  Run();
  EXPECT_EQ(List().LabelCount, 1);
  EXPECT_TRUE(IsFreeSlot(Record("MORVEK.LST", 2)));
  EXPECT_EQ(TrimSpaces(Record("MORVEK.LST", 1).Line(1)), "");  // overwritten with the empty label

  // Reload from a fresh start, then take the label to another list.
  ResetMorvek();
  {
    std::vector<uint8_t> bytes = FileBytes("MORVEK.LST");
    std::copy(r.bytes.begin(), r.bytes.end(), bytes.begin() + kRecordSize);
    std::ofstream("MORVEK.LST", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                       static_cast<std::streamsize>(bytes.size()));
  }
  Keys({kF9, 'L', kEnter});  // the only name
  Keys({kF2});
  Type("other");
  Keys({kEnter, 'Y'});
  Keys({kF9, 'S'});
  Type("COPY");
  Keys({kEnter});
  Quit();
  Run();
  EXPECT_EQ(TrimSpaces(List().LabelBuffer.Line(1)), "Hello");
  EXPECT_EQ(List().ListName, "OTHER");
  std::vector<uint8_t> other = FileBytes("OTHER.LST");
  ASSERT_EQ(other.size(), 894u * 1001);
  LabelRecord copy = Record("OTHER.LST", 1);
  EXPECT_EQ(TrimSpaces(copy.Name()), "COPY");
  EXPECT_EQ(copy.Line(1), r.Line(1));
  EXPECT_EQ(copy.Line(2), r.Line(2));
  EXPECT_EQ(copy.Mode(2), kCondensed);
}

TEST_F(SessionTest, PickListKeepsItsWidthAfterARestart) {
  MakeDefaultList();
  Keys({kF9, 'S'});
  Type("AB");
  Keys({kEnter, kF9, 'L'});  // the pick list, still open when the keys run out
  EXPECT_THROW(RunMorvek({}), KeysExhausted);
  const std::string just_saved = Row(20) + Row(21) + Row(22);
  EXPECT_EQ(List().NameTable[1], "AB" + std::string(18, ' '));
  ResetMorvek();
  Keys({kF9, 'L'});
  EXPECT_THROW(RunMorvek({}), KeysExhausted);
  EXPECT_EQ(Row(20) + Row(21) + Row(22), just_saved);
}

TEST_F(SessionTest, LoadingTakesTheLabelsGraphicMode) {
  MakeDefaultList();
  std::vector<uint8_t> bytes = FileBytes("MORVEK.LST");
  LabelRecord with = Named("WITH"), never = Named("NEVER");
  with.SetGraphicFlag(1);
  with.SetLine(1, "picture");
  never.SetGraphicFlag(0);
  never.SetLine(1, std::string(30, 'c'));
  std::vector<LabelRecord> records(1001, BlankRecord());
  std::copy_n(bytes.begin(), kRecordSize, records[0].bytes.begin());
  records[1] = with;
  records[2] = never;
  WriteRecords("MORVEK.LST", records);
  Keys({kF9, 'L', kEnter});  // WITH: the picture layout
  Quit();
  Run();
  EXPECT_EQ(Editor().GraphicFlag, 1);
  EXPECT_TRUE(Editor().PrintWithPicture);
  EXPECT_EQ(Editor().MaxLen[1], 19);

  ResetMorvek();
  Keys({kF9, 'L', kEnter, kF9, 'L', kDown, kEnter});  // WITH, then NEVER (flag 0)
  Quit();
  Run();
  EXPECT_EQ(Editor().GraphicFlag, 2);
  EXPECT_FALSE(Editor().PrintWithPicture);
  EXPECT_EQ(TrimSpaces(List().LabelBuffer.Line(1)), std::string(30, 'c'));
}

TEST_F(SessionTest, F2RefusesBadNamesAndAnEmptyNameDoesNothing) {
  MakeDefaultList();
  Keys({kF2});
  Type("a:b");
  Keys({kEnter});  // refused: asked again
  Type("*");
  Keys({kEnter});  // a wildcard too
  Keys({kEnter});  // empty: nothing
  Keys({kF2});
  Type("test");
  Keys({kEnter, 'N'});  // not confirmed
  Quit();
  Run();
  EXPECT_EQ(List().ListName, "MORVEK");
  EXPECT_FALSE(FileExists("TEST.LST"));
  EXPECT_FALSE(FileExists("A:B.LST"));
}

TEST_F(SessionTest, The1001stLabelIsRefused) {
  LabelRecord h = BlankRecord();
  h.bytes[10] = 0;
  std::vector<LabelRecord> records{h};
  for (int i = 1; i <= 1000; ++i) records.push_back(Named("L" + std::to_string(i)));
  WriteRecords("MORVEK.LST", records);
  Keys({kF9, 'S'});
  Type("NEW");
  Keys({kEnter, kEnter});  // the message box
  Quit();
  Run();
  EXPECT_EQ(List().LabelCount, 1000);
  EXPECT_EQ(FileBytes("MORVEK.LST").size(), 894u * 1001);
}

}  // namespace
}  // namespace morv
