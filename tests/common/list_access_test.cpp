// Lists opened and locked for a piece of work: what is refused, how a lock
// another open holds is waited for and given up, and how a list replaced or
// removed meanwhile is met. Each open of a file has locks of its own, so a
// second open in the test stands for another program.
#include "common/list/list_access.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/list/list_io.h"
#include "common/run_error.h"
#include "tests/common/file_contents.h"
#include "tests/common/held_lock.h"
#include "tests/common/scratch_dir.h"
#include "tests/common/wait_until.h"

namespace morv {
namespace {

void WriteList(const std::string& path, int records, char fill = 'a') {
  std::ofstream(path, std::ios::binary) << std::string(static_cast<std::size_t>(records) * kRecordSize, fill);
}

// Hooks that record the wait and give it up at the first question.
std::string g_waited_for;
int g_ended = 0;
constexpr LockWaitHooks kGiveUpAtOnce{[](std::string_view name) { g_waited_for = name; }, [] { return true; },
                                      [] { ++g_ended; }};

// The thread `id` of this process sleeps in the pause between two tries of
// a lock.
bool SleepsBetweenTries(pid_t id) { return WaitsForInput(SleepingCall("/proc/self/task/" + std::to_string(id))); }

class ListAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRunErrorThrows(true);
    g_waited_for.clear();
    g_ended = 0;
  }
  void TearDown() override {
    SetLockWaitHooks(nullptr);
    SetRunErrorThrows(false);
  }
  ScratchDir dir;
};

TEST_F(ListAccessTest, OnlyARegularFileLongEnoughIsAList) {
  WriteList("GOOD.LST", 2);
  std::ofstream("SHORT.LST") << std::string(893, ' ');
  mkfifo("FIFO.LST", 0666);
  std::filesystem::create_directory("DIR.LST");
  std::filesystem::create_symlink("/dev/null", "DEVICE.LST");
  std::filesystem::create_symlink("GOOD.LST", "LINK.LST");
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, "SOCKET.LST");
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const struct {
    const char* path;
    ListProblem problem;
    const char* text;
  } cases[] = {
      {"GOOD.LST", ListProblem::kNone, ""},
      {"LINK.LST", ListProblem::kNone, ""},
      {"SHORT.LST", ListProblem::kTooShort, "SHORT.LST is too short to be a list (893 bytes)"},
      // Refused at once: a FIFO without a writer would hold the open.
      {"FIFO.LST", ListProblem::kNotAFile, "FIFO.LST is not a file (a FIFO)"},
      {"DIR.LST", ListProblem::kNotAFile, "DIR.LST is not a file (a directory)"},
      {"DEVICE.LST", ListProblem::kNotAFile, "DEVICE.LST is not a file (a device)"},
      {"SOCKET.LST", ListProblem::kNotAFile, "SOCKET.LST is not a file (a socket)"},
      {"NONE.LST", ListProblem::kMissing, "NONE.LST does not exist"},
  };
  for (const auto& c : cases) {
    ListAccess list;
    const auto start = std::chrono::steady_clock::now();
    ListProblem p = list.Open(c.path, O_RDWR, true);
    EXPECT_EQ(p, c.problem) << c.path;
    EXPECT_EQ(list.ProblemText(p), c.text);
    EXPECT_EQ(list.is_open(), p == ListProblem::kNone) << c.path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.path;
  }
  close(sock);
}

TEST_F(ListAccessTest, ShortWaitsGoUnseenAndLongOnesCanBeGivenUp) {
  WriteList("WORK.LST", 3);
  SetLockWaitHooks(&kGiveUpAtOnce);
  ListAccess list;
  ASSERT_EQ(list.Open("WORK.LST", O_RDWR, true), ListProblem::kNone);

  // Readers share; a writer waits for them.
  {
    HeldLock reader("WORK.LST", F_RDLCK);
    EXPECT_EQ(list.Lock(LockKind::kShared), ListProblem::kNone);
    list.Unlock();
    EXPECT_EQ(list.Lock(LockKind::kExclusive), ListProblem::kGaveUp);
  }
  EXPECT_EQ(g_waited_for, "WORK.LST");
  EXPECT_EQ(g_ended, 1);

  // Released within the half second, once the lock is waited for: no word
  // of the wait.
  g_waited_for.clear();
  HeldLock writer("WORK.LST", F_WRLCK);
  const pid_t waiter = gettid();
  std::thread release([&] {
    EXPECT_TRUE(WaitUntil([&] { return SleepsBetweenTries(waiter); }, 5000, 1));
    writer.Release();
  });
  EXPECT_EQ(list.Lock(LockKind::kShared), ListProblem::kNone);
  release.join();
  EXPECT_EQ(g_waited_for, "");
  // Held now: another program waits for it.
  ListAccess other;
  ASSERT_EQ(other.Open("WORK.LST", O_RDWR, true), ListProblem::kNone);
  EXPECT_EQ(other.Lock(LockKind::kExclusive), ListProblem::kGaveUp);
  list.Unlock();
  EXPECT_EQ(other.Lock(LockKind::kExclusive), ListProblem::kNone);
}

TEST_F(ListAccessTest, TheLockedFileIsTheOneNowUnderTheName) {
  WriteList("WORK.LST", 3, 'a');
  ListAccess list;
  ASSERT_EQ(list.Open("WORK.LST", O_RDWR, true), ListProblem::kNone);
  const FileId first = list.id();
  // A rewrite renames another file over the list.
  WriteList("MORVTIDY.TMP", 4, 'b');
  std::filesystem::rename("MORVTIDY.TMP", "WORK.LST");
  ASSERT_EQ(list.Lock(LockKind::kExclusive), ListProblem::kNone);
  EXPECT_NE(list.id(), first);
  EXPECT_EQ(list.Size(), 4 * kRecordSize);
  list.Unlock();
  // Removed: nothing to lock, and the file is let go.
  std::filesystem::remove("WORK.LST");
  EXPECT_EQ(list.Lock(LockKind::kShared), ListProblem::kMissing);
  EXPECT_FALSE(list.is_open());
  EXPECT_FALSE(std::filesystem::exists("WORK.LST"));
}

// Two programs making the same temporary file: the second waits, and once
// the first has renamed it into place, makes one of its own rather than
// emptying what is now the list.
TEST_F(ListAccessTest, ATemporaryFileIsOneProgramsAtATime) {
  WriteList("WORK.LST", 2, 'a');
  RewriteFile first;
  ASSERT_EQ(first.Start("WORK.LST", {"MORVEK.TMP"}), ListProblem::kNone);
  first.Append("new list", 8);
  std::atomic<pid_t> second_id{0};
  std::thread second([&] {
    second_id = gettid();
    RewriteFile f;
    ASSERT_EQ(f.Start("WORK.LST", {"MORVEK.TMP"}), ListProblem::kNone);
    EXPECT_EQ(FileText("MORVEK.TMP"), "");
    f.Append("second", 6);
    EXPECT_EQ(f.ReplaceList(), 0);
  });
  EXPECT_TRUE(WaitUntil([&] { return second_id != 0 && SleepsBetweenTries(second_id); }, 5000, 1));
  EXPECT_EQ(first.ReplaceList(), 0);
  second.join();
  EXPECT_EQ(FileText("WORK.LST"), "second");
  EXPECT_FALSE(std::filesystem::exists("MORVEK.TMP"));
}

}  // namespace
}  // namespace morv
