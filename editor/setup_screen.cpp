/*
 * Shows the editor's settings in a box and lets the user change them one at a time. SetupScreen
 * asks whether and what to change, then alternates DrawSetup and ChangeItem until Enter, so each
 * key's effect is seen at once. Changes go straight into List().Settings, and Enter merely ends
 * the item: there is no key that restores the old value.
 */
#include "editor/setup_screen.h"

#include <string>

#include "common/text/text.h"
#include "common/toolkit/fields.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"
#include "editor/display.h"
#include "editor/list_ops.h"

namespace morv {
namespace {

constexpr int kQuestionRow = 14;
constexpr int kNextLabelMax = 72;
const char* const kSpacePrompt = "[ Press SPACEBAR to Change - ENTER to Accept ]";

void Line(int row, const std::string& text) { PutText(3, row, kWhite, kBlack, text); }

std::string OverlayText(EditorSettings& s) {
  // Drawing can change the setting, which is why it comes by reference. Without ANSI, a step from
  // 0 to 1 becomes 2 at the next redraw, so the spacebar then alternates between 0 and 2.
  if (s.OverlayScreen == 1 && !AnsiLoaded()) s.OverlayScreen = 2;
  switch (s.OverlayScreen) {
    case 1: return "YES w/ANSI Screen    ";
    case 2: return "YES w/Normal Background    ";
    default: return "NO   ";
  }
}

int AskSpaceOrEnter() {
  Line(kQuestionRow, kSpacePrompt);
  return ReadKeyFrom(Keys({kSpace, kEnter}), false);
}

// One pass of changing `item`; returns the key that ended it.
int ChangeItem(int item) {
  EditorSettings& s = List().Settings;
  int key;
  switch (item) {
    case 1:
      key = AskSpaceOrEnter();
      // Runs 0, 1, 2, 0. The value indexes kModes in DrawSetup, so another mode needs a name there
      // and a new limit here.
      if (key == kSpace) s.ScreenMode = s.ScreenMode >= 2 ? 0 : s.ScreenMode + 1;
      return key;
    case 2:
      Line(kQuestionRow, std::string("[ Press ") + '\x1b' + "(dec)/(inc)" + '\x1a' + " to Change - ENTER to Accept ]");
      key = ReadKeyFrom(Keys({kLeft, kRight, kEnter}), false);
      if (key == kLeft) --s.NextLabel;
      if (key == kRight) ++s.NextLabel;
      // The limits are applied after the step, on Enter too: Right at 72 gives 73, then 72 again.
      if (s.NextLabel < 0) s.NextLabel = 0;
      if (s.NextLabel > kNextLabelMax) s.NextLabel = kNextLabelMax;
      return key;
    case 3:
      key = AskSpaceOrEnter();
      if (key == kSpace) s.SoundToggle = !s.SoundToggle;
      // Copied to the toolkit on every pass, so the new choice already holds for the next key.
      Kit().key_click = s.SoundToggle;
      Kit().window_sound = s.SoundToggle;
      return key;
    case 4:
      key = AskSpaceOrEnter();
      if (key == kSpace) s.OverlayScreen = s.OverlayScreen >= 2 ? 0 : s.OverlayScreen + 1;
      return key;
    default:
      key = AskSpaceOrEnter();
      if (key == kSpace) s.EraseOnExit = !s.EraseOnExit;
      return key;
  }
}

}  // namespace

void DrawSetup(int32_t amount) {
  EditorSettings& s = List().Settings;
  static const char* const kModes[] = {"COMPOSITE", "COLOR", "MONO"};
  // The cleared box includes the question row, so each redraw also wipes the last prompt.
  DrawBoxClear(1, 1, 80, 15, kWhite, kBlack, 1);
  PutText(2, 1, kWhite, kBlack, "[ MORVEK SETUP ]");
  Line(3, "  LST file.................: " + List().ListName + "   (Amount: " + NumberToText(amount) +
              ")");
  Line(4, "  Adapter / Monitor Type...: " + AdapterName());
  Line(5, std::string("  ANSI Loaded..............: ") + (AnsiLoaded() ? "YES" : "NO"));
  Line(7, std::string("1.) Screen Mode............: ") + kModes[s.ScreenMode]);
  Line(8, "2.) NextLabel value........: " + NumberToText(s.NextLabel));
  Line(9, std::string("3.) Sound Toggle...........: ") + (s.SoundToggle ? "ON" : "OFF"));
  Line(10, "4.) Overlay Screen.........: " + OverlayText(s));
  Line(11, std::string("5.) Erase Screen on Exiting: ") + (s.EraseOnExit ? "YES" : "NO"));
  // Dim captions; the item numbers and values stay bright.
  Recolour(5, 3, 30, 13, kLightGrey, kBlack);
}

void SetupScreen(int32_t amount) {
  // Kept outside the loop, so the item chosen last is passed to the next question.
  int item = 1;
  for (;;) {
    DrawSetup(amount);
    if (!FieldYesNo(3, kQuestionRow, "Change Anything ? ", 0, false)) return;
    item = FieldNumber(3, kQuestionRow, 1, "Which One (1-5) : ", 0, item, 1, 5);
    int key;
    do {
      DrawSetup(amount);
      key = ChangeItem(item);
    } while (key != kEnter);
  }
}

}  // namespace morv
