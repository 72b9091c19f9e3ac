// Every lock call of each program made to fail by strace, one at a time:
// interrupted (EINTR), it is made again and the program does its work; with
// no locks to be had (ENOLCK), the program says so and changes nothing (a
// batch program ends with the run-time error, the editor keeps its label and
// saves it once asked again). A lock that cannot be dropped closes the file
// instead, and the work goes on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "tests/common/scratch_dir.h"
#include "tests/common/wait_until.h"
#include "tests/editor/list_session.h"

namespace morv {
namespace {

bool StraceCanInject() {
  return system("strace -o /dev/null -e inject=fcntl:error=ENOLCK:when=1 true 2>/dev/null") == 0;
}

// The files of a directory, each with its size and a digest of its bytes.
std::map<std::string, std::string> Files(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string bytes = FileText(e.path());
    files[e.path().filename()] = std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>{}(bytes));
  }
  return files;
}

struct LockCall {
  int number;   // among the program's fcntl calls, from 1
  bool unlock;  // F_UNLCK, not a lock taken
};

// The lock calls strace logged (every fcntl call counted).
std::vector<LockCall> LockCalls(const std::filesystem::path& log) {
  std::istringstream in(FileText(log));
  std::vector<LockCall> calls;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("fcntl(", 0) != 0) continue;
    ++number;
    if (line.find("F_OFD_SETLK") != std::string::npos) calls.push_back({number, line.find("F_UNLCK") != std::string::npos});
  }
  return calls;
}

// `program` under strace: logging its fcntl calls to LOG, or with call
// `fail` failing with `error`.
std::string Traced(const std::string& program, int fail = 0, const char* error = "") {
  const std::string strace = fail ? std::string("strace -o /dev/null -e trace=fcntl -e inject=fcntl:error=") + error +
                                        ":when=" + std::to_string(fail) + " "
                                  : std::string("strace -o LOG -e trace=fcntl ");
  return "exec " + strace + program;
}

PtyOptions Options(const std::filesystem::path& dir) {
  return {.dir = dir.string(),
          .env = {{"TERM", "xterm-256color"},
                  {"MORVEK_SOUND", "off"},
                  {"MORVEK_PRINTER", "file:/dev/null"},
                  {"ASAN_OPTIONS", "detect_leaks=0"}}};  // no leak check under ptrace
}

struct Batch {
  const char* what;
  std::string program;
  std::function<void(const std::filesystem::path&)> make;
  const char* answer;  // keys once the program asks, or ""
  const char* asks;
};

void RunBatch(const Batch& b) {
  if (!StraceCanInject()) GTEST_SKIP() << "no strace that may inject here";
  ScratchDir base;
  const std::filesystem::path start = base.path() / "start";
  std::filesystem::create_directory(start);
  b.make(start);
  const std::map<std::string, std::string> before = Files(start);
  auto run = [&](int fail, const char* error, std::filesystem::path& dir) {
    dir = base.path() / ("run" + std::to_string(fail) + error);
    std::filesystem::copy(start, dir);
    PtySession pty(Traced(b.program, fail, error), Options(dir));
    // It asks, unless it has ended already.
    if (*b.answer &&
        WaitUntil([&] { return pty.Output().find(b.asks) != std::string::npos || pty.WaitExit(0) >= 0; }, 10000))
      pty.Send(b.answer);
    const int status = pty.WaitExit(20000);
    return std::pair{status, pty.Output()};
  };
  std::filesystem::path counted;
  auto [status, output] = run(0, "", counted);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  const std::vector<LockCall> calls = LockCalls(counted / "LOG");
  ASSERT_FALSE(calls.empty());
  std::filesystem::remove(counted / "LOG");
  const std::map<std::string, std::string> done = Files(counted);
  ASSERT_NE(done, before);
  for (const LockCall& call : calls) {
    for (const char* error : {"EINTR", "ENOLCK"}) {
      SCOPED_TRACE(std::string(b.what) + ", fcntl call " + std::to_string(call.number) + " fails with " + error);
      std::filesystem::path dir;
      auto [status, output] = run(call.number, error, dir);
      ASSERT_TRUE(WIFEXITED(status)) << status << output;
      if (std::string(error) == "EINTR" || call.unlock) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << output;
        EXPECT_EQ(Files(dir), done);
      } else {
        EXPECT_EQ(WEXITSTATUS(status), ENOLCK) << output;
        EXPECT_NE(output.find("Runtime error 37"), std::string::npos) << output;
        EXPECT_NE(output.find(": No locks available"), std::string::npos) << output;
        EXPECT_EQ(Files(dir), before);  // nothing changed, no temporary file left
      }
    }
  }
}

void MakeTidyList(const std::filesystem::path& dir) { WriteListFile(dir / "WORK.LST", {"C", "A", "B"}); }

TEST(LockFaults, Morvtidy) {
  RunBatch({"morvtidy, sort only", MORV_BIN_DIR "/morvtidy work", MakeTidyList, "y", "ONLY to a Sort"});
}

