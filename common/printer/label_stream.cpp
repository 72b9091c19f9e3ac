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

// `before`, then line i in its mode's codes, in one piece.
std::string WithPrintedLine(std::string_view before, const LabelRecord& label, int i) {
  const uint8_t m = label.Mode(i);
  const std::string_view on = ModeOnCode(m), line = label.LineView(i), off = ModeOffCode(m);
  std::string out;
  out.reserve(before.size() + on.size() + line.size() + off.size());
  out.append(before).append(on).append(line).append(off);
  return out;
}

}  // namespace

std::string_view ModeOnCode(uint8_t mode) { return mode < kOnCodes.size() ? kOnCodes[mode] : ""; }
std::string_view ModeOffCode(uint8_t mode) { return mode < kOffCodes.size() ? kOffCodes[mode] : ""; }

std::string PrintedLine(const LabelRecord& label, int i) { return WithPrintedLine("", label, i); }

std::string LabelFeed(int next_label) { return "\x1B\x02" + RepeatChar(next_label, '\n'); }

PrintRows BuildPrintRows(const LabelRecord& label) {
  PrintRows rows;
  for (int i = 1; i <= kLineCount; ++i)
    rows[static_cast<std::size_t>(kLineRow[static_cast<std::size_t>(i)])] = WithPrintedLine(kPictureGap, label, i);
  return rows;
}

void PrintLabelText(const LabelRecord& label, int next_label) {
  // No test of PrinterKey here: Esc gives up only the string being sent.
  for (int i = 1; i <= kLineCount; ++i) PrintLine(PrintedLine(label, i));
  PrintString(LabelFeed(next_label));
}

}  // namespace morv
