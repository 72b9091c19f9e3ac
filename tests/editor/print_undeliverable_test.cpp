// A print whose target cannot take the pages says so at that command, naming
// the target and the reason; any key tries again, Esc gives it up, and the
// label stays in the editor.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "common/printer/cups_channel.h"
#include "common/printer/printer_target.h"
#include "common/printer/rendered_channels.h"
#include "editor/print_runs.h"
#include "tests/common/file_contents.h"
#include "tests/common/file_faults.h"
#include "tests/editor/print_fixture.h"

namespace morv {
namespace {

class UndeliverableTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    List().Settings.NextLabel = 2;
    SetLabel({"A"});
  }
  // Single, with the keys answering its messages.
  void Single(std::initializer_list<int> answers) {
    Keys({kRight, kRight, kEnter});
    Keys(answers);
    PrintRun();
  }
  // A stand-in for lp that refuses every job as lp refuses one for a queue
  // that does not exist.
  std::string RefusingLp() {
    const std::string path = (dir.path() / "lp").string();
    std::ofstream(path) << "#!/bin/sh\ncat >/dev/null\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n";
    chmod(path.c_str(), 0755);
    return path;
  }
  // The text in the message box at each key taken since `from`.
  std::vector<std::string> MessagesSince(std::size_t from) {
    std::vector<std::string> rows;
    for (std::size_t k = from; k < backend.seen.size(); ++k) {
      ScreenBuffer shown = backend.seen[k];
      std::swap(shown, TheScreen());
      std::string row = Row(12);
      for (std::size_t at; (at = row.find("\u2551")) != std::string::npos;) row.erase(at, 3);
      rows.push_back(TrimSpaces(row));
      std::swap(shown, TheScreen());
    }
    return rows;
  }
};

TEST_F(UndeliverableTest, EachTargetSaysWhyAtTheCommandTriesAgainAndGivesUpAtEsc) {
  struct Case {
    const char* target;
    std::function<std::unique_ptr<PrinterChannel>()> channel;
    const char* message;
  };
  std::ofstream("NOTES.pdf") << "my notes";
  const Case cases[] = {
      {"file: in a missing folder", [] { return MakePrinterChannel("file:NODIR/OUT.PRN", nullptr); },
       "Cannot print to NODIR/OUT.PRN: No such file or directory"},
      {"file: on a full disk", [] { return MakePrinterChannel("file:/dev/full", nullptr); },
       "Cannot print to /dev/full: No space left on device"},
      {"pdf: another program's file", [] { return MakePrinterChannel("pdf:NOTES.pdf", nullptr); },
       "Cannot print to NOTES.pdf: not a PDF this suite wrote"},
      {"pdf: in a missing folder", [] { return MakePrinterChannel("pdf:NODIR/L.pdf", nullptr); },
       "Cannot print to NODIR/L.pdf: No such file or directory"},
      {"cups: a missing queue", [this] { return std::make_unique<CupsChannel>("NOQUEUE", RefusingLp()); },
       "Cannot print to NOQUEUE: lp: The printer or class does not exist."},
      {"print: a missing queue", [this] { return std::make_unique<PrintChannel>("NOQUEUE", RefusingLp()); },
       "Cannot print to NOQUEUE: lp: The printer or class does not exist."},
      {"cups: without lp", [] { return std::make_unique<CupsChannel>("Q", "/nonexistent/lp"); },
       "Cannot print to Q: cannot run /nonexistent/lp: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    SetPrinterChannel(c.channel());
    const std::size_t from = backend.seen.size();
    Single({'x', kEsc});
    EXPECT_EQ(MessagesSince(from + 3), (std::vector<std::string>{c.message, c.message}));
    EXPECT_TRUE(backend.keys.empty());
    EXPECT_EQ(TrimSpaces(List().LabelBuffer.Line(1)), "A");
    // Given up, the next command starts afresh and says so again.
    Single({kEsc});
    EXPECT_EQ(MessagesSince(from + 8), (std::vector<std::string>{c.message}));
  }
  EXPECT_EQ(FileText("NOTES.pdf"), "my notes");
  EXPECT_FALSE(std::filesystem::exists("NODIR"));
}

// A write, sync or rename of the PDF that fails once: the message, and the
// key that tries again delivers the command.
TEST_F(UndeliverableTest, PdfThatFailsOnceIsDeliveredByTheKeyThatTriesAgain) {
  const FaultPoint points[] = {{"write", FileOp::kWrite, FaultPoint::kFirst, ENOSPC},
                               {"sync", FileOp::kSync, FaultPoint::kFirst, EIO},
                               {"rename", FileOp::kRename, FaultPoint::kFirst, EXDEV}};
  const char* reasons[] = {"No space left on device", "Input/output error", "Invalid cross-device link"};
  for (std::size_t k = 0; k < std::size(points); ++k) {
    SCOPED_TRACE(points[k].name);
    std::filesystem::remove("L.pdf");
    SetPrinterChannel(MakePrinterChannel("pdf:L.pdf", nullptr));
    FileFaults faults;
    faults.FailAt(points[k].op, 1, points[k].error);
    const std::size_t from = backend.seen.size();
    Single({'x'});
    EXPECT_EQ(MessagesSince(from + 3), (std::vector<std::string>{std::string("Cannot print to L.pdf: ") + reasons[k]}));
    EXPECT_EQ(FileText("L.pdf").substr(0, 5), "%PDF-");
  }
}

// Given up at a file that cannot be opened, the rest of the command's checks
// and sends ask nothing more; F4 too is given up by Esc, where at a printer
// message it would ask again.
TEST_F(UndeliverableTest, EscGivesUpTheWholeCommand) {
  SetPrinterChannel(MakePrinterChannel("file:NODIR/OUT.PRN", nullptr));
  const std::size_t from = backend.seen.size();
  Keys({kLeft, kEnter, '3', kEnter, kEsc});  // Multi of 3
  PrintRun();
  EXPECT_EQ(MessagesSince(from + 4).size(), 1u);
  Keys({kEsc});
  BlankLabel();
  EXPECT_EQ(MessagesSince(from + 5).size(), 1u);
  EXPECT_TRUE(backend.keys.empty());
  EXPECT_EQ(PrinterPort().command_given_up, false);
}

TEST(CannotPrintMessage, FitsAMessageBoxCuttingALongTargetAtItsStart) {
  EXPECT_EQ(CannotPrintMessage("labels.pdf", "No space left on device", 75),
            " Cannot print to labels.pdf: No space left on device ");
  const std::string long_path = "/home/someone/with/a/very/long/folder/name/for/the/labels.pdf";
  const std::string m = CannotPrintMessage(long_path, "No space left on device", 75);
  EXPECT_EQ(m.size(), 75u);
  EXPECT_EQ(m, " Cannot print to ...older/name/for/the/labels.pdf: No space left on device ");
  const std::string both = CannotPrintMessage(long_path, std::string(80, 'r'), 75);
  EXPECT_EQ(both.size(), 75u);
  EXPECT_EQ(both.substr(0, 40), " Cannot print to ...or/the/labels.pdf: r");
  // Without a width (standard error) nothing is cut.
  EXPECT_EQ(CannotPrintMessage(long_path, std::string(80, 'r')),
            " Cannot print to " + long_path + ": " + std::string(80, 'r') + " ");
}

}  // namespace
}  // namespace morv
