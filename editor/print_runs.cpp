#include "editor/print_runs.h"

#include "common/toolkit/fields.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/text.h"
#include "common/toolkit/windows.h"
#include "editor/edit_screen.h"
#include "editor/list_ops.h"
#include "editor/picture_print.h"
#include "editor/printer_port.h"

namespace morv {
namespace {

enum Choice { kAuto = 1, kSingle = 2, kMulti = 3, kExit = 4 };

constexpr const char* kWaitText = "Printing Labels ... Please Wait";
constexpr int kBlinkWhite = kBlink + kWhite;

// The rows of PrintRows that carry label lines 1..5.
constexpr std::array<int, 6> kLineRow{0, 1, 3, 5, 8, 11};
constexpr const char* kPictureGap = "        ";

const std::array<std::string, 5> kOnCodes{"", "", "\x0F", std::string("\x1B\x2D\x01", 3), "\x0E"};
const std::array<std::string, 5> kOffCodes{"", "", "\x12", std::string("\x1B\x2D\x00", 3), "\x12"};

void PrintWindow() { OpenWindow(5, 21, 75, 23, kWhite, kBlack, 1); }

bool GaveUp() { return PrinterPort().PrinterKey == kEsc; }

void PrintWithPicture(const PrintRows& rows, int16_t copies) {
  const LabelRecord& label = List().LabelBuffer;
  PrintPicture(std::span<const uint8_t, kPictureSize>(label.Picture(), kPictureSize), rows, copies,
               List().settings.NextLabel);
}

}  // namespace

std::string ModeOnCode(uint8_t mode) { return mode < kOnCodes.size() ? kOnCodes[mode] : ""; }
std::string ModeOffCode(uint8_t mode) { return mode < kOffCodes.size() ? kOffCodes[mode] : ""; }

std::string PrintedLine(const LabelRecord& label, int i) {
  uint8_t m = label.Mode(i);
  return ModeOnCode(m) + label.Line(i) + ModeOffCode(m);
}

std::string LabelFeed() { return "\x1B\x02" + RepeatChar(List().settings.NextLabel, '\n'); }

PrintRows BuildPrintRows(const LabelRecord& label) {
  PrintRows rows;
  for (int i = 1; i <= kLineCount; ++i)
    rows[static_cast<std::size_t>(kLineRow[static_cast<std::size_t>(i)])] = kPictureGap + PrintedLine(label, i);
  return rows;
}

void PrintLabelText() {
  // No test of PrinterKey here: Esc gives up only the string being sent.
  for (int i = 1; i <= kLineCount; ++i) PrintLine(PrintedLine(List().LabelBuffer, i));
  PrintString(LabelFeed());
}

void PrintAuto() {
  ListState& list = List();
  PutCentred(22, kBlinkWhite, kBlack, kWaitText);
  // An Esc from an earlier command must not end this run at a blank record.
  PrinterPort().PrinterKey = kSpace;
  // A list without labels may end after its header: no record 1, nothing to
  // print, and the label being edited stays.
  if (list.LabelCount == 0 && !ReadLabel(1)) return;
  int16_t n = 0;
  do {
    ++n;
    // A list cut short meanwhile ends the run.
    if (!ReadLabel(n)) break;
    for (int row = 11; row <= 15; ++row) ShowLine(row);
    if (Trim(TrimMode::kAll, ' ', list.LabelBuffer.Name()).empty()) continue;
    if (PrinterStatus() != kPrinterReady) continue;
    PutBetween(11, 69, 22, kWhite, kBlack, "Printing Label #" + NumberToText(n));
    if (Editor().PrintWithPicture)
      PrintWithPicture(BuildPrintRows(list.LabelBuffer), 1);
    else
      PrintLabelText();
  } while (n < list.LabelCount && !GaveUp());
}

void PrintSingle(const PrintRows& rows) {
  if (PrinterStatus() != kPrinterReady && GaveUp()) return;
  PutCentred(22, kBlinkWhite, kBlack, kWaitText);
  if (Editor().PrintWithPicture) {
    PrintWithPicture(rows, 1);
  } else {
    ResetPrinter();
    PrintLabelText();
  }
}

void PrintMulti(const PrintRows& rows) {
  // Esc leaves the count field (keeping 0) besides the editor's own end keys.
  const KeySet end_keys = Kit().end_keys;
  Kit().end_keys.set(kEsc);
  int32_t count = FieldNumber(12, 22, 4, "Number Of Labels To Print: ", 0, 0, 0, 32767);
  Kit().end_keys = end_keys;
  if (Kit().last_key == kEsc) count = 0;
  ClearArea(11, 22, 69, 22, kWhite, kBlack);
  PutCentred(22, kBlinkWhite, kBlack, kWaitText);
  PrintCopies(rows, static_cast<int16_t>(count));
}

void PrintCopies(const PrintRows& rows, int16_t count) {
  if (count <= 0) return;
  if (Editor().PrintWithPicture) {
    PrintWithPicture(rows, count);
    return;
  }
  for (int16_t c = 1; c <= count; ++c) {
    if (PrinterStatus() != kPrinterReady && GaveUp()) continue;
    PrintLabelText();
  }
}

void PrintRun() {
  PrintWindow();
  int choice = FieldChoose(8, 22, "Choose: (Use arrows & ENTER) ==> ", "_Auto_ _Single_ _Multi_ _Exit_", kExit);
  CloseWindow();
  if (Kit().last_key == kEsc || choice < kAuto || choice > kExit) choice = kExit;
  if (choice != kExit) {
    PrintRows rows = BuildPrintRows(List().LabelBuffer);
    PrintWindow();
    if (choice == kAuto) PrintAuto();
    if (choice == kSingle) PrintSingle(rows);
    if (choice == kMulti) PrintMulti(rows);
    CloseWindow();
  }
  EndPrintCommand();
  Kit().last_key = kEnter;
}

void BlankLabel() {
  for (int line = 1; line <= kLineCount; ++line) {
    // Esc at the message only asks again: a blank label is not given up.
    while (PrinterStatus() != kPrinterReady && GaveUp()) {
    }
    if (!GaveUp()) PrintLine("");
  }
  if (!GaveUp()) PrintString(LabelFeed());
  EndPrintCommand();
}

}  // namespace morv
