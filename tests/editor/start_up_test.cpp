#include "editor/start_up.h"

#include <filesystem>

#include "common/text/text.h"
#include "tests/editor/editor_fixture.h"

namespace morv {
namespace {

TEST(CommandLine, ListSizeAndName) {
  struct Case {
    std::vector<std::string> args;
    int size;
    std::string rest;
  };
  // A size that cannot be used, such as 0000, 9999 or 5XAB, gives the default of 1000, yet its
  // switch is still removed from the text.
  const Case cases[] = {
      {{}, 1000, ""},
      {{"/L0010", "newlist"}, 10, "NEWLIST"},
      {{"x", "/L5"}, 5, "X"},
      {{"/L5XAB"}, 1000, ""},
      {{"/L0000"}, 1000, ""},
      {{"/L9999"}, 1000, ""},
      {{"/l0050"}, 50, ""},
      {{"mylist/s"}, 1000, "MYLIST/S"},
      {{"mylist", "/S"}, 1000, "MYLIST/S"},
  };
  for (const Case& c : cases) {
    std::string text = BuildCommandText(c.args);
    EXPECT_EQ(TakeListSize(text), c.size) << text;
    EXPECT_EQ(text, c.rest);
  }
  std::string text = "MYLIST/S";
  EXPECT_TRUE(TakeSetupSwitch(text));
  EXPECT_EQ(text, "MYLIST");
  EXPECT_FALSE(TakeSetupSwitch(text));
  EXPECT_EQ(BuildCommandText({std::string(300, 'a')}).size(), 255u);
}

using StartUpTest = EditorTest;

// Refused as F2 refuses them, before anything is made: "A*" would be a
// pattern to a search for the list.
TEST_F(StartUpTest, ListNamesF2RefusesAreRefusedOnTheCommandLine) {
  for (const char* name : {"A*", "a?", "A B", "X[1]"}) {
    try {
      RunMorvek({name});
      ADD_FAILURE() << name << ": no stop";
    } catch (const RunErrorStop& e) {
      EXPECT_EQ(e.code, 2) << name;
      // Searching backwards from position 0 can match at the start alone, so this tests the
      // prefix.
      EXPECT_EQ(e.detail.rfind(UpperCase(name) + " is not a list name", 0), 0u) << e.detail;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 0) << name;
  }
}

TEST_F(StartUpTest, ASettingsListShorterThanItsHeaderIsSaidSo) {
  std::ofstream("MORVEK.LST") << "abc";
  try {
    RunMorvek({});
    ADD_FAILURE() << "no stop";
  } catch (const RunErrorStop& e) {
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.detail, "MORVEK.LST is too short to be a list (3 bytes)");
  }
}

// A run stopped anywhere leaves nothing for the next: after ResetMorvek the
// same keys on the same files show the same screens as at a first start.
TEST_F(StartUpTest, ARunAfterTheResetIsAFirstRun) {
  auto run = [&](std::initializer_list<int> keys) {
    std::filesystem::remove("WORK.LST");
    MakeDefaultList({5, 1, 2, 0, 0, 1, 1, 1, 8, 0});  // the shaded background
    backend.seen.clear();
    for (int k : keys) backend.Push(k);
    RunMorvek({"work"});
    // Each screen a key was read on, as text, the clock left out.
    std::vector<std::string> screens;
    for (ScreenBuffer& screen : backend.seen) {
      for (int col = 13; col <= 20; ++col) screen.At(col, 7).ch = ' ';
      std::string text;
      for (int row = 1; row <= kRows; ++row) text += std::string(screen.RowText(row)) + "\n";
      screens.push_back(text);
    }
    return screens;
  };
  auto save_and_quit = [&] { return run({'H', 'I', kDown, kF7, kF9, 'S', 'A', kEnter, kF10, 'Y'}); };
  const std::vector<std::string> first = save_and_quit();

  // Stopped in the pick list of F9 L, on the second line, the sound on, a
  // key typed ahead during a wait.
  EXPECT_THROW(run({kAltS, kDown, 'X', kF9, 'L'}), KeysExhausted);
  backend.Push('Q');
  backend.typed_ahead = true;
  backend.idle_polls_per_key = 0;
  EXPECT_FALSE(EscTypedAhead());
  ASSERT_TRUE(backend.keys.empty());
  backend.typed_ahead = false;
  backend.idle_polls_per_key = 1;
  ResetMorvek();
  const std::vector<std::string> again = save_and_quit();
  ASSERT_EQ(again.size(), first.size());
  for (std::size_t n = 0; n < first.size(); ++n) ASSERT_EQ(again[n], first[n]) << "at key " << n;
}

}  // namespace
}  // namespace morv
