// The built programs on files that are not regular files, and on lists
// reached through symbolic links. A FIFO, a device or a directory where a
// list, a library or MORVEK.ANS is read is refused at once (a FIFO's open
// would wait for a writer for ever), named, with a status that is not 0;
// through a link, the file it leads to is read and rewritten, and the link
// stays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/common/command_output.h"
#include "tests/common/scratch_dir.h"
#include "tests/editor/list_session.h"

namespace morv {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A version 7 list of blank records, and a version 6 list, as morvstep and
// morvlift take them.
std::string V7List() {
  const LabelRecord blank = BlankRecord();
  std::string list;
  for (int k = 0; k < 1001; ++k) list.append(reinterpret_cast<const char*>(blank.bytes.data()), 316);
  return list;
}

struct Program {
  const char* what;
  std::string command;
  const char* file;  // the file it reads, which the case replaces
  std::function<void(const fs::path&)> make;
};

const char kPbm[] = "P1\n2 2\n1 0\n0 1\n";

std::vector<Program> Programs() {
  auto work = [](const fs::path& dir) { WriteWorkLists(dir, {"B", "A"}); };
  return {
      {"morvek, its settings", MORV_BIN_DIR "/morvek", "MORVEK.LST", [](const fs::path&) {}},
      {"morvek, its list", MORV_BIN_DIR "/morvek work", "WORK.LST", work},
      {"morvek, its background picture", MORV_BIN_DIR "/morvek work", "MORVEK.ANS",
       [&](const fs::path& dir) {
         work(dir);
         std::fstream f(dir / "MORVEK.LST", std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(3);
         f.put(1);  // OverlayScreen: the picture file
       }},
      {"morvtidy", MORV_BIN_DIR "/morvtidy work", "WORK.LST", work},
      {"morvstep", MORV_BIN_DIR "/morvstep work", "WORK.LST", [](const fs::path&) {}},
      {"morvlift", MORV_BIN_DIR "/morvlift WORK", "WORK.LST", [](const fs::path&) {}},
      {"morvcsv export", MORV_BIN_DIR "/morvcsv export work", "WORK.LST", [](const fs::path&) {}},
      {"morvcsv import", MORV_BIN_DIR "/morvcsv import work IN.CSV", "WORK.LST",
       [](const fs::path& dir) { WriteText(dir / "IN.CSV", "name,line1\nNEW,hello\n"); }},
      {"morvpic list", MORV_BIN_DIR "/morvpic list LIB", "LIB.SHP",
       [](const fs::path& dir) { WriteText(dir / "LIB.SDR", ""); }},
      {"morvpic add", MORV_BIN_DIR "/morvpic add LIB DOT.PBM", "LIB.SHP",
       [](const fs::path& dir) {
         WriteText(dir / "LIB.SDR", "");
         WriteText(dir / "DOT.PBM", kPbm);
       }},
  };
}

TEST(NotAFile, RefusedAtOnceByEveryProgram) {
  const struct {
    const char* kind;
    void (*make)(const fs::path& file);
  } kinds[] = {
      {"a FIFO", [](const fs::path& f) { mkfifo(f.c_str(), 0666); }},
      {"a directory", [](const fs::path& f) { fs::create_directory(f); }},
      {"a device", [](const fs::path& f) { fs::create_symlink("/dev/null", f); }},
  };
  for (const Program& p : Programs()) {
    for (const auto& k : kinds) {
      SCOPED_TRACE(std::string(p.what) + ": " + p.file + " " + k.kind);
      ScratchDir dir;
      p.make(dir.path());
      fs::remove(dir.path() / p.file);
      k.make(dir.path() / p.file);
      const std::size_t entries = std::distance(fs::directory_iterator(dir.path()), {});
      PtySession pty("exec " + p.command, {.dir = dir.path(),
                                           .env = {{"TERM", "xterm-256color"}, {"MORVEK_SOUND", "off"},
                                                   {"MORVEK_PRINTER", "file:/dev/null"}}});
      const int status = pty.WaitExit(5000);
      ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << pty.Output();
      EXPECT_NE(WEXITSTATUS(status), 0);
      EXPECT_NE(pty.Output().find(std::string(p.file) + " is not a file"), std::string::npos) << pty.Output();
      EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), entries);  // nothing made
    }
  }
}

