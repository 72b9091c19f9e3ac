#include "common/printer/label_stream.h"

#include "common/printer/printer_port.h"
#include "common/text/text.h"

namespace morv {
namespace {

// The rows of PrintRows that carry label lines 1..5.
constexpr std::array<int, 6> kLineRow{0, 1, 3, 5, 8, 11};
constexpr std::string_view kPictureGap = "        ";

constexpr std::array<std::string_view, 5> kOnCodes{"", "", "\x0F", std::string_view("\x1B\x2D\x01", 3), "\x0E"};
constexpr std::array<std::string_view, 5> kOffCodes{"", "", "\x12", std::string_view("\x1B\x2D\x00", 3), "\x12"};

// Line i in its mode's codes, after what `out` holds.
void AppendPrintedLine(std::string& out, const LabelRecord& label, int i) {
  const uint8_t m = label.Mode(i);
  const std::string_view on = ModeOnCode(m), line = label.LineView(i), off = ModeOffCode(m);
  out.reserve(out.size() + on.size() + line.size() + off.size());
  out.append(on).append(line).append(off);
}

}  // namespace

std::string_view ModeOnCode(uint8_t mode) { return mode < kOnCodes.size() ? kOnCodes[mode] : ""; }
std::string_view ModeOffCode(uint8_t mode) { return mode < kOffCodes.size() ? kOffCodes[mode] : ""; }

std::string PrintedLine(const LabelRecord& label, int i) {
  std::string line;
  AppendPrintedLine(line, label, i);
  return line;
}

std::string LabelFeed(int next_label) { return "\x1B\x02" + RepeatChar(next_label, '\n'); }

void BuildPrintRows(const LabelRecord& label, PrintRows& rows) {
  for (std::string& row : rows) row.clear();
  for (int i = 1; i <= kLineCount; ++i) {
    std::string& row = rows[static_cast<std::size_t>(kLineRow[static_cast<std::size_t>(i)])];
    row = kPictureGap;
    AppendPrintedLine(row, label, i);
  }
}

PrintRows BuildPrintRows(const LabelRecord& label) {
  PrintRows rows;
  BuildPrintRows(label, rows);
  return rows;
}

void PrintLabelText(const LabelRecord& label, int next_label) {
  // No test of PrinterKey here: Esc gives up only the string being sent.
  for (int i = 1; i <= kLineCount; ++i) PrintLine(PrintedLine(label, i));
  PrintString(LabelFeed(next_label));
}

}  // namespace morv
