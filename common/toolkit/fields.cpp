#include "common/toolkit/fields.h"

#include <string>

#include "common/text/text.h"
#include "common/toolkit/field_editing.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"

namespace morv {
namespace {

// Characters 32 to 255 as typed; an extended key is no character, though its
// code is one of 128 to 255.
int AnyChar(int key, int) {
  int ch = CharOf(key);
  return ch >= 32 ? ch : -1;
}
int UpperChar(int key, int pos) { return AnyChar(UpperKey(key), pos); }
int YesNoChar(int key, int) {
  int k = UpperKey(key);
  return k == 'Y' || k == 'N' ? k : -1;
}
int NumberChar(int key, int pos) {
  if (key >= '0' && key <= '9') return key;
  return pos == 0 && (key == '-' || key == '+') ? key : -1;
}

// Shows a number field's message centred in the row below the field (above
// it on the last row) until a key is pressed; returns that key.
int ShowFieldMessage(int field_row, const std::string& message) {
  int row = field_row >= kRows ? field_row - 1 : field_row + 1;
  ScreenBuffer saved = TheScreen();
  PutCentred(row, Kit().mono ? kWhite : kLightRed, kBlack, message);
  int key = ReadKey();
  TheScreen() = saved;
  return key;
}

}  // namespace

std::string FieldText(int col, int row, int width, std::string_view prompt, int box_style,
                      std::string_view initial) {
  return EditField({col, row, width, prompt, box_style}, initial, AnyChar);
}

std::string FieldUpper(int col, int row, int width, std::string_view prompt, int box_style,
                       std::string_view initial) {
  return EditField({col, row, width, prompt, box_style}, UpperCase(initial), UpperChar);
}

bool FieldYesNo(int col, int row, std::string_view prompt, int box_style, bool initial) {
  bool value = initial;
  for (;;) {
    std::string text = EditField({col, row, 1, prompt, box_style}, value ? "Y" : "N", YesNoChar);
    if (!text.empty()) value = text == "Y";
    int key = UpperKey(Kit().last_key);
    if (key == kEnter || key == 'Y' || key == 'N') return value;
  }
}

int32_t FieldNumber(int col, int row, int width, std::string_view prompt, int box_style,
                    int32_t initial, int32_t min, int32_t max) {
  // A 0 starts as an empty field (which keeps it), so all `width` digits can
  // be typed; any other value is shown to be edited.
  const std::string shown = initial == 0 ? "" : NumberToText(initial);
  std::string text = shown;
  for (;;) {
    text = EditField({col, row, width, prompt, box_style}, text, NumberChar);
    int ending = Kit().last_key;
    // Leaving with Esc (when the program lets it end the field) keeps the old value.
    if (ending == kEsc) return initial;
    std::string number = Trim(TrimMode::kBoth, ' ', text);
    if (number.empty()) return initial;
    int32_t value = 0;
    std::string message;
    if (!ParseNumber(number, value)) {
      Beep();
      message = "Invalid number - press any key to resume";
    } else if (value < min || value > max) {
      message = "Error value must be in the range " + NumberToText(min) + " to " + NumberToText(max) +
                " - press any key to resume";
    } else {
      return value;
    }
    if (ShowFieldMessage(row, message) == kEsc) text = shown;
  }
}

}  // namespace morv
