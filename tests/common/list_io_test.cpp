#include "common/list/list_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/run_error.h"
#include "tests/common/file_contents.h"
#include "tests/common/file_faults.h"
#include "tests/common/scratch_dir.h"

namespace morv {
namespace {

// With i * 7 alone the bytes would repeat every 256, and a read from a wrong block could still
// match. The i / 251 term breaks this: byte 0 is 0, byte 256 is 1, and bytes 64 KiB apart differ
// by 5 or 6.
std::vector<uint8_t> Pattern(std::size_t size) {
  std::vector<uint8_t> v(size);
  for (std::size_t i = 0; i < size; ++i) v[i] = static_cast<uint8_t>(i * 7 + i / 251);
  return v;
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete when the function returns.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Entries() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
  // A directory is listed in no set order; sorting lets the tests compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

class ListIoTest : public ::testing::Test {
 protected:
  // Run errors have to throw here so that StopCode can hand their code to a test; TearDown turns
  // this off again because the setting outlives the fixture.
  void SetUp() override { SetRunErrorThrows(true); }
  void TearDown() override { SetRunErrorThrows(false); }
  ScratchDir dir;
};

TEST_F(ListIoTest, RecordsAreWrittenInPiecesOf64KiB) {
  // 1001 records of 894 bytes make 894,894 bytes. Thirteen pieces of 65,536 take 851,968 and leave
  // 42,926 for the last write. As 894 does not divide 65,536, records also lie across the borders
  // of pieces.
  const std::vector<uint8_t> bytes = Pattern(1001 * 894);
  FileFaults faults;
  RewriteFile f;
  ASSERT_EQ(f.Start("NEW.LST", {"NEW.TMP"}), ListProblem::kNone);
  for (std::size_t at = 0; at < bytes.size(); at += 894) f.Append(bytes.data() + at, 894);
  f.CloseSynced();
  EXPECT_EQ(faults.counts().Of(FileOp::kWrite), 14);  // 13 of 64 KiB and the rest
  EXPECT_EQ(FileBytes("NEW.TMP"), bytes);
}

TEST_F(ListIoTest, ReadsGoThroughTheWindow) {
  const std::vector<uint8_t> bytes = Pattern(kReadWindow * 2 + 100);
  WriteFileBytes("BIG.LST", bytes);
  const int fd = open("BIG.LST", O_RDONLY);
  BufferedReader r(fd, "BIG.LST");
  EXPECT_EQ(r.Size(), static_cast<int64_t>(bytes.size()));
  // The cases share one reader and run in this order, so each starts with the window the earlier
  // ones left; moving a case changes what it tests.
  struct Case {
    int64_t offset;
    std::size_t size, got;
  } cases[] = {
      {0, 894, 894},
      {kReadWindow - 10, 894, 894},  // across the window's end
      {100, 894, 894},               // back before it
      {5, 1, 1},                     // one byte
      {kFirstWindow - 1, 2, 2},      // across the first window's end
      {3, kReadWindow + 10, kReadWindow + 10},  // larger than any window: straight into place
      {static_cast<int64_t>(bytes.size()) - 50, 894, 50},
      {static_cast<int64_t>(bytes.size()) - 50, kReadWindow, 50},
      {static_cast<int64_t>(bytes.size()) + 5, 894, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> got(c.size);
    ASSERT_EQ(r.ReadUpTo(got.data(), c.size, c.offset), c.got) << c.offset;
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + static_cast<long>(c.got), bytes.begin() + c.offset))
        << c.offset;
  }
  std::vector<uint8_t> past(894);
  // Read wants the full size, unlike ReadUpTo: with 50 of 894 bytes left it stops with EIO instead
  // of returning a short count.
  EXPECT_EQ(StopCode([&] { r.Read(past.data(), 894, static_cast<int64_t>(bytes.size()) - 50); }), EIO);
  close(fd);
}

TEST_F(ListIoTest, NewFileNeverTakesAnExistingOnesPlace) {
  const std::vector<uint8_t> bytes = Pattern(5000);
  EXPECT_EQ(CreateWhole("NEW.LST", bytes), 0);
  EXPECT_EQ(FileBytes("NEW.LST"), bytes);

  std::ofstream("OLD.LST") << "keep";
  // A name already in use is an answer for the caller, so EEXIST comes back as a return value and
  // does not stop the run.
  EXPECT_EQ(CreateWhole("OLD.LST", bytes), EEXIST);
  EXPECT_EQ(FileText("OLD.LST"), "keep");
  // A temporary file a crash left is written over.
  std::ofstream("THIRD.LST.TMP") << std::string(9000, 'x');
  // The leftover is 9000 bytes long and the new content 5000, so a temporary file that kept its
  // old length would show in the comparison below.
  EXPECT_EQ(CreateWhole("THIRD.LST", bytes), 0);
  EXPECT_EQ(FileBytes("THIRD.LST"), bytes);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"NEW.LST", "OLD.LST", "THIRD.LST"}));
}

TEST_F(ListIoTest, NewFileWhereRenamingCannotRefuseToReplace) {
  const std::vector<uint8_t> bytes = Pattern(3000);
  FileFaults faults;
  faults.FailAt(FileOp::kRename, 1, EINVAL);  // the second name instead
  EXPECT_EQ(CreateWhole("A.LST", bytes), 0);
  EXPECT_EQ(FileBytes("A.LST"), bytes);
  faults.Clear();
  faults.FailAt(FileOp::kRename, 1, EINVAL);
  faults.FailAt(FileOp::kRename, 2, EPERM);
  // Both ways of giving the file its name fail here. The code reported is that of the second,
  // EPERM, not the EINVAL that led to it, and neither B.LST nor its temporary file stays.
  EXPECT_EQ(StopCode([&] { CreateWhole("B.LST", bytes); }), EPERM);
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.LST"});
}

