// A write, sync or close that fails during a conversion stops the program
// and leaves the old list as it was, byte for byte, and no temporary file;
// a rename that fails leaves it too, with the new list in MORVEK.TMP, and is
// never reported as done.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sstream>

#include "common/run_error.h"
#include "tests/common/command_output.h"
#include "tests/common/file_contents.h"
#include "tests/common/file_faults.h"
#include "tests/common/scratch_dir.h"
#include "tests/convert/convert_fixture.h"

namespace morv {
namespace {

// Runs the program in a child whose files cannot grow past `limit` bytes;
// gives the child's exit code (the run-time stop's number).
int RunWithFileSizeLimit(int (*run)(const ProgramArgs&, ConsoleOut&), rlim_t limit) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    signal(SIGXFSZ, SIG_IGN);
    rlimit rl{limit, limit};
    setrlimit(RLIMIT_FSIZE, &rl);
    SetRunErrorThrows(true);
    try {
      _exit(RunProgram(run, {}).rc);
    } catch (const RunErrorStop& e) {
      _exit(e.code);
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string V6List() {
  std::string v6;
  for (int k = 1; k <= kV6Labels; ++k) v6 += V6Record("LABEL " + std::to_string(k));
  return v6;
}

// The file-size limit standing in for a full disk.
TEST(RewriteFault, FailedWriteLeavesTheOldListWhole) {
  const std::string v6 = V6List();
  struct Case {
    const char* program;
    int (*run)(const ProgramArgs&, ConsoleOut&);
    std::string list;
    rlim_t limits[3];  // the first record, the middle, the last byte
  } cases[] = {
      {"morvlift", RunLift, v6, {100, 316 * 500 + 7, 316316 - 1}},
      {"morvstep", RunStep, V7List(kV7ListRecords), {100, 894 * 500 + 7, 894894 - 1}},
  };
  for (const Case& c : cases) {
    for (rlim_t limit : c.limits) {
      SCOPED_TRACE(std::string(c.program) + " limit " + std::to_string(limit));
      ScratchDir dir;
      WriteBytes("MORVEK.LST", c.list);
      EXPECT_EQ(RunWithFileSizeLimit(c.run, limit), EFBIG);
      EXPECT_EQ(FileText("MORVEK.LST"), c.list);
      EXPECT_FALSE(std::filesystem::exists(kTempName));
    }
  }
}

TEST(RewriteFault, EachFailingPointOfTheRewrite) {
  struct Case {
    const char* program;
    int (*run)(const ProgramArgs&, ConsoleOut&);
    std::string list;
  } cases[] = {
      {"morvlift", RunLift, V6List()},
      {"morvstep", RunStep, V7List(kV7ListRecords)},
  };
  SetRunErrorThrows(true);
  for (const Case& c : cases) {
    ScratchDir dir;
    // A name in another case than the file's: finding it reads the directory.
    auto run = [&] {
      std::filesystem::remove(kTempName);
      WriteBytes("morvek.lst", c.list);
      return RunProgram(c.run, {});
    };
    FileFaults faults;
    ASSERT_EQ(run().rc, 0) << c.program;
    const std::string converted = FileText("morvek.lst");
    const FileOpCounts counted = faults.counts();
    // The directory read finds where the list lies, before anything is written.
    std::vector<FaultPoint> stops(std::begin(kWriteFaults), std::end(kWriteFaults));
    stops.push_back(kRenameFaults[1]);
    for (const FaultPoint& p : stops) {
      SCOPED_TRACE(std::string(c.program) + " " + p.name);
      Inject(faults, p, counted);
      EXPECT_EQ(StopCode(run), p.error);
      EXPECT_EQ(FileText("morvek.lst"), c.list);
      EXPECT_FALSE(std::filesystem::exists(kTempName));
    }
    {
      const FaultPoint& p = kRenameFaults[0];
      SCOPED_TRACE(std::string(c.program) + " " + p.name);
      Inject(faults, p, counted);
      if (c.run == RunStep) {
        ProgramRun r = run();
        EXPECT_EQ(r.rc, 1);
        EXPECT_NE(r.out.find("Please Wait...ERROR: Could not rename\nMORVEK.LST is unchanged; the converted list is " +
                             (dir.path() / kTempName).string()),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find("Done."), std::string::npos) << r.out;
      } else {
        try {
          run();
          ADD_FAILURE() << "no run-time error";
        } catch (const RunErrorStop& e) {
          EXPECT_EQ(e.code, p.error) << e.detail;
          EXPECT_NE(e.detail.find("is unchanged"), std::string::npos) << e.detail;
        }
      }
      EXPECT_EQ(FileText("morvek.lst"), c.list);
      EXPECT_EQ(FileText(kTempName), converted);
    }
  }
  SetRunErrorThrows(false);
}

// The temporary file made, then its file status refused (strace): the
// stop leaves no MORVEK.TMP behind, and the old list as it was.
TEST(RewriteFault, ATemporaryFileThatCannotBeLookedAtGoesAgain) {
  if (RunShellCommand("strace -o /dev/null -e inject=newfstatat:error=EIO:when=1000 true 2>/dev/null").status != 0)
    GTEST_SKIP() << "no strace that injects";
  const std::string v6 = V6List();
  ScratchDir dir;
  // No leak check under ptrace.
  const std::string lift =
      std::string("env MORVEK_SOUND=off ASAN_OPTIONS=detect_leaks=0 ") + MORV_BIN_DIR "/morvlift >/dev/null 2>&1";
  WriteBytes("MORVEK.LST", v6);
  ASSERT_EQ(RunShellCommand("strace -o LOG -e trace=openat,newfstatat " + lift).status, 0);
  // The status call on the descriptor the temporary file was made with.
  std::istringstream log(FileText("LOG"));
  int stats = 0, wanted = 0;
  std::string made;
  for (std::string line; std::getline(log, line) && !wanted;) {
    if (line.starts_with("openat(") && line.find("\"MORVEK.TMP\"") != std::string::npos &&
        line.find("O_EXCL") != std::string::npos)
      made = line.substr(line.rfind("= ") + 2);
    if (!line.starts_with("newfstatat(")) continue;
    ++stats;
    if (!made.empty() && line.starts_with("newfstatat(" + made + ", \"\"")) wanted = stats;
  }
  if (!wanted) GTEST_SKIP() << "no status call on the temporary file's descriptor in the log";
  std::filesystem::remove("LOG");
  WriteBytes("MORVEK.LST", v6);
  EXPECT_EQ(RunShellCommand("strace -o /dev/null -e inject=newfstatat:error=EIO:when=" + std::to_string(wanted) + " " +
                            lift).status,
            EIO);
  EXPECT_EQ(FileText("MORVEK.LST"), v6);
  EXPECT_FALSE(std::filesystem::exists(kTempName));
}

}  // namespace
}  // namespace morv
