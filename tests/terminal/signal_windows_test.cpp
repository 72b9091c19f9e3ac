// Each program that writes a file, ended by SIGTERM at every one of its file
// system calls from the moment its output or temporary file first comes
// into play (strace delivers the signal at that call): no temporary file is
// left, and what is under the output's name is what was there before or the
// whole new file, never a part. Covers the window between creating a
// temporary file and locking it, and the PDF and PNG writers.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"
#include "tests/editor/list_session.h"

namespace morv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCalls =
    "openat,newfstatat,fstat,readlink,fcntl,ftruncate,fchmod,pwrite64,write,fsync,fdatasync,close,rename,renameat2,"
    "link,unlink,rt_sigprocmask";

bool StraceCanSignal() {
  return system("strace -o /dev/null -e inject=close:signal=SIGUSR2:when=1000 true 2>/dev/null") == 0;
}

std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename()] = FileText(e.path());
  return files;
}

// The program's run in `dir` under strace: logging the calls to `log`, or
// with SIGTERM at call `when` of `call`. The wait status.
int RunTraced(const std::string& program, const fs::path& dir, const std::string& log, const std::string& call = "",
        int when = 0) {
  const std::string strace = call.empty() ? "strace -o " + log + " -e trace=" + kCalls
                                          : "strace -o /dev/null -e trace=" + call + " -e inject=" + call +
                                                ":signal=SIGTERM:when=" + std::to_string(when);
  // No leak check under ptrace.
  return system(("cd " + dir.string() + " && ASAN_OPTIONS=detect_leaks=0 " + strace + " " + program +
                 " >/dev/null 2>&1 </dev/null")
                    .c_str());
}

struct Writer {
  const char* what;
  std::string program;
  void (*make)(const fs::path& dir);
  const char* output;  // the file written
  const char* marker;  // the first call naming this is the window's start
};
void PrintTo(const Writer& w, std::ostream* os) { *os << w.what; }

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
void PrinterFile(const fs::path& dir) { WriteText(dir / "ONE.PRN", "HELLO\r\n\x1b\x02\n\nWORLD\r\n\x1b\x02\n\n"); }

class SignalWindows : public ::testing::TestWithParam<Writer> {};

TEST_P(SignalWindows, NothingHalfWrittenAndNoTemporaryFileLeft) {
  if (!StraceCanSignal()) GTEST_SKIP() << "no strace that may signal here";
  const Writer& w = GetParam();
  ScratchDir base;
  const fs::path start = base.path() / "start";
  fs::create_directory(start);
  w.make(start);
  const std::map<std::string, std::string> before = Files(start);
  // A run without the signal: the calls in order, and the files it leaves.
  const fs::path whole = base.path() / "whole";
  fs::copy(start, whole);
  const int status = RunTraced(w.program, whole, (base.path() / "LOG").string());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::map<std::string, std::string> after = Files(whole);
  ASSERT_NE(after.at(w.output), before.count(w.output) ? before.at(w.output) : "");
  std::istringstream log(FileText(base.path() / "LOG"));
  std::map<std::string, int> counts;
  std::vector<std::pair<std::string, int>> window;  // each call by name and its number among those
  for (std::string line; std::getline(log, line);) {
    const std::size_t paren = line.find('(');
    if (paren == std::string::npos || line.starts_with("---")) continue;  // an exit, a signal
    const std::string call = line.substr(0, paren);
    const int n = ++counts[call];
    if (!window.empty() || line.find(w.marker) != std::string::npos) window.push_back({call, n});
  }
  ASSERT_GT(window.size(), 3u);
  for (const auto& [call, n] : window) {
    SCOPED_TRACE("SIGTERM at " + call + " " + std::to_string(n));
    const fs::path dir = base.path() / (call + std::to_string(n));
    fs::copy(start, dir);
    const int signalled = RunTraced(w.program, dir, "", call, n);
    const std::map<std::string, std::string> now = Files(dir);
    // Ended by the signal, or (held over a moment of work) just after it;
    // one that comes while the program is ending may find it done.
    const bool ended = WIFEXITED(signalled) && WEXITSTATUS(signalled) == 0;
    EXPECT_TRUE(WIFSIGNALED(signalled) || (WIFEXITED(signalled) && WEXITSTATUS(signalled) == 128 + SIGTERM) ||
                (ended && now == after))
        << signalled;
    for (const auto& [name, bytes] : now) {
      const bool old = before.count(name) && before.at(name) == bytes;
      const bool done = after.count(name) && after.at(name) == bytes;
      EXPECT_TRUE(old || done) << name << ": " << bytes.size() << " bytes";
    }
    for (const auto& [name, bytes] : before) EXPECT_TRUE(now.count(name)) << name << " went";
  }
}