TEST_F(ListIoTest, RewriteTakesTheListsNameAndPermissions) {
  std::ofstream("list.lst") << "old";
  std::filesystem::permissions("list.lst", std::filesystem::perms::owner_read);
  {
    RewriteFile f;
    // The list is asked for in capitals but stored as list.lst; the file found keeps its own
    // spelling, as the checks below show.
    ASSERT_EQ(f.Start("LIST.LST", {"MORVEK.TMP"}), ListProblem::kNone);
    f.Append("abcdef", 6);
    // Written over from the start, the bytes after kept.
    f.WriteOverFromStart();
    f.Append("XY", 2);
    EXPECT_EQ(f.ReplaceList(), 0);
  }
  EXPECT_EQ(FileText("list.lst"), "XYcdef");
  // The old permissions are carried over with the owner's write permission added: a list that was
  // read-only can be written after the rewrite.
  EXPECT_EQ(std::filesystem::status("list.lst").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Entries(), std::vector<std::string>{"list.lst"});
}

// A list reached through a symbolic link: the link stays, the file it
// leads to gets the new content, the temporary file is made beside that one
// (a rename over the link would replace the link, and one across file
// systems fails).
TEST_F(ListIoTest, RewriteThroughALinkReplacesItsTarget) {
  std::filesystem::create_directory("shared");
  std::ofstream("shared/real.lst") << "old";
  std::filesystem::create_symlink("shared/real.lst", "WORK.LST");
  {
    RewriteFile f;
    ASSERT_EQ(f.Start("WORK.LST", {"MORVTIDY.TMP"}), ListProblem::kNone);
    EXPECT_EQ(f.path(), "shared/MORVTIDY.TMP");
    f.Append("new", 3);
    EXPECT_EQ(f.ReplaceList(), 0);
  }
  EXPECT_TRUE(std::filesystem::is_symlink("WORK.LST"));
  EXPECT_EQ(FileText("shared/real.lst"), "new");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"WORK.LST", "shared"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("shared"), {}), 1);
}

// No temporary file outlives a failure: not after a failing write, nor a
// rewrite given up, nor (in a child process) a signal that ends the program.
TEST_F(ListIoTest, TemporaryFilesGoOnEveryFailure) {
  std::ofstream("list.lst") << "old";
  FileFaults faults;
  faults.FailAt(FileOp::kWrite, 1, ENOSPC);
  EXPECT_EQ(StopCode([] {
              RewriteFile f;
              f.Start("LIST.LST", {"MORVEK.TMP"});
              // Three bytes do not fill a 64 KiB piece, so it takes CloseSynced to be sure that
              // the failing write happens.
              f.Append("new", 3);
              f.CloseSynced();
            }),
            ENOSPC);
  faults.Clear();
  {
    // Leaving the block without ReplaceList gives the rewrite up; the destructor has to remove the
    // temporary file.
    RewriteFile unfinished;
    ASSERT_EQ(unfinished.Start("LIST.LST", {"MORVEK.TMP"}), ListProblem::kNone);
    unfinished.Append("new", 3);
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"list.lst"});

  // Each signal needs its own child, since it must really end the process: the parent checks for
  // death by that very signal, not for a normal exit.
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    pid_t child = fork();
    if (child == 0) {
      RewriteFile f;
      f.Start("LIST.LST", {"MORVEK.TMP"});
      f.Append("new", 3);
      f.CloseSynced();
      raise(sig);
      // Reached only if the signal did not end the child. _exit runs no destructors, so a
      // temporary file would stay and the checks in the parent would fail.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig << ": " << status;
    EXPECT_EQ(Entries(), std::vector<std::string>{"list.lst"}) << sig;
  }
  EXPECT_EQ(FileText("list.lst"), "old");
}

// The calls a rewrite makes besides writes, syncs, closes and renames, each
// failed once: emptying the temporary file, reading a link, syncing the
// folder after the rename stop with the system's reason and leave no
// temporary file; permissions the file system will not take leave the
// labels rewritten all the same.
TEST_F(ListIoTest, EachKindOfCallFailedOnce) {
  std::ofstream("real.lst") << "old";
  std::filesystem::create_symlink("real.lst", "LIST.LST");
  auto rewrite = [] {
    RewriteFile f;
    if (f.Start("LIST.LST", {"MORVEK.TMP"}) != ListProblem::kNone) return;
    f.Append("new", 3);
    EXPECT_EQ(f.ReplaceList(), 0);
  };
  const struct {
    FileOp op;
    int error;
    int stop;              // the run-time stop's code; 0: none
    const char* content;   // of real.lst afterwards
  } cases[] = {
      {FileOp::kTruncate, EIO, EIO, "old"},
      {FileOp::kReadlink, EIO, EIO, "old"},
      {FileOp::kDirSync, EIO, EIO, "new"},  // renamed, but not known to last
      {FileOp::kChmod, EPERM, 0, "new"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    std::ofstream("real.lst") << "old";
    FileFaults faults;
    faults.FailAt(c.op, 1, c.error);
    EXPECT_EQ(StopCode(rewrite), c.stop);
    EXPECT_EQ(faults.counts().Of(c.op), 1);
    EXPECT_EQ(FileText("real.lst"), c.content);
    EXPECT_TRUE(std::filesystem::is_symlink("LIST.LST"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"LIST.LST", "real.lst"}));
  }
  // A new list: its folder's sync failing is the stop too.
  FileFaults faults;
  faults.FailAt(FileOp::kDirSync, 1, EIO);
  EXPECT_EQ(StopCode([] { CreateWhole("NEW.LST", Pattern(100)); }), EIO);
}

}  // namespace
}  // namespace morv
