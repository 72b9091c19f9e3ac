#include "common/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/common/scratch_dir.h"

namespace morv {
namespace {

TEST(DosFiles, NamesMatchWhateverTheirCase) {
  ScratchDir dir;
  std::ofstream("Work.Lst") << "12345";
  EXPECT_TRUE(FileExists("WORK.LST"));
  EXPECT_TRUE(FileExists("work.lst"));
  EXPECT_EQ(FileSizeOf("WORK.Lst"), 5);
  EXPECT_EQ(ResolveDosName("WORK.LST"), "Work.Lst");
  EXPECT_FALSE(FileExists("WORK"));
  EXPECT_EQ(FileSizeOf("NONE.LST"), -1);
  // A new file goes under the upper-case name; folders keep their case.
  EXPECT_EQ(ResolveDosName("new.lst"), "NEW.LST");
  std::filesystem::create_directory("sub");
  EXPECT_EQ(ResolveDosName("sub/x.lst"), "sub/X.LST");
  EXPECT_FALSE(FileExists("sub/"));
}

TEST(DosFiles, RenameReplacesTheTargetInOneStep) {
  ScratchDir dir;
  std::ofstream("MORVEK.TMP") << "new";
  std::ofstream("list.lst") << "old";
  chmod("MORVEK.TMP", 0444);
  EXPECT_TRUE(RenameFile("MORVEK.TMP", "LIST.LST"));
  EXPECT_FALSE(FileExists("MORVEK.TMP"));
  std::ifstream f("list.lst");
  std::string s;
  f >> s;
  EXPECT_EQ(s, "new");
  EXPECT_TRUE(RenameFile("GONE.TMP", "LIST.LST"));  // nothing to rename
}

}  // namespace
}  // namespace morv