// Every file a program writes for the user: a device (a node made here, or
// where that is not allowed a link to one), a FIFO or a directory at the
// output path is refused with the reason and status 1, and left as it was;
// nothing else is made. file: is the one target that writes to whatever is
// there, a pipe a user may mean.
TEST(NotAFile, NoOutputReplacesOne) {
  const struct {
    const char* kind;
    bool (*make)(const fs::path& file);
  } kinds[] = {
      {"a device",
       [](const fs::path& f) {
         return mknod(f.c_str(), S_IFCHR | 0644, makedev(1, 7)) == 0 || (fs::create_symlink("/dev/full", f), true);
       }},
      {"a FIFO", [](const fs::path& f) { return mkfifo(f.c_str(), 0644) == 0; }},
      {"a directory", [](const fs::path& f) { return fs::create_directory(f); }},
  };
  const struct {
    const char* what;
    std::string command;
  } outputs[] = {
      {"morvprint to pdf:", MORV_BIN_DIR "/morvprint --printer pdf:OUT LIST"},
      {"morvview --pdf", MORV_BIN_DIR "/morvview --pdf OUT ONE.PRN"},
      {"morvview --png", MORV_BIN_DIR "/morvview --png OUT ONE.PRN"},
      {"morvpic extract", MORV_BIN_DIR "/morvpic extract LIB 1 OUT"},
  };
  for (const auto& o : outputs) {
    for (const auto& k : kinds) {
      SCOPED_TRACE(std::string(o.what) + " to " + k.kind);
      ScratchDir dir;
      WriteListFile(dir.path() / "LIST.LST", {"A"});
      WriteText(dir.path() / "ONE.PRN", "HELLO\r\n\x1b\x02\n\n");
      WriteText(dir.path() / "LIB.SHP", std::string(577, '\0'));
      WriteText(dir.path() / "LIB.SDR", "DOT             ");
      ASSERT_TRUE(k.make(dir.path() / "OUT"));
      struct stat before;
      ASSERT_EQ(lstat((dir.path() / "OUT").c_str(), &before), 0);
      const std::size_t entries = std::distance(fs::directory_iterator(dir.path()), {});
      const CommandResult run = RunShellCommand("cd " + dir.path().string() + " && " + o.command + " 2>&1");
      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_NE(run.output.find("OUT: not a file (" + std::string(k.kind) + ")"), std::string::npos) << run.output;
      struct stat after;
      ASSERT_EQ(lstat((dir.path() / "OUT").c_str(), &after), 0);
      EXPECT_EQ(after.st_mode, before.st_mode);
      EXPECT_EQ(after.st_rdev, before.st_rdev);
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), entries);
    }
  }
}

// Through a symbolic link to a list in another folder: each program reads
// the list it leads to and writes its result there; the link stays a link
// and no temporary file is left on either side.
TEST(NotAFile, ListsReachedThroughLinks) {
  const struct {
    const char* what;
    std::string command;
    std::function<void(const fs::path& dir, const fs::path& shared)> make;
    const char* keys;  // once asked
    const char* asks;
    std::function<bool(const fs::path& shared)> done;
  } cases[] = {
      {"morvtidy sorts", MORV_BIN_DIR "/morvtidy work",
       [](const auto&, const auto& shared) { WriteListFile(shared / "work.lst", {"B", "A"}); }, "y", "ONLY to a Sort",
       [](const auto& shared) { return ListNames(shared / "work.lst") == std::vector<std::string>{"A", "B"}; }},
      {"morvstep converts", MORV_BIN_DIR "/morvstep work",
       [](const auto&, const auto& shared) { WriteText(shared / "work.lst", V7List()); }, "", "",
       [](const auto& shared) { return FileText(shared / "work.lst").size() == 894894u; }},
      {"morvlift converts", MORV_BIN_DIR "/morvlift WORK",
       [](const auto&, const auto& shared) { WriteText(shared / "work.lst", std::string(165000, ' ')); }, "", "",
       [](const auto& shared) { return FileText(shared / "work.lst").size() == 316316u; }},
      {"morvcsv imports", MORV_BIN_DIR "/morvcsv import work IN.CSV",
       [](const auto& dir, const auto& shared) {
         WriteListFile(shared / "work.lst", {"A"});
         WriteText(dir / "IN.CSV", "name,line1\nNEW,hello\n");
       },
       "", "", [](const auto& shared) { return ListNames(shared / "work.lst") == std::vector<std::string>{"A", "NEW"}; }},
      {"morvek saves", MORV_BIN_DIR "/morvek work",
       [](const auto& dir, const auto& shared) {
         WriteWorkLists(dir, {"A"});
         fs::rename(dir / "WORK.LST", shared / "work.lst");
       },
       "\x1b[20~sNEW\r\x1b[21~Y", "Press F8 For Help",
       [](const auto& shared) { return ListNames(shared / "work.lst") == std::vector<std::string>{"A", "NEW"}; }},
      {"morvpic adds", MORV_BIN_DIR "/morvpic add LIB DOT.PBM",
       [](const auto& dir, const auto& shared) {
         WriteText(shared / "lib.shp", "");
         WriteText(shared / "lib.sdr", "");
         fs::create_symlink(shared / "lib.sdr", dir / "LIB.SDR");
         WriteText(dir / "DOT.PBM", kPbm);
       },
       "", "", [](const auto& shared) { return FileText(shared / "lib.sdr").size() == 16u; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const fs::path shared = dir.path() / "shared";
    fs::create_directory(shared);
    c.make(dir.path(), shared);
    const bool library = std::string(c.what) == "morvpic adds";
    const fs::path link = dir.path() / (library ? "LIB.SHP" : "WORK.LST");
    fs::create_symlink(shared / (library ? "lib.shp" : "work.lst"), link);
    PtySession pty("exec " + c.command, {.dir = dir.path(),
                                         .env = {{"TERM", "xterm-256color"}, {"MORVEK_SOUND", "off"},
                                                 {"MORVEK_PRINTER", "file:/dev/null"}}});
    if (*c.keys) {
      ASSERT_NE(pty.WaitFor(c.asks), std::string::npos) << pty.Output();
      pty.Send(c.keys);
    }
    const int status = pty.WaitExit(10000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << pty.Output();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(c.done(shared));
    for (const fs::path& folder : {dir.path(), shared})
      for (const auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().string().find(".TMP"), std::string::npos) << e.path();
  }
}

}  // namespace
}  // namespace morv
