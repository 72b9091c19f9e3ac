// The setup screen: what it shows, the changes and their limits, and the
// settings start-up stores after it.
#include "editor/setup_screen.h"

#include "editor/display.h"
#include "editor/start_up.h"
#include "tests/editor/editor_fixture.h"

namespace morv {
namespace {

// Two routes are tested: StoredAfter goes through RunMorvek, so a change has to reach the list
// file, while the other fixture tests call SetupScreen or DrawSetup directly on settings held in
// memory.
class SetupScreenTest : public EditorTest {
 protected:
  // morvek with "/S" on a default list with `settings`, `keys` for the setup
  // screen, then F10; the settings bytes 1 to 10 it stored.
  std::vector<uint8_t> StoredAfter(const std::vector<uint8_t>& settings, std::vector<int> keys) {
    // One test calls this once for each table row, so the state a former run left in memory must
    // go before the next list is made.
    ResetMorvek();
    MakeDefaultList(settings);
    for (int k : keys) backend.Push(k);
    // Keys are taken strictly in order: the setup screen has to end on the last of `keys`, so that
    // F10 and Y reach the editor behind it.
    backend.Push(kF10);
    backend.Push('Y');
    RunMorvek({"/S"});
    // A key left over means a screen ended earlier than the script expects, and the stored bytes
    // would then belong to another path.
    EXPECT_TRUE(backend.keys.empty());
    return StoredSettings();
  }
  // The screen as it was when the setup screen took key `n` of a run.
  std::string SeenRow(std::size_t n, int row) const {
    // The screen holds code page 437, the expected rows are UTF-8 with box characters. at() throws
    // if the run took fewer than n + 1 keys.
    return Cp437ToUtf8(backend.seen.at(n).Text(1, row, 80));
  }
};

TEST_F(SetupScreenTest, ShowsTheListTheDisplayAndTheSettings) {
  backend.display_code = 7;
  backend.ansi_loaded = false;
  List().ListName = "NEWLIST";
  List().Settings = EditorSettings{.NextLabel = 100, .ScreenMode = 2, .OverlayScreen = 0, .SoundToggle = true,
                             .EraseOnExit = false};
  // Enter accepts the offered N, so a single key ends the screen and seen[0] is the untouched
  // first drawing.
  backend.Push(kEnter);
  SetupScreen(-1);
  const std::string rows[] = {
      "┌[ MORVEK SETUP ]──────────────────────────────────────────────────────────────┐",
      "│                                                                              │",
      "│   LST file.................: NEWLIST   (Amount: -1)                          │",
      "│   Adapter / Monitor Type...: VGA Adapter with Analog Mono Monitor            │",
      "│   ANSI Loaded..............: NO                                              │",
      "│                                                                              │",
      "│ 1.) Screen Mode............: MONO                                            │",
      "│ 2.) NextLabel value........: 100                                             │",
      "│ 3.) Sound Toggle...........: ON                                              │",
      "│ 4.) Overlay Screen.........: NO                                              │",
      "│ 5.) Erase Screen on Exiting: NO                                              │",
      "│                                                                              │",
      "│                                                                              │",
      "│ Change Anything ? N                                                          │",
      "└──────────────────────────────────────────────────────────────────────────────┘",
  };
  // Screen rows count from 1 and the array from 0: row 7, the Screen Mode line, is rows[6].
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(SeenRow(0, r), rows[r - 1]) << r;
  // The item numbers and values bright, the captions dim.
  const ScreenBuffer& s = backend.seen.at(0);
  // At takes the column first, then the row. On row 7 the digit 1 is in column 3, its bracket in
  // 5, the colon in 30; the bright part starts at the blank in 31, one before the value.
  EXPECT_EQ(s.At(3, 7).fg, kWhite);
  EXPECT_EQ(s.At(5, 7).fg, kLightGrey);
  EXPECT_EQ(s.At(30, 7).fg, kLightGrey);
  EXPECT_EQ(s.At(31, 7).fg, kWhite);
  EXPECT_EQ(s.At(2, 1).fg, kWhite);
  EXPECT_EQ(s.At(40, 8).bg, kBlack);
  // What the other settings show.
  List().Settings = EditorSettings{.NextLabel = 5, .ScreenMode = 0, .OverlayScreen = 2, .SoundToggle = false,
                             .EraseOnExit = true};
  backend.display_code = 8;
  backend.ansi_loaded = true;
  // DrawSetup takes no key, so from here on Row reads the screen as it is now instead of a picture
  // in backend.seen.
  DrawSetup(-1);
  EXPECT_EQ(Row(4, 32, 68), "VGA Adapter with Analog Color Monitor");
  EXPECT_EQ(Row(5, 32, 34), "YES");
  EXPECT_EQ(Row(7, 32, 40), "COMPOSITE");
  EXPECT_EQ(Row(9, 32, 34), "OFF");
  // Both column bounds count: 32 to 58 is 27 cells, 23 of text and the four blanks drawn after it.
  EXPECT_EQ(Row(10, 32, 58), "YES w/Normal Background    ");
  EXPECT_EQ(Row(11, 32, 34), "YES");
  List().Settings.OverlayScreen = 1;
  DrawSetup(-1);
  EXPECT_EQ(Row(10, 32, 52), "YES w/ANSI Screen    ");
  // With ANSI loaded, drawing leaves the value 1 alone; the table below has the case without ANSI,
  // where 1 is stored as 2.
  EXPECT_EQ(List().Settings.OverlayScreen, 1);
}

TEST_F(SetupScreenTest, ChangesTheirLimitsAndWhatIsStored) {
  struct Case {
    const char* what;
    std::vector<uint8_t> settings;  // bytes 1 to 10
    bool ansi;
    std::vector<int> keys;
    std::vector<uint8_t> stored;
  };
  const std::vector<uint8_t> base = {5, 1, 0, 0, 0, 1, 1, 1, 8, 0};
  // Positions count from 1 as in the file, so {1, 72} sets v[0], the NextLabel value.
  auto with = [&](std::initializer_list<std::pair<int, uint8_t>> bytes) {
    std::vector<uint8_t> v = base;
    for (auto [at, b] : bytes) v[static_cast<std::size_t>(at - 1)] = b;
    return v;
  };
  // Y and a digit pick an item, Enter closes it, and the last Enter answers N. NextLabel stays
  // within 0 to 72: from 5, Right, Right, Left gives 6 and the x does nothing. Byte 10 is stored
  // as 0 even when nothing is changed.
  const Case cases[] = {
      {"no at once", with({{10, 1}}), true, {kEnter}, base},
      {"NextLabel 100, Enter", with({{1, 100}}), true, {'Y', '2', kEnter, kEnter}, with({{1, 72}})},
      {"NextLabel 0, Left", with({{1, 0}}), true, {'Y', '2', kLeft, kEnter, kEnter}, with({{1, 0}})},
      {"NextLabel 72, Right", with({{1, 72}}), true, {'Y', '2', kRight, kRight, kEnter, kEnter}, with({{1, 72}})},
      {"NextLabel up and down", base, true, {'Y', '2', kRight, kRight, kLeft, 'x', kEnter, kEnter}, with({{1, 6}})},
      {"overlay 1 without ANSI", with({{3, 1}}), false, {kEnter}, with({{3, 2}})},
      {"overlay steps 0 1 2 0", base, true, {'Y', '4', kSpace, kEnter, kEnter}, with({{3, 1}})},
      {"overlay steps 2 0", with({{3, 2}}), true, {'Y', '4', kSpace, kEnter, kEnter}, base},
      {"overlay without ANSI: 0 2", base, false, {'Y', '4', kSpace, kSpace, kEnter, kEnter}, base},
      {"screen mode 2 to 0", with({{2, 2}}), true, {'Y', '1', kSpace, kEnter, kEnter}, with({{2, 0}})},
      {"sound and erase", base, true, {'Y', '3', kSpace, kEnter, 'Y', '5', kSpace, kEnter, kEnter},
       with({{4, 1}, {5, 1}})},
      {"item field keeps the last item", base, true, {'Y', '5', kSpace, kEnter, 'Y', kEnter, kSpace, kEnter, kEnter},
       base},
      {"item out of range asked again", base, true, {'Y', '9', 'x', '2', kRight, kEnter, kEnter},
       with({{1, 6}})},
  };
  for (const Case& c : cases) {
    // The checks inside StoredAfter don't know the case, so the trace adds its name to their
    // failures.
    SCOPED_TRACE(c.what);
    backend.ansi_loaded = c.ansi;
    EXPECT_EQ(StoredAfter(c.settings, c.keys), c.stored) << c.what;
  }
}

TEST_F(SetupScreenTest, SoundActsAtOnce) {
  List().Settings.SoundToggle = false;
  for (int k : std::initializer_list<int>{'Y', '3', kSpace, 'x', kEnter, kEnter}) backend.Push(k);
  SetupScreen(0);
  // The click comes with the keys read after the space, not before.
  EXPECT_TRUE(Kit().key_click);
  EXPECT_TRUE(Kit().window_sound);
  // Six keys are read but only x, Enter and Enter follow the space that turns sound on, hence
  // three clicks.
  EXPECT_EQ(std::count(speaker.tones.begin(), speaker.tones.end(), std::make_pair(100, 5)), 3);
}

TEST(AdapterName, TheTableOfCodes) {
  // Codes 3 and 10 lie between known ones and 255 is the top of a byte: gaps get the fallback
  // name, not a neighbour's.
  const std::pair<int, const char*> cases[] = {
      {0, "No Display"}, {1, "Monochrome with Mono Monitor"}, {7, "VGA Adapter with Analog Mono Monitor"},
      {8, "VGA Adapter with Analog Color Monitor"}, {12, "MCGA Adapter with Analog Color Monitor"},
      {3, "Unknown Monitor Type"}, {10, "Unknown Monitor Type"}, {255, "Unknown Monitor Type"},
  };
  for (auto [code, name] : cases) EXPECT_EQ(AdapterNameOf(code), name) << code;
}

}  // namespace
}  // namespace morv
