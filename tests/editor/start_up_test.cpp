/*
 * Checks how command-line arguments become a list size, a setup switch and a list name, and how a
 * start stops on a bad name or a truncated list. The arguments are joined into one text, and each
 * Take function cuts its own part out of it. The refused starts run the editor itself and compare
 * the RunErrorStop it throws.
 */
#include "editor/start_up.h"

#include <filesystem>

#include "common/toolkit/text.h"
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

}  // namespace
}  // namespace morv
