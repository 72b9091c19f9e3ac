// morvprint as a process: a printer out of paper is said on standard error
// and tried again until it is mended (for up to 300 s where standard error
// is no terminal); Ctrl-C gives up with status 1.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

#include "common/list/list_file.h"
#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"
#include "tests/common/wait_until.h"

// POSIX leaves this declaration to the program; posix_spawn gets it so that the shell inherits the
// test's environment.
extern char** environ;

namespace morv {
namespace {

class MorvprintProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<LabelRecord> records{BlankRecord()};
    records[0].bytes[kFormatVersionOffset] = kFormatVersion;
    LabelRecord r = BlankRecord();
    r.SetName("ONE");
    r.SetLine(1, "HELLO");
    records.push_back(r);
    records.push_back(BlankRecord());
    std::ofstream list("TEST.LST", std::ios::binary);
    for (const LabelRecord& rec : records) list.write(reinterpret_cast<const char*>(rec.bytes.data()), kRecordSize);
    // Closed here so that the records are written out before Start runs morvprint, which reads
    // them from another process.
    list.close();
    SetStatus('\x30');  // no paper
  }
  void TearDown() override {
    // Status sets pid to 0 once it has waited, and kill with pid 0 would signal the test's own
    // process group, hence the check.
    if (pid > 0) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
  }
  void SetStatus(char status) { std::ofstream("STATUS", std::ios::binary) << status; }
  void Start() {
    // exec puts morvprint in the shell's place, so pid is morvprint itself: SIGINT reaches it and
    // waitpid gives its status, not the shell's.
    const std::string line = "MORVEK_PRINTER=file:OUT.PRN MORVEK_PRINTER_STATUS=STATUS exec " MORV_BIN_DIR
                             "/morvprint TEST 2>ERR";
    const char* argv[] = {"sh", "-c", line.c_str(), nullptr};
    ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  }
  bool Said(const std::string& text) {
    return WaitUntil([&] { return FileText("ERR").find(text) != std::string::npos; });
  }
  // The exit status, -1 when it did not end within 10 s.
  int Status() {
    int status = 0;
    // With WNOHANG waitpid returns 0 while the process runs, so the wait polls. Death by a signal
    // gives -1 as well, which tells the status 1 of CtrlCGivesUp from a SIGINT left unhandled.
    const bool ended = WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10000);
    pid = 0;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  ScratchDir dir;
  pid_t pid = 0;
};

TEST_F(MorvprintProcess, PaperOutIsSaidOnceAndTriedAgainUntilMended) {
  Start();
  const std::string said =
      "morvprint: OUT.PRN: NO PAPER DETECTED - Please Correct (trying again every 3 s for up to 300 s; Ctrl-C gives "
      "up)\n";
  ASSERT_TRUE(Said(said));
  SetStatus('\x90');
  EXPECT_EQ(Status(), 0);
  EXPECT_EQ(FileText("ERR"), said);
  EXPECT_NE(FileText("OUT.PRN").find("HELLO"), std::string::npos);
}

TEST_F(MorvprintProcess, CtrlCGivesUp) {
  Start();
  ASSERT_TRUE(Said("NO PAPER DETECTED"));
  kill(pid, SIGINT);
  EXPECT_EQ(Status(), 1);
  EXPECT_NE(FileText("ERR").find("morvprint: 0 of 1 label delivered; label 1 (ONE): given up (Ctrl-C)\n"),
            std::string::npos)
      << FileText("ERR");
  EXPECT_EQ(FileText("OUT.PRN").find("HELLO"), std::string::npos);
}

}  // namespace
}  // namespace morv
