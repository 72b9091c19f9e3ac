// A write that fails part way through a conversion (the file-size limit
// standing in for a full disk) stops the program and leaves the old list as
// it was, byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "common/run_error.h"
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

TEST(RewriteFault, FailedWriteLeavesTheOldListWhole) {
  std::string v6;
  for (int k = 1; k <= kV6Labels; ++k) v6 += V6Record("LABEL " + std::to_string(k));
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
      EXPECT_EQ(FileText(kTempName).size(), limit);
    }
  }
}

}  // namespace
}  // namespace morv
