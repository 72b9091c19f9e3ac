// End to end: addresses from a spreadsheet imported with morvcsv, then
// printed by morvek's Auto run to a file, in a real terminal.
#include <unistd.h>

#include "tests/terminal/tmux_session.h"
#include "tests/tools/csv_fixture.h"

namespace morv {
namespace {

// Runs morvcsv and then morvek in one tmux pane, works the menus by keys and compares the printed
// bytes with a stream built by hand. The CSV and the print file both live in the scratch
// directory. Keys are held back until the screen they belong to shows, since one sent early could
// reach another screen.
TEST(CsvTerminal, ImportedAddressesPrintWithAuto) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  WriteText("addresses.csv",
            "Name,Line1,Line2,Line3,mode1,align3\r\n"
            "smith,John Smith,\"12 High St, Flat 2\",London,enlarged,right\r\n"
            "müller,Anna Müller,Hauptstraße 5,Köln,,\r\n"
            "\"o'neil\",\"Pat \"\"Paddy\"\" O'Neil\",1 Main Rd,Dublin,condensed,centre\r\n");
  const std::string out = (dir.path() / "OUT.PRN").string();
  // With && a failed import never starts morvek, so the first WaitFor fails and shows the pane
  // with the import's message.
  TmuxSession tmux(MORV_BIN_DIR "/morvcsv import addresses.csv && " MORV_BIN_DIR "/morvek",
                   {.dir = dir.path(), .env = {{"MORVEK_SOUND", "off"}, {"MORVEK_PRINTER", "file:" + out}}});
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help"));
  tmux.Keys({"F5"});
  ASSERT_TRUE(tmux.WaitFor("Choose:"));
  tmux.Keys({"Right", "Enter"});  // Exit -> Auto

  auto line = [](const std::string& on, const std::string& text, const std::string& off) {
    return on + text + off + "\r\n";
  };
  const std::string blank(34, ' '), feed = "\x1B\x02\n\n\n\n\n";
  // Text and padding fill the mode's width: 17 enlarged, 34 normal, 56 condensed. "John Smith" is
  // 10 characters plus 7 spaces; "London", set right, is 28 spaces plus 6. Umlauts count as one
  // byte here, though the CSV holds two.
  const std::string want = line("\x0E", "John Smith       ", "\x12") +
                           line("", "12 High St, Flat 2" + std::string(16, ' '), "") +
                           line("", std::string(28, ' ') + "London", "") + line("", blank, "") + line("", blank, "") +
                           feed + line("", "Anna M\x81ller" + std::string(23, ' '), "") +
                           line("",
                                "Hauptstra\xE1"
                                "e 5" +
                                    std::string(21, ' '),
                                "") +
                           line("", "K\x94ln" + std::string(30, ' '), "") + line("", blank, "") + line("", blank, "") +
                           feed + line("\x0F", "Pat \"Paddy\" O'Neil" + std::string(38, ' '), "\x12") +
                           line("", "1 Main Rd" + std::string(25, ' '), "") +
                           line("", std::string(14, ' ') + "Dublin" + std::string(14, ' '), "") + line("", blank, "") +
                           line("", blank, "") + feed;
  std::string printed;
  // Polls for about 5 s (250 times 20 ms). Output that stays short still reaches the comparison,
  // which then shows what did arrive.
  for (int i = 0; i < 250 && printed.size() < want.size(); ++i, usleep(20'000)) printed = FileText(out);
  EXPECT_EQ(printed, want);
  // The menu must be gone before F10, or the key could go to it.
  ASSERT_TRUE(tmux.WaitFor("Choose:", 5000, false));
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("Are you Sure ?"));
  tmux.Type("Y");
  EXPECT_EQ(tmux.WaitExit(), 0);
}

}  // namespace
}  // namespace morv
