#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/toolkit/keyboard.h"
#include "common/printer/picture_print.h"
#include "common/printer/cups_channel.h"
#include "common/printer/device_channel.h"
#include "common/printer/file_channel.h"
#include "common/printer/printer_target.h"
#include "common/printer/status_override.h"
#include "tests/common/file_contents.h"
#include "tests/editor/print_fixture.h"

namespace morv {
namespace {

// Every byte value, as picture and mode codes need.
std::string AllBytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

// All 256 byte values, in two strings (a string holds at most 255).
void PrintAllBytes() {
  std::string all = AllBytes();
  PrintString(all.substr(0, 128));
  PrintString(all.substr(128));
}
void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(PrinterStatusDecoding, PortRegistersBecomeBiosBytes) {
  struct Case {
    int raw;
    DeviceKind kind;
    uint8_t bios;
  };
  const Case cases[] = {
      {0xD8, DeviceKind::kParallelLp, 0x90},  // not busy, selected, no error
      {0x58, DeviceKind::kParallelLp, 0x10},  // busy
      {0xF8, DeviceKind::kParallelLp, 0xB0},  // paper out
      {0xC8, DeviceKind::kParallelLp, 0x80},  // not selected
      {0xD0, DeviceKind::kParallelLp, 0x98},  // error line active
      {0x9F, DeviceKind::kParport, 0xD0},     // acknowledge low, low bits ignored
      {0x18, DeviceKind::kUsbLp, 0xD0},       // USB never reports busy
      {0x38, DeviceKind::kUsbLp, 0xF0},
  };
  for (const Case& c : cases) EXPECT_EQ(BiosStatusFromPort(c.raw, c.kind), c.bios) << std::hex << c.raw;
  EXPECT_EQ(DeviceKindOf(6), DeviceKind::kParallelLp);
  EXPECT_EQ(DeviceKindOf(180), DeviceKind::kUsbLp);
  EXPECT_EQ(DeviceKindOf(99), DeviceKind::kParport);
  EXPECT_EQ(DeviceKindOf(136), DeviceKind::kOther);  // a pseudo-terminal
}

// A pseudo-terminal stands in for a printer device with no status.
class PseudoDevice : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0); }
  void TearDown() override {
    close(slave);
    close(master);
  }
  bool Waiting() {
    pollfd p{master, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
  }
  std::string Read(std::size_t size) {
    std::string got;
    char buf[512];
    while (got.size() < size) {
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
  }
  int master = -1, slave = -1;
  char name[256];
};

// Raw mode passes every byte unchanged (no LF to CR LF). Always ready, so
// the bytes are held like a file's and go out when the command ends.
TEST_F(PseudoDevice, GetsTheRawBytesWhenTheCommandEnds) {
  DeviceChannel ch(name);
  ASSERT_TRUE(ch.Open());
  EXPECT_EQ(ch.kind(), DeviceKind::kOther);
  EXPECT_EQ(ch.Status(), kStatusReady);
  EXPECT_TRUE(ch.AlwaysReady());
  EXPECT_FALSE(ch.Reset());  // no initialise line
  const std::string bytes = AllBytes();
  EXPECT_EQ(ch.Write(bytes), bytes.size());
  EXPECT_FALSE(Waiting());
  EXPECT_TRUE(ch.EndCommand());
  EXPECT_EQ(Read(bytes.size()), bytes);
}

// The port sends ESC @ where the pulse would be.
TEST_F(PseudoDevice, TakesTheInitialiseCommand) {
  SetPrinterChannel(MakePrinterChannel(name, nullptr));
  ResetPrinter();
  EXPECT_TRUE(ThePrinter().AlwaysReady());
  PrintEachByte("ABC");
  EndPrintCommand();
  EXPECT_EQ(Read(5), "\x1B@ABC");
  SetPrinterChannel(nullptr);
}

TEST(DeviceChannelTest, MissingDeviceOrPipeWithoutReaderDoesNotOpen) {
  DeviceChannel missing("/dev/morvek-no-such-printer");
  EXPECT_FALSE(missing.Open());
  EXPECT_EQ(missing.Write("x"), 0u);
  ScratchDir dir;
  ASSERT_EQ(mkfifo("PIPE", 0600), 0);
  DeviceChannel pipe("PIPE");
  EXPECT_FALSE(pipe.Open());  // and does not hang
}

class ChannelTest : public PrintTest {};

TEST_F(ChannelTest, FileTargetAppendsEachCommandAtItsEnd) {
  Put("OUT.PRN", "old");
  SetPrinterChannel(MakePrinterChannel("file:OUT.PRN", nullptr));
  PrintAllBytes();
  EXPECT_EQ(FileText("OUT.PRN"), "old");  // held until the command ends
  EndPrintCommand();
  EXPECT_EQ(FileText("OUT.PRN"), "old" + AllBytes());
  ResetPrinter();  // no initialise line: the initialise command
  PrintString("more");
  ClosePrinter();
  EXPECT_EQ(FileText("OUT.PRN"), "old" + AllBytes() + "\x1B@more");
}

// A long command is not held whole: the file grows as it goes, in order.
TEST_F(ChannelTest, FileTargetWritesALongCommandInPieces) {
  SetPrinterChannel(MakePrinterChannel("file:OUT.PRN", nullptr));
  std::string all;
  for (int i = 0; i < 300; ++i) {
    std::string piece(255, static_cast<char>(i));
    PrintString(piece);
    all += piece;
  }
  std::string early = FileText("OUT.PRN");
  EXPECT_GE(early.size(), 64u * 1024);
  EXPECT_EQ(early, all.substr(0, early.size()));
  EndPrintCommand();
  EXPECT_EQ(FileText("OUT.PRN"), all);
}

// A file takes a pass's column bytes in one piece; the stream is the one a
// device gets byte by byte. A status file can report faults, so there every
// byte is checked again.
TEST_F(ChannelTest, FileTargetGetsThePictureStreamOfADevice) {
  std::array<uint8_t, kPictureSize> picture;
  for (std::size_t b = 0; b < picture.size(); ++b) picture[b] = static_cast<uint8_t>(b * 37 + b / 11);
  SetLabel({"ONE", "TWO", "", "FOUR", "FIVE"}, {1, 2, 3, 4, 1});
  PrintRows rows = BuildPrintRows(List().LabelBuffer);
  PrintPicture(picture, rows, 2, 3);
  const std::string device = printer->bytes;
  SetPrinterChannel(MakePrinterChannel("file:OUT.PRN", nullptr));
  PrintPicture(picture, rows, 2, 3);
  EndPrintCommand();
  EXPECT_EQ(FileText("OUT.PRN"), device);
  EXPECT_TRUE(ThePrinter().AlwaysReady());
  EXPECT_FALSE(MakePrinterChannel("file:OUT.PRN", "STATUS")->AlwaysReady());
}

TEST_F(ChannelTest, FileThatCannotBeOpenedReadsOffLine) {
  SetPrinterChannel(MakePrinterChannel("file:NO/SUCH/DIR/OUT.PRN", nullptr));
  Keys({kEsc});
  PrintString("x");
  EXPECT_EQ(PrinterPort().PrinterKey, kEsc);
}

// A device that is missing at start is said with its path and the
// system's reason, not as a printer off line, and opened at a later check.
TEST_F(ChannelTest, DeviceIsOpenedAgainAtTheNextCheck) {
  SetPrinterChannel(std::make_unique<DeviceChannel>("DEVICE"));
  Keys({'x'});
  EXPECT_EQ(PrinterStatus(), kPrinterError);
  ASSERT_EQ(backend.seen.size(), 1u);
  EXPECT_NE(backend.seen[0].Text(1, 12, 80).find(" Cannot print to DEVICE: No such file or directory "),
            std::string::npos);
  Put("DEVICE", "");
  PrintString("AB");
  EndPrintCommand();
  EXPECT_EQ(FileText("DEVICE"), "AB");
}

TEST_F(ChannelTest, StatusFileIsReadAtEveryCheck) {
  SetPrinterChannel(MakePrinterChannel("file:OUT.PRN", "STATUS"));
  EXPECT_EQ(PrinterStatus(), kPrinterReady);  // no file yet: the target's own status
  Put("STATUS", "\x10");
  EXPECT_EQ(PrinterStatus(), kPrinterBusy);
  Put("STATUS", "\x30");
  Keys({'x'});
  EXPECT_EQ(PrinterStatus(), kPrinterError);
  Put("STATUS", std::string("\x90\x30", 2));
  EXPECT_EQ(PrinterStatus(), kPrinterReady);
}

// The file is made by the first print, not by the start: a run that prints
// nothing leaves none behind.
TEST_F(ChannelTest, UnsetPrinterFallsBackToLpt1FileMadeAtTheFirstPrint) {
  if (access("/dev/usb/lp0", F_OK) == 0 || access("/dev/lp0", F_OK) == 0) GTEST_SKIP() << "a printer is present";
  SetPrinterChannel(MakePrinterChannel(nullptr, nullptr));
  EXPECT_TRUE(ThePrinter().Open());
  EndPrintCommand();
  ClosePrinter();
  EXPECT_FALSE(std::filesystem::exists("LPT1.PRN"));
  SetPrinterChannel(MakePrinterChannel(nullptr, nullptr));
  ThePrinter().Open();
  EXPECT_EQ(PrinterStatus(), kPrinterReady);
  EXPECT_TRUE(std::filesystem::exists("LPT1.PRN"));
  PrintString("hi");
  EndPrintCommand();
  EXPECT_EQ(FileText("LPT1.PRN"), "hi");
}

class CupsTest : public ChannelTest {
 protected:
  // A stand-in for lp that records its arguments and its input.
  std::string FakeLp(int exit_code) {
    std::string path = (dir.path() / "fake-lp").string();
    std::ofstream(path) << "#!/bin/sh\n"
                        << "echo \"$@\" >> " << (dir.path() / "args").string() << "\n"
                        << "cat >> " << (dir.path() / "jobs").string() << "\n"
                        << "echo END >> " << (dir.path() / "jobs").string() << "\n"
                        << "exit " << exit_code << "\n";
    chmod(path.c_str(), 0755);
    return path;
  }
};

TEST_F(CupsTest, EachCommandIsOneRawJob) {
  SetPrinterChannel(std::make_unique<CupsChannel>("Label Writer;x", FakeLp(0)));
  PrintAllBytes();
  PrintString("two");
  EndPrintCommand();
  EndPrintCommand();  // nothing sent: no job
  PrintString("three");
  EndPrintCommand();
  EXPECT_EQ(FileText("args"), "-d Label Writer;x -o raw\n-d Label Writer;x -o raw\n");
  EXPECT_EQ(FileText("jobs"), AllBytes() + "twoEND\nthreeEND\n");
}

}  // namespace
}  // namespace morv