// Every rename that gives a rewritten or new list, library, PDF or PNG its
// name is followed by a sync of its folder, so that after a power cut the
// name does not come back to the old file.
TEST(DurableRenames, EachRenameIsFollowedByItsFoldersSync) {
  if (!StraceCanSignal()) GTEST_SKIP() << "no strace here";
  const struct {
    const char* what;
    std::string program;
    void (*make)(const fs::path& dir);
    int renames;
  } cases[] = {
      {"morvview --pdf", MORV_BIN_DIR "/morvview --pdf sub/OUT.pdf ONE.PRN", PrinterFile, 1},
      {"morvview --png", MORV_BIN_DIR "/morvview --png OUT.png ONE.PRN", PrinterFile, 1},
      {"morvprint to pdf:", MORV_BIN_DIR "/morvprint --printer pdf:OUT.pdf WORK",
       [](const fs::path& dir) { WriteWorkLists(dir, {"A"}); }, 1},
      {"morvpic add", MORV_BIN_DIR "/morvpic add sub/LIB DOT.PBM",
       [](const fs::path& dir) {
         WriteText(dir / "DOT.PBM", "P1\n2 2\n1 0\n0 1\n");
         WriteText(dir / "sub/LIB.SHP", std::string(577, '\0'));
         WriteText(dir / "sub/LIB.SDR", "ONE             ");
       },
       2},
      {"morvcsv import into a new list", MORV_BIN_DIR "/morvcsv import sub/new IN.CSV",
       [](const fs::path& dir) { WriteText(dir / "IN.CSV", "name,line1\nNEW,hello\n"); }, 1},
      {"morvstep", MORV_BIN_DIR "/morvstep work",
       [](const fs::path& dir) {
         const LabelRecord blank = BlankRecord();
         std::ofstream f(dir / "WORK.LST", std::ios::binary);
         for (int k = 0; k < 1001; ++k) f.write(reinterpret_cast<const char*>(blank.bytes.data()), 316);
       },
       1},
      {"morvlift", MORV_BIN_DIR "/morvlift WORK",
       [](const fs::path& dir) { WriteText(dir / "WORK.LST", std::string(165000, ' ')); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    fs::create_directory(dir.path() / "sub");
    c.make(dir.path());
    const std::string log = (dir.path() / "LOG").string();
    const int status = system(("cd " + dir.path().string() + " && ASAN_OPTIONS=detect_leaks=0 strace -o " + log +
                               " -e trace=rename,renameat2,link,openat,fsync " + c.program + " >/dev/null 2>&1")
                                  .c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::istringstream in(FileText(log));
    std::vector<std::string> calls;
    for (std::string line; std::getline(in, line);) calls.push_back(line);
    int renames = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      const bool rename = calls[i].starts_with("rename(") || calls[i].starts_with("renameat2(");
      if (!rename || !calls[i].ends_with("= 0")) continue;
      ++renames;
      // Its destination's folder: "sub" or the current one.
      const bool sub = calls[i].find("\"sub/", calls[i].find(", ")) != std::string::npos;
      const std::string opened = std::string("openat(AT_FDCWD, \"") + (sub ? "sub" : ".") + "\", O_RDONLY|O_CLOEXEC|O_DIRECTORY) = ";
      bool synced = false;
      for (std::size_t j = i + 1; j < calls.size() && !synced; ++j) {
        if (!calls[j].starts_with(opened)) continue;
        const std::string fd = calls[j].substr(opened.size());
        synced = j + 1 < calls.size() && calls[j + 1].starts_with("fsync(" + fd + ")") && calls[j + 1].ends_with("= 0");
      }
      EXPECT_TRUE(synced) << calls[i];
    }
    EXPECT_EQ(renames, c.renames);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, SignalWindows,
    ::testing::Values(
        Writer{"MorvviewPdf", MORV_BIN_DIR "/morvview --pdf OUT.pdf ONE.PRN", PrinterFile, "OUT.pdf", "OUT.pdf"},
        Writer{"MorvviewPng", MORV_BIN_DIR "/morvview --png OUT.png ONE.PRN", PrinterFile, "OUT.png", "OUT.png"},
        // An update of several pieces: 100 labels of full lines.
        Writer{"MorvprintPdfUpdate", MORV_BIN_DIR "/morvprint --printer pdf:OUT.pdf WORK",
               [](const fs::path& dir) {
                 std::vector<std::string> names;
                 for (int k = 1; k <= 100; ++k) names.push_back("L" + std::to_string(k));
                 WriteWorkLists(dir, names, 101);
                 std::fstream list(dir / "WORK.LST", std::ios::in | std::ios::out | std::ios::binary);
                 for (int k = 1; k <= 100; ++k) {
                   LabelRecord r = NamedLabel(names[static_cast<std::size_t>(k - 1)]);
                   for (int i = 1; i <= kLineCount; ++i) r.SetLine(i, std::string(34, 'W'));
                   list.seekp(static_cast<std::streamoff>(k) * kRecordSize);
                   list.write(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
                 }
                 list.close();
                 system(("cd " + dir.string() + " && " MORV_BIN_DIR "/morvprint --printer pdf:OUT.pdf WORK L1").c_str());
               },
               "OUT.pdf", "OUT.pdf"},
        Writer{"MorvpicAddTemporaryFiles", MORV_BIN_DIR "/morvpic add LIB DOT.PBM",
               [](const fs::path& dir) {
                 WriteText(dir / "DOT.PBM", "P1\n2 2\n1 0\n0 1\n");
                 WriteText(dir / "LIB.SHP", std::string(577, '\0'));
                 WriteText(dir / "LIB.SDR", "ONE             ");
               },
               "LIB.SDR", ".TMP"},
        Writer{"MorvcsvImportTemporaryFile", MORV_BIN_DIR "/morvcsv import work IN.CSV",
               [](const fs::path& dir) {
                 WriteWorkLists(dir, {"A"});
                 WriteText(dir / "IN.CSV", "name,line1\nNEW,hello\n");
               },
               "WORK.LST", ".TMP"}),
    [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace morv
