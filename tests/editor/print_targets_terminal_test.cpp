// morvek under tmux printing to targets that cannot take the pages: the
// message box names the target and the reason at the first command.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/list/list_file.h"
#include "tests/common/command_output.h"
#include "tests/common/file_contents.h"
#include "tests/common/pdf_words.h"
#include "tests/common/scratch_dir.h"
#include "tests/terminal/tmux_session.h"

namespace morv {
namespace {

struct TargetCase {
  const char* what;
  std::string target;
  std::string message;
  std::string before = "";  // a command line the program runs under
};
// Named in test lists by its case, not by its bytes.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.what; }

// MORVEK.LST with settings that skip the setup screen.
void WriteList(const std::filesystem::path& dir) {
  std::vector<LabelRecord> records(kMaxLabels + 1, BlankRecord());
  const std::vector<uint8_t> settings{5, 1, 1, 0, 0, 1, 1, 1, 8, 0};
  std::copy(settings.begin(), settings.end(), records[0].bytes.begin() + 1);
  std::ofstream list(dir / "MORVEK.LST", std::ios::binary);
  for (const LabelRecord& r : records) list.write(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
}

// The leak checker of a sanitized build cannot run under ptrace.
const std::string kUnderStrace = "ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null ";

class PrintTargetTerminal : public ::testing::TestWithParam<TargetCase> {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
    const TargetCase& c = GetParam();
    if (!c.before.empty() && std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "no strace";
    // A list already there: nothing is written (or synced) before the print.
    WriteList(dir.path());
    std::ofstream(dir.path() / "NOTES.pdf") << "my notes";
    // lp as it answers for a queue that does not exist.
    std::filesystem::create_directory(dir.path() / "bin");
    std::ofstream(dir.path() / "bin/lp")
        << "#!/bin/sh\ncat >/dev/null\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n";
    chmod((dir.path() / "bin/lp").c_str(), 0755);
    tmux = std::make_unique<TmuxSession>(
        "PATH=\"" + (dir.path() / "bin").string() + ":$PATH\" " + c.before + MORV_BIN_DIR "/morvek",
        TmuxOptions{.dir = dir.path(), .env = {{"MORVEK_SOUND", "off"}, {"MORVEK_PRINTER", c.target}}});
    ASSERT_TRUE(tmux->WaitFor("Press F8 For Help"));
  }

  ScratchDir dir;
  std::unique_ptr<TmuxSession> tmux;
};

TEST_P(PrintTargetTerminal, TheFirstCommandSaysWhyAndEscKeepsTheLabel) {
  const TargetCase& c = GetParam();
  tmux->Type("HELLO");
  tmux->Keys({"F5"});
  ASSERT_TRUE(tmux->WaitFor("Choose:"));
  tmux->Keys({"Right", "Right", "Enter"});  // Single
  ASSERT_TRUE(tmux->WaitFor(c.message)) << tmux->Screen();
  EXPECT_TRUE(tmux->WaitFor("[ Press Any Key to Continue ]"));
  tmux->Type("x");  // tries again: the same message
  ASSERT_TRUE(tmux->WaitFor(c.message));
  tmux->Keys({"Escape"});
  EXPECT_TRUE(tmux->WaitFor(c.message, 5000, false));
  EXPECT_NE(tmux->Screen().find("HELLO"), std::string::npos);
  tmux->Keys({"F10"});
  ASSERT_TRUE(tmux->WaitFor("Are you Sure ?"));
  tmux->Type("Y");
  EXPECT_EQ(tmux->WaitExit(), 0);
  EXPECT_EQ(FileText(dir.path() / "NOTES.pdf"), "my notes");
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PrintTargetTerminal,
    ::testing::Values(
        TargetCase{"FileInMissingFolder", "file:NODIR/OUT.PRN", "Cannot print to NODIR/OUT.PRN: No such file or directory"},
        TargetCase{"FileOnFullDisk", "file:/dev/full", "Cannot print to /dev/full: No space left on device"},
        TargetCase{"PdfOfAnotherProgram", "pdf:NOTES.pdf", "Cannot print to NOTES.pdf: not a PDF this suite wrote"},
        TargetCase{"PdfInMissingFolder", "pdf:NODIR/L.pdf", "Cannot print to NODIR/L.pdf: No such file or directory"},
        TargetCase{"PdfOnADevice", "pdf:/dev/full", "Cannot print to /dev/full: not a file (a device)"},
        TargetCase{"PdfSyncFails", "pdf:L.pdf", "Cannot print to L.pdf: Input/output error",
                   kUnderStrace + "-e trace=fsync -e inject=fsync:error=EIO "},
        TargetCase{"PdfRenameFails", "pdf:L.pdf", "Cannot print to L.pdf: Invalid cross-device link",
                   kUnderStrace + "-e trace=rename -e inject=rename:error=EXDEV "},
        TargetCase{"CupsMissingQueue", "cups:NOQUEUE", "Cannot print to NOQUEUE: lp: The printer or class does not exist."},
        TargetCase{"PrintMissingQueue", "print:NOQUEUE",
                   "Cannot print to NOQUEUE: lp: The printer or class does not exist."}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace morv

namespace morv {
namespace {

// MORVEK_SHEET under tmux: print commands fill one sheet, each telling
// where the next label goes; the PDF holds that one sheet, every label once.
TEST(SheetTerminal, PrintCommandsFillOneSheet) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  if (!HavePdftotext()) GTEST_SKIP() << "no pdftotext (poppler-utils)";
  ScratchDir dir;
  WriteList(dir.path());
  TmuxSession tmux(MORV_BIN_DIR "/morvek", TmuxOptions{.dir = dir.path(),
                                                      .env = {{"MORVEK_SOUND", "off"},
                                                              {"MORVEK_PRINTER", "pdf:SHEET.pdf"},
                                                              {"MORVEK_SHEET", "avery l7160"}}});
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help"));
  tmux.Type("WINE");
  tmux.Keys({"F5"});
  ASSERT_TRUE(tmux.WaitFor("Choose:"));
  tmux.Keys({"Right", "Right", "Enter"});  // Single
  ASSERT_TRUE(tmux.WaitFor("Avery L7160: the next label goes to cell 2 of 21")) << tmux.Screen();
  tmux.Type("x");
  tmux.Keys({"F5"});
  ASSERT_TRUE(tmux.WaitFor("Choose:"));
  tmux.Keys({"Left", "Enter"});  // Multi
  ASSERT_TRUE(tmux.WaitFor("Number Of Labels To Print:"));
  tmux.Type("4");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Avery L7160: the next label goes to cell 6 of 21")) << tmux.Screen();
  tmux.Type("x");
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("Are you Sure ?"));
  tmux.Type("Y");
  EXPECT_EQ(tmux.WaitExit(), 0);
  const std::string info = RunShellCommand("pdfinfo '" + (dir.path() / "SHEET.pdf").string() + "'").output;
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  EXPECT_EQ(PdfWords((dir.path() / "SHEET.pdf").string()).count("WINE"), 5u);
}

}  // namespace
}  // namespace morv
