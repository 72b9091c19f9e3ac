/*
 * Checks how status bytes from a scripted printer steer what is sent to it. A status is first
 * decided into a result and an optional message, and a message then waits for a key, which is left
 * in PrinterKey. PrintString repeats that check until the printer is ready or Esc gives the string
 * up. Each test queues its statuses and keys before the call, since both are used up in order;
 * once the statuses run out, the printer reads ready.
 */
#include <gtest/gtest.h>

#include "tests/editor/print_fixture.h"

namespace morv {
namespace {

constexpr const char* kNoPaper = " NO PAPER DETECTED - Please Correct";
constexpr const char* kOffLine = " PRINTER OFF-LINE - Please Correct";
constexpr const char* kUndetermined = " UNDETERMINED PRINTER ERROR ";

// A null message means that no key is waited for, so PrinterKey ends as 32.
struct StatusCase {
  uint8_t status;
  int result;
  const char* message;
};

TEST_F(PrintTest, StatusBytesGiveTheirResultMessageAndKey) {
  // Single bits do not decide alone: 0x98 is ready 0x90 plus 0x08 and is an error, yet 0x18, with
  // the same bit, is only busy.
  const StatusCase cases[] = {
      {0x90, kPrinterReady, nullptr}, {0xD0, kPrinterReady, nullptr}, {0x91, kPrinterReady, nullptr},
      {0x98, kPrinterError, kUndetermined}, {0x30, kPrinterError, kNoPaper}, {0x20, kPrinterError, kNoPaper},
      {0x00, kPrinterError, kOffLine}, {0x80, kPrinterError, kOffLine}, {0x10, kPrinterBusy, nullptr},
      {0x18, kPrinterBusy, nullptr},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << std::hex << int(c.status));
    StatusOutcome o = DecideStatus(c.status);
    EXPECT_EQ(o.result, c.result);
    EXPECT_STREQ(o.message ? o.message : "", c.message ? c.message : "");

    Statuses({c.status});
    if (c.message) Keys({'x'});
    EXPECT_EQ(PrinterStatus(), c.result);
    EXPECT_EQ(PrinterPort().PrinterKey, c.message ? 'x' : 32);
    // A key left over would mean the message never waited for it.
    EXPECT_TRUE(backend.keys.empty());
  }
}

TEST_F(PrintTest, EscAtTheFirstMessageSendsNothing) {
  Statuses({0x30});
  Keys({kEsc});
  PrintString("ABC");
  EXPECT_EQ(printer->bytes, "");
  EXPECT_EQ(PrinterPort().PrinterKey, kEsc);
  EXPECT_EQ(printer->checks, 1);
}

TEST_F(PrintTest, AnyOtherKeyChecksAgainAndSendsTheWholeText) {
  Statuses({0x00, 0x30, 0x10});
  Keys({'a', kEnter});
  PrintString("ABC");
  EXPECT_EQ(printer->bytes, "ABC");
  EXPECT_EQ(printer->checks, 4);  // off line, no paper, busy (silent), ready
  EXPECT_EQ(PrinterPort().PrinterKey, 32);
}

// A printer busy for a moment is checked again at once; one that stays
// busy (each check here takes a millisecond) is checked every 10 ms, with
// no message, until it is ready.
TEST_F(PrintTest, ABusyPrinterIsCheckedAtOnceAtFirstThenAfterPauses) {
  Statuses({0x10, 0x10, 0x10});
  PrintString("A");
  EXPECT_TRUE(printer->pauses.empty());
  EXPECT_EQ(printer->checks, 4);

  printer->checks = 0;
  printer->check_us = 1000;
  // Forty busy answers, then ready: 41 checks.
  printer->statuses.assign(40, 0x10);
  PrintString("B");
  EXPECT_EQ(printer->bytes, "AB");
  EXPECT_EQ(printer->checks, 41);
  ASSERT_FALSE(printer->pauses.empty());
  EXPECT_LE(printer->pauses.front(), 3);
  // Each entry is the number of checks made before that pause. If the first is 3, a pause follows
  // each of checks 3 to 40, which is 38, or 41 - 3.
  EXPECT_EQ(printer->pauses.size(), std::size_t(41 - printer->pauses.front()));
  EXPECT_EQ(printer->paused_ms, 10 * static_cast<int>(printer->pauses.size()));
  EXPECT_EQ(PrinterPort().PrinterKey, 32);
}

TEST_F(PrintTest, EmptyTextStillWaitsForTheReadyPrinter) {
  Statuses({0x10, 0x10, 0x10});
  PrintString("");
  EXPECT_EQ(printer->checks, 4);
  EXPECT_EQ(printer->bytes, "");
}

TEST_F(PrintTest, PrintLineAddsCrLfAndAStringStopsAt255Bytes) {
  PrintLine("AB");
  PrintString(std::string(300, 'x'));
  EXPECT_EQ(printer->bytes, "AB\r\n" + std::string(255, 'x'));
}

TEST_F(PrintTest, ResetPrinterPulsesWithoutCheckingTheStatus) {
  // Off line would ask for a key, and none is queued.
  Statuses({0x00});
  ResetPrinter();
  EXPECT_EQ(printer->resets.size(), 1u);
  EXPECT_EQ(printer->checks, 0);
}

// A device that goes away mid-send reads as off line; once the user has
// pressed a key it is opened again and gets the rest of the string.
TEST_F(PrintTest, LostDeviceIsReportedThenReopenedForTheRest) {
  // AB goes out before the device is lost; x answers the message, and CD follows after the one
  // reopening.
  printer->write_budget = 2;
  Keys({'x'});
  PrintString("ABCD");
  EXPECT_EQ(printer->bytes, "ABCD");
  EXPECT_EQ(printer->opens, 1);
  EXPECT_EQ(PrinterPort().PrinterKey, 32);
}

TEST_F(PrintTest, DeviceThatCannotBeOpenedReadsOffLineUntilItCan) {
  printer->open = false;
  printer->openable = false;
  Keys({'x', 'y'});
  EXPECT_EQ(PrinterStatus(), kPrinterError);
  EXPECT_EQ(PrinterStatus(), kPrinterError);
  printer->openable = true;
  EXPECT_EQ(PrinterStatus(), kPrinterReady);
  // Every check tries to open the device again: two fail, each using up a key, and the third
  // succeeds.
  EXPECT_EQ(printer->opens, 3);
}

TEST_F(PrintTest, GivingUpOnALostDeviceDropsOnlyThatString) {
  printer->write_budget = 1;
  Keys({kEsc});
  PrintString("AB");
  PrintString("CD");
  // B is dropped by Esc, but the next call reopens the device and sends CD whole.
  EXPECT_EQ(printer->bytes, "ACD");
}

}  // namespace
}  // namespace morv
