// KeyCodes: the character code of an ordinary key, 128 plus the scan code
// of an extended one; what the key decoders give and the toolkit reads.
#pragma once

namespace morv {

// KeyCodes of the extended keys.
enum Key : int {
  kCtrlG = 7, kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32,
  kShiftTab = 143, kAltL = 166, kAltR = 147, kAltC = 174, kAltD = 160, kAltS = 159, kAltG = 162,
  kF1 = 187, kF2 = 188, kF3 = 189, kF4 = 190, kF5 = 191, kF6 = 192, kF7 = 193, kF8 = 194,
  kF9 = 195, kF10 = 196, kHome = 199, kUp = 200, kPgUp = 201, kLeft = 203, kRight = 205,
  kEnd = 207, kDown = 208, kPgDn = 209, kIns = 210, kDel = 211,
  // Backspace as the last key of an ended field.
  kBackspaceEnded = 96
};

// A character typed as text whose code page 437 code (below 32, or 128 and
// above) is also the code of a control or extended key: é is 130, a mouse
// move too; á is 160, Alt-D too. The terminal reports such characters with
// this flag, so a typed á never starts a command and F3 never types ╜.
// Plain printable ASCII keeps its own code.
constexpr int kTypedChar = 0x100;
constexpr int TypedChar(int code) { return code < 32 || code >= 128 ? kTypedChar | code : code; }
constexpr bool IsTypedChar(int key) { return (key & ~0xFF) == kTypedChar; }
// A typed character code page 437 lacks (€, emoji): refused wherever a
// character is asked for.
constexpr int kForeignChar = kTypedChar;
// The character of a key that stands for one: printable ASCII or a typed
// character; -1 for control and extended keys.
constexpr int CharOf(int key) {
  if (IsTypedChar(key)) return key & 0xFF;
  return key >= 32 && key < 128 ? key : -1;
}

}  // namespace morv
