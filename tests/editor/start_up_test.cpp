#include "editor/start_up.h"

#include "tests/editor/editor_fixture.h"

namespace morv {
namespace {

TEST(CommandLine, ListSizeAndName) {
  struct Case {
    std::vector<std::string> args;
    int size;
    std::string rest;
  };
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

}  // namespace
}  // namespace morv