TEST(LockFaults, Morvstep) {
  RunBatch({"morvstep", MORV_BIN_DIR "/morvstep work",
            [](const auto& dir) {
              const LabelRecord blank = BlankRecord();
              std::ofstream f(dir / "WORK.LST", std::ios::binary);
              for (int k = 0; k < 1001; ++k) f.write(reinterpret_cast<const char*>(blank.bytes.data()), 316);
            },
            "", ""});
}

TEST(LockFaults, Morvlift) {
  RunBatch({"morvlift", MORV_BIN_DIR "/morvlift WORK",
            [](const auto& dir) { std::ofstream(dir / "WORK.LST", std::ios::binary) << std::string(165000, ' '); },
            "", ""});
}

TEST(LockFaults, MorvcsvImport) {
  RunBatch({"morvcsv import", MORV_BIN_DIR "/morvcsv import work IN.CSV",
            [](const auto& dir) {
              MakeTidyList(dir);
              std::ofstream(dir / "IN.CSV") << "name,line1\nNEW,hello\n";
            },
            "", ""});
}

TEST(LockFaults, MorvpicAdd) {
  RunBatch({"morvpic add", MORV_BIN_DIR "/morvpic add LIB DOT.PBM",
            [](const auto& dir) { std::ofstream(dir / "DOT.PBM") << "P1\n2 2\n1 0\n0 1\n"; }, "", ""});
}

// The editor: a lock it cannot have at start-up ends it before anything is
// shown or written; one in the command loop is said in a box, the label
// stays, and the next F9 S saves it.
void MorvekLockFaults(const char* error) {
  if (!StraceCanInject()) GTEST_SKIP() << "no strace that may inject here";
  ScratchDir base;
  auto session = [&](int fail, const char* error) {
    const std::filesystem::path dir = base.path() / ("run" + std::to_string(fail) + error);
    std::filesystem::create_directory(dir);
    WriteWorkLists(dir, {"OLD"});
    const std::map<std::string, std::string> before = Files(dir);
    PtySession pty(Traced(MORV_BIN_DIR "/morvek work", fail, error), Options(dir));
    // Either of two texts after `from`: true for the first.
    auto either = [&](const std::string& a, const std::string& b, std::size_t from) {
      bool first = false;
      EXPECT_TRUE(WaitUntil([&] {
        const std::string out = pty.Output().substr(std::min(from, pty.OutputSize()));
        first = out.find(a) != std::string::npos;
        return first || out.find(b) != std::string::npos;
      }, 10000)) << a << " | " << b << "\n" << pty.Output();
      return first;
    };
    const char* kBox = "cannot be locked: No locks available";
    if (!either("Press F8 For Help", "Runtime error", 0)) {
      const int status = pty.WaitExit(10000);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == ENOLCK) << status;
      EXPECT_NE(pty.Output().find("No locks available"), std::string::npos);
      EXPECT_EQ(Files(dir), before);
      return dir;
    }
    pty.Send("KEEP");
    for (int attempt = 0; attempt < 3 && !ListHolds(dir / "WORK.LST", "LABEL"); ++attempt) {
      std::size_t at = pty.OutputSize();
      pty.Send(kF9Key);
      if (either(kBox, "[S]ave Or [L]oad", at)) {
        at = pty.OutputSize();
        pty.Send(" ");
        EXPECT_NE(pty.WaitFor("[S]ave Or [L]oad", at), std::string::npos);
      }
      at = pty.OutputSize();
      pty.Send("sLABEL\r");
      bool box = false;
      WaitUntil([&] {
        box = pty.Output().find(kBox, at) != std::string::npos;
        return box || ListHolds(dir / "WORK.LST", "LABEL");
      }, 10000);
      if (box) pty.Send(" ");
    }
    EXPECT_TRUE(ListHolds(dir / "WORK.LST", "LABEL"));
    pty.Send(kF10Key);
    pty.Send("Y");
    const int status = pty.WaitExit(10000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ListNames(dir / "WORK.LST"), (std::vector<std::string>{"OLD", "LABEL"}));
    EXPECT_NE(FileText(dir / "WORK.LST").find("KEEP"), std::string::npos);
    EXPECT_EQ(Files(dir).at("MORVEK.LST"), before.at("MORVEK.LST"));
    return dir;
  };
  const std::vector<LockCall> calls = LockCalls(session(0, "") / "LOG");
  ASSERT_GE(calls.size(), 5u);
  for (const LockCall& call : calls) {
    SCOPED_TRACE("fcntl call " + std::to_string(call.number) + " fails with " + error);
    session(call.number, error);
  }
}

TEST(LockFaults, MorvekInterrupted) { MorvekLockFaults("EINTR"); }
TEST(LockFaults, MorvekWithoutLocks) { MorvekLockFaults("ENOLCK"); }

}  // namespace
}  // namespace morv
