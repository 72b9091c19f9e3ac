#include "editor/print_runs.h"

#include "common/printer/picture_print.h"
#include "common/printer/printer_port.h"
#include "common/text/text.h"
#include "common/toolkit/fields.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/message_box.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"
#include "editor/edit_screen.h"
#include "editor/list_ops.h"

namespace morv {
namespace {

enum Choice { kAuto = 1, kSingle = 2, kMulti = 3, kExit = 4 };

constexpr const char* kWaitText = "Printing Labels ... Please Wait";
constexpr int kBlinkWhite = kBlink + kWhite;

void PrintWindow() { OpenWindow(5, 21, 75, 23, kWhite, kBlack, 1); }

bool GaveUp() { return PrinterPort().PrinterKey == kEsc; }

void PrintWithPicture(const PrintRows& rows, int16_t copies) {
  const LabelRecord& label = List().LabelBuffer;
  PrintPicture(std::span<const uint8_t, kPictureSize>(label.Picture(), kPictureSize), rows, copies,
               List().Settings.NextLabel);
}

}  // namespace

void PrintLabelText() { PrintLabelText(List().LabelBuffer, List().Settings.NextLabel); }

void PrintAuto() {
  ListState& list = List();
  PutCentred(22, kBlinkWhite, kBlack, kWaitText);
  // An Esc from an earlier command must not end this run at a blank record.
  PrinterPort().PrinterKey = kSpace;
  // A list without labels may end after its header: no record 1, nothing to
  // print, and the label being edited stays.
  if (list.LabelCount == 0 && !ReadLabel(1)) return;
  int16_t n = 0;
  FileId printing{};
  do {
    ++n;
    // A list cut short meanwhile ends the run.
    if (!ReadLabel(n)) break;
    // Rewritten by another program (a sort, a deletion): its record n is
    // another label now, so going on would skip some labels and print others
    // twice. The run ends and says where.
    if (printing == FileId{}) printing = list.File.id();
    if (list.File.id() != printing) {
      MessageBox(11, kWhite, kRed, 2,
                 list.File.path() + " was changed by another program: Auto stopped after label #" +
                     NumberToText(n - 1),
                 true);
      break;
    }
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
    // Esc at the message only asks again: a blank label is not given up,
    // unless its target cannot take it.
    while (PrinterStatus() != kPrinterReady && GaveUp() && !PrinterPort().command_given_up) {
    }
    if (!GaveUp()) PrintLine("");
  }
  if (!GaveUp()) PrintString(LabelFeed(List().Settings.NextLabel));
  EndPrintCommand();
}

}  // namespace morv
