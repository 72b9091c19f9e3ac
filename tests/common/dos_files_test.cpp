/*
 * Tests how DOS file names are matched to files whose names may differ in case. Each test makes
 * its files in a scratch directory, then asks for them under other spellings through FileExists,
 * FileSizeOf, ResolveDosName or LookUpDosName. The last test makes directory reads fail, to keep
 * "not there" apart from "cannot tell".
 */
#include "common/dos_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/run_error.h"
#include "tests/common/file_faults.h"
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
  // No extension is supplied for a name that lacks one.
  EXPECT_FALSE(FileExists("WORK"));
  EXPECT_EQ(FileSizeOf("NONE.LST"), -1);
  // A new file goes under the upper-case name; folders keep their case.
  EXPECT_EQ(ResolveDosName("new.lst"), "NEW.LST");
  std::filesystem::create_directory("sub");
  EXPECT_EQ(ResolveDosName("sub/x.lst"), "sub/X.LST");
  // A folder does not count as a file, though it exists.
  EXPECT_FALSE(FileExists("sub/"));
}

TEST(DosFiles, NamesAreNeverPatterns) {
  ScratchDir dir;
  for (const char* f : {"A[1].LST", "AB.LST", "a*.lst"}) std::ofstream(f) << "x";
  const std::pair<const char*, const char*> cases[] = {
      {"a[1].lst", "A[1].LST"},  // found, not read as "A1.LST"
      {"A[B].LST", ""},          // not a set matching AB.LST
      {"A?.LST", ""},
      {"*.LST", ""},
      {"A*.LST", "a*.lst"},
  };
  for (auto [name, found] : cases) {
    // An empty second entry stands for a name that must not be found; its resolved path is then
    // not checked.
    EXPECT_EQ(FileExists(name), *found != 0) << name;
    if (*found) {
      EXPECT_EQ(ResolveDosName(name), found) << name;
    }
  }
}

TEST(DosFiles, UnreadableDirectoryIsNotMissing) {
  ScratchDir dir;
  // Lets the stop further down be caught as a RunErrorStop; put back at the end for the tests that
  // follow.
  SetRunErrorThrows(true);
  std::ofstream("UPPER.LST") << "x";
  std::ofstream("Mixed.Lst") << "x";
  FileFaults faults;
  struct Case {
    const char* name;
    Presence presence;
    const char* path;
  } cases[] = {
      {"UPPER.LST", Presence::kFound, "UPPER.LST"},  // the entry itself
      {"upper.lst", Presence::kFound, "UPPER.LST"},  // the upper-case name
      {"MIXED.LST", Presence::kUnknown, "MIXED.LST"},
      {"NONE.LST", Presence::kUnknown, "NONE.LST"},
  };
  for (const Case& c : cases) {
    // The fault is armed anew for each name. Mixed.Lst exists, but finding it from MIXED.LST takes
    // a directory listing, so the answer is kUnknown, the same as for a file that does not exist.
    faults.Clear();
    faults.FailAt(FileOp::kDirRead, 1, EACCES);
    DosName n = LookUpDosName(c.name);
    EXPECT_EQ(n.presence, c.presence) << c.name;
    EXPECT_EQ(n.path, c.path) << c.name;
  }
  faults.Clear();
  faults.FailAt(FileOp::kDirRead, 1, EMFILE);
  try {
    // FileExists has no third answer to give, so an unreadable directory must stop the run instead
    // of returning false.
    FileExists("none.lst");
    ADD_FAILURE() << "no stop";
  } catch (const RunErrorStop& e) {
    EXPECT_EQ(e.code, EMFILE);
    EXPECT_EQ(e.detail, "search . for none.lst: Too many open files");
  }
  SetRunErrorThrows(false);
}

}  // namespace
}  // namespace morv
