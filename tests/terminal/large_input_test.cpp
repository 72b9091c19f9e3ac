// The built programs on input larger than any file they read: a device that
// never ends, a program that never stops writing into a pipe, a file of
// 100 MB, a spreadsheet whose table unpacks to 200 MB. Each is refused, said
// on standard error, within seconds, and the program's memory stays far
// below what holding it all would take.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"
#include "tests/tools/zip_fixture.h"

extern char** environ;

namespace morv {
namespace {

struct Finished {
  int status = -1;  // the exit code; -1 when killed or stopped for taking too long
  long peak_kb = 0;
};

// The shell command to its end, killed after `seconds`; its standard error
// in ERR.
Finished RunBounded(const std::string& command, int seconds) {
  const std::string line = command + " 2>ERR";
  const char* argv[] = {"/bin/sh", "-c", line.c_str(), nullptr};
  pid_t pid;
  Finished f;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return f;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int raw = 0;
  rusage usage{};
  while (wait4(pid, &raw, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      wait4(pid, &raw, 0, &usage);
      return f;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  f.peak_kb = usage.ru_maxrss;
  if (WIFEXITED(raw)) f.status = WEXITSTATUS(raw);
  return f;
}

TEST(LargeInput, RefusedAtTheLimitWithMemoryBounded) {
  ScratchDir dir;
  {
    // Sparse: 100 MB that take no room on the disk.
    std::ofstream big("BIG.CSV", std::ios::binary);
    big.seekp(100 << 20);
    big.put('\n');
  }
  // 200 MB of XML in 200 KB: a zip bomb, made in a process of its own so
  // that this one stays small (a program started from it counts its size).
  if (pid_t maker = fork(); maker == 0) {
    std::ofstream("BOMB.ODS", std::ios::binary)
        << ZipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                  {"content.xml", "<a>" + std::string(200 << 20, ' ')}});
    _exit(0);
  } else {
    waitpid(maker, nullptr, 0);
  }
  const std::string bin = MORV_BIN_DIR "/";
  const std::string too_large = "is larger than 64 MB";
  // Held whole, the limit's 64 MB once; the sanitizers' own memory beside it.
  constexpr long kHeldOnce = 256 << 10;
  const struct {
    std::string command, said;
    long most_kb = kHeldOnce;
  } cases[] = {
      {bin + "morvcsv import L /dev/zero", "/dev/zero " + too_large},
      {"yes 'a,b,c' | " + bin + "morvcsv import L /dev/stdin", "/dev/stdin " + too_large},
      {bin + "morvcsv import L BIG.CSV", "BIG.CSV " + too_large},
      // Inflated a block at a time, never held.
      {bin + "morvcsv import L BOMB.ODS", "content.xml unpacks to more than 64 MB", 64 << 10},
      {bin + "morvview --png OUT.PNG /dev/zero", "/dev/zero " + too_large},
      {bin + "morvview --png OUT.PNG BIG.CSV", "BIG.CSV " + too_large},
      // A comment that never ends a line.
      {"(printf 'P1\\n#'; cat /dev/zero) | " + bin + "morvpic add LIB /dev/stdin", "/dev/stdin " + too_large},
      {bin + "morvpic add LIB BIG.CSV", "BIG.CSV " + too_large},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const Finished f = RunBounded(c.command, 30);
    EXPECT_EQ(f.status, 1);
    EXPECT_NE(FileText("ERR").find(c.said), std::string::npos) << FileText("ERR");
    EXPECT_LT(f.peak_kb, c.most_kb);
    EXPECT_FALSE(std::filesystem::exists("L.LST"));
  }
}

}  // namespace
}  // namespace morv
