#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>

#include "common/toolkit/keyboard.h"
#include "editor/picture_print.h"
#include "editor/printer/cups_channel.h"
#include "editor/printer/device_channel.h"
#include "editor/printer/file_channel.h"
#include "editor/printer/printer_target.h"
#include "editor/printer/status_override.h"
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

// A pseudo-terminal stands in for a printer device: raw mode passes every
// byte unchanged (no LF to CR LF), and it has no status, so it is ready.
TEST(DeviceChannelTest, PseudoTerminalGetsTheRawBytes) {
  int master = -1, slave = -1;
  char name[256];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  DeviceChannel ch(name);
  ASSERT_TRUE(ch.Open());
  EXPECT_EQ(ch.kind(), DeviceKind::kOther);
  EXPECT_EQ(ch.Status(), kStatusReady);
  const std::string bytes = AllBytes();
  EXPECT_EQ(ch.Write(bytes), bytes.size());
  std::string got;
  char buf[512];
  while (got.size() < bytes.size()) {
    ssize_t n = read(master, buf, sizeof buf);
    ASSERT_GT(n, 0);
    got.append(buf, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(got, bytes);
  ch.Close();
  close(slave);
  close(master);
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
  ResetPrinter();  // no control line: nothing
  PrintString("more");
  ClosePrinter();
  EXPECT_EQ(FileText("OUT.PRN"), "old" + AllBytes() + "more");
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

// A device that is missing at start is opened at a later check.
TEST_F(ChannelTest, DeviceIsOpenedAgainAtTheNextCheck) {
  SetPrinterChannel(MakePrinterChannel("DEVICE", nullptr));
  Keys({'x'});
  EXPECT_EQ(PrinterStatus(), kPrinterError);
  Put("DEVICE", "");
  PrintString("AB");
  EXPECT_EQ(FileText("DEVICE"), "AB");  // a device is written at once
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

TEST_F(ChannelTest, UnsetPrinterFallsBackToLpt1File) {
  if (access("/dev/usb/lp0", F_OK) == 0 || access("/dev/lp0", F_OK) == 0) GTEST_SKIP() << "a printer is present";
  SetPrinterChannel(MakePrinterChannel(nullptr, nullptr));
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

TEST_F(CupsTest, RefusedJobReadsOffLineOnce) {
  SetPrinterChannel(std::make_unique<CupsChannel>("Q", FakeLp(1)));
  PrintString("x");
  EndPrintCommand();
  Keys({'x'});
  EXPECT_EQ(PrinterStatus(), kPrinterError);
  EXPECT_EQ(PrinterStatus(), kPrinterReady);
}

}  // namespace
}  // namespace morv
