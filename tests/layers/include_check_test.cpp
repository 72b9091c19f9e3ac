// The include check every build runs: the tree's own table refuses an
// include against its layers, circles of modules are refused, and a table
// that cannot hold is refused with its line.
#include "layers/include_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/common/command_output.h"
#include "tests/common/scratch_dir.h"

namespace morv {
namespace {

namespace fs = std::filesystem;

// Relative paths land in the ScratchDir that is alive, so a test makes one before it writes. The
// folders come first because a stream does not create them. The temporary stream closes at the end
// of its statement, so the text is on disk before the check reads it; an existing file is
// overwritten.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A parse failure is reported but does not stop the caller, because the ASSERT forms need a
// function that returns void. The caller goes on with whatever the table holds.
LayerTable TableOf(const std::string& text) {
  LayerTable table;
  std::string error;
  EXPECT_TRUE(ParseLayerTable(text, table, error)) << error;
  return table;
}

std::string TreeTableText() {
  std::ifstream in(fs::path(MORV_SOURCE_DIR) / "layers/layers.txt");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each line gets its newline, so an empty result means no fault at all, and comparing the whole
// text also pins the number and order of the faults.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(IncludeCheck, TheTreesTableRefusesWhatRunsAgainstItsLayers) {
  const LayerTable table = TableOf(TreeTableText());
  struct Case {
    const char* what;
    const char* file;
    const char* line;
    const char* header;  // the file of the tree it includes, "" for none
    const char* fault;   // "" when it is allowed
  };
  const Case cases[] = {
      {"the list layer on the toolkit", "common/list/a.cpp", "#include \"common/toolkit/screen.h\"",
       "common/toolkit/screen.h",
       "common/list/a.cpp:1: list includes common/toolkit/screen.h of toolkit, which is not below it"},
      {"the toolkit on the real terminal", "common/toolkit/a.cpp", "#include \"common/platform/terminal_backend.h\"",
       "common/platform/terminal_backend.h", "toolkit includes common/platform/terminal_backend.h of terminal"},
      {"the platform on the toolkit", "common/platform/headless.cpp", "#include \"common/toolkit/kit.h\"",
       "common/toolkit/kit.h", "platform includes common/toolkit/kit.h of toolkit"},
      {"common/ on a program", "common/a.cpp", "#include \"editor/list_ops.h\"", "editor/list_ops.h",
       "base includes editor/list_ops.h of morvek"},
      {"a program on another's folder", "tools/pic/a.cpp", "#include \"preview/png_roll.h\"", "preview/png_roll.h",
       "morvpic includes preview/png_roll.h of morvview"},
      {"a path beside the file that climbs", "common/list/a.cpp", "#include \"../toolkit/screen.h\"",
       "common/toolkit/screen.h", "list includes common/toolkit/screen.h of toolkit"},
      {"angle brackets from the root", "common/list/a.cpp", "  #  include <common/toolkit/screen.h>",
       "common/toolkit/screen.h", "list includes common/toolkit/screen.h of toolkit"},
      {"a file in a folder of no layer", "common/newdir/a.cpp", "", "", "common/newdir/a.cpp: in no place"},
      {"the toolkit on the backend's interface", "common/toolkit/a.cpp", "#include \"common/platform/backend.h\"",
       "common/platform/backend.h", ""},
      {"the real terminal on the interface", "common/platform/terminal_backend.cpp",
       "#include \"common/platform/backend.h\"", "common/platform/backend.h", ""},
      {"a program far down", "editor/a.cpp", "#include \"common/text/cp437.h\"", "common/text/cp437.h", ""},
      {"a test on the layers under the programs", "tests/a.cpp", "#include \"common/sheets/sheet_template.h\"",
       "common/sheets/sheet_template.h", ""},
      {"a header of the system", "common/list/a.cpp", "#include <ncurses.h>", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    Write(c.file, std::string(c.line) + "\n");
    // The header is made, empty, so that the include leads to a file of the tree and brings in no
    // includes of its own. <ncurses.h> leads to no such file, and the check lets it pass.
    if (*c.header) Write(c.header, "");
    const std::string faults = Joined(CheckIncludes(table, dir.path()));
    // An allowed case needs its own comparison: find("") succeeds at position 0 in any text, so
    // the other branch would pass whatever was reported.
    if (*c.fault == '\0')
      EXPECT_EQ(faults, "");
    else
      EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
  }
}

TEST(IncludeCheck, ModulesThatIncludeEachOtherAreRefused) {
  // With one layer over dir/ no include can run against the layers, so a fault here comes from a
  // circle.
  const LayerTable table = TableOf("all dir/\n");
  {
    ScratchDir dir;
    // A header and its own source are one module, and no circle.
    Write("dir/kit.h", "#include \"dir/screen.h\"\n");
    Write("dir/kit.cpp", "#include \"dir/kit.h\"\n");
    Write("dir/screen.h", "");
    EXPECT_EQ(Joined(CheckIncludes(table, dir.path())), "");
    // Its source included from the module it includes closes one.
    Write("dir/screen.cpp", "// the screen\n#include \"kit.h\"\n");
    EXPECT_EQ(Joined(CheckIncludes(table, dir.path())),
              "dir/kit.h:1: a circle of modules: dir/kit -> dir/screen -> dir/kit (dir/kit.h:1, dir/screen.cpp:2)\n");
  }
  {
    ScratchDir dir;
    Write("dir/a.h", "#include \"dir/b.h\"\n");
    Write("dir/b.h", "#include \"dir/c.h\"\n");
    Write("dir/c.h", "");
    Write("dir/c.cpp", "#include \"dir/a.h\"\n");
    Write("dir/d.h", "#include \"dir/a.h\"\n");
    // c.h includes nothing; c.cpp closes the circle for the module dir/c. dir/d leads into the
    // circle but nothing leads back to it, so it is not named. The exact comparison also shows
    // that the circle is reported once, not again from b or c.
    EXPECT_EQ(Joined(CheckIncludes(table, dir.path())),
              "dir/a.h:1: a circle of modules: dir/a -> dir/b -> dir/c -> dir/a (dir/a.h:1, dir/b.h:1, dir/c.cpp:1)\n");
  }
}

TEST(IncludeCheck, ATableThatCannotHoldIsRefusedWithItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"a x/\n\na y/\n", "line 3: a second layer a"},
      {"a x/ -> b\n", "line 1: a stands on b, which is no layer"},
      {"a x/ -> b\n# b\nb y/\n  -> a\n", "round a circle"},
      {"a x/\nb x/\n", "line 2: x/ is a place of a already"},
      {"a x/file.cpp\n", "line 1: x/file.cpp is no folder"},
      {"  x/\n", "line 1: goes on no layer"},
      {"a -> b\nb y/\n", "line 1: a has no place"},
      {"a x/ -> b -> c\n", "two \"->\""},
  };
  for (const auto& [text, fault] : cases) {
    LayerTable table;
    std::string error;
    EXPECT_FALSE(ParseLayerTable(text, table, error)) << text;
    EXPECT_NE(error.find(fault), std::string::npos) << text << error;
  }
  // Lines that go on the one before, and the layers below, however far.
  const LayerTable table = TableOf("low a/\nmid b/\n  c/ -> low\ntop d/ -> mid\n");
  EXPECT_EQ(table.places.at("c/"), "mid");
  // top names mid alone; low comes in through mid, whose "-> low" stands on its second line. The
  // set holds the whole chain below a layer.
  EXPECT_EQ(table.below.at("top"), (std::set<std::string>{"mid", "low"}));
}

TEST(IncludeCheck, TheBuildsCheckFailsForAnUpwardInclude) {
  ScratchDir dir;
  Write("common/toolkit/screen.h", "");
  Write("common/list/list_names.cpp", "#include <string>\n\n#include \"common/toolkit/screen.h\"\n");
  const std::string table = (fs::path(MORV_SOURCE_DIR) / "layers/layers.txt").string();
  // The table is given by its path in the source tree, the files to check by ".", the scratch
  // directory. 2>&1 puts both output streams into the text compared.
  const CommandResult run = RunShellCommand(std::string(CHECK_LAYERS) + " '" + table + "' . 2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output,
            "common/list/list_names.cpp:3: list includes common/toolkit/screen.h of toolkit, which is not below it\n"
            "1 fault against the layers of " + table + "\n");
  // Overwriting the source takes the upward include away. screen.h stays, but a header that
  // nothing includes is no fault, so the same command must now end with status 0.
  Write("common/list/list_names.cpp", "#include \"common/text/text.h\"\n");
  Write("common/text/text.h", "");
  EXPECT_EQ(RunShellCommand(std::string(CHECK_LAYERS) + " '" + table + "' . 2>&1").status, 0);
}

}  // namespace
}  // namespace morv
