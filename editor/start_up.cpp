/*
 * Takes the command line apart, brings the editor up, runs its command loop and leaves the final
 * screen. The joined arguments sit in one shared text, and the switches are cut out of it in turn
 * until the list name remains. This makes the order binding: the size goes first, then the setup
 * switch, then the name, and the list to edit is opened only after that. A reset function puts the
 * shared state back for another run in the same process.
 */
#include "editor/start_up.h"

#include "common/dos_files.h"
#include "common/graphics/graphics_screen.h"
#include "common/list/list_file.h"
#include "common/list/list_lock.h"
#include "common/platform/speaker.h"
#include "common/printer/printer_port.h"
#include "common/run_error.h"
#include "common/text/text.h"
#include "common/toolkit/console.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/kit_reset.h"
#include "common/toolkit/lock_wait_box.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"
#include "editor/command_loop.h"
#include "editor/display.h"
#include "editor/edit_screen.h"
#include "editor/library_choice.h"
#include "editor/list_ops.h"
#include "editor/overlay.h"
#include "editor/pictures.h"
#include "editor/printer_messages.h"
#include "editor/setup_screen.h"
#include "editor/version_text.h"

namespace morv {
namespace {

StartUpState g_start;
constexpr std::size_t kCommandTextMax = 255;

// An empty text leaves the name already set, so a start without a name keeps the default list.
void TakeListName(const std::string& text) {
  if (!text.empty()) List().ListName = FirstChars(8, text);
}

// Has to run before StartUpSequence takes the name, since it cuts "/S" out of the caller's text.
// The switch is taken even when the RunSetup setting alone would bring up the screen.
void ShowSetupIfAsked(std::string& text) {
  bool asked = TakeSetupSwitch(text);
  if (!asked && !List().Settings.RunSetup) return;
  TakeListName(text);
  // One record is the header: a file of 4 records gives 3 labels, and a size of 0 gives -1.
  g_start.SetupAmount = FileSizeOf(List().ListName + ".LST") / kRecordSize - 1;
  SaveScreen(4);
  FillArea(1, 1, 80, 25, kDarkGrey, kBlack, 178);
  SetupScreen(g_start.SetupAmount);
  RestoreScreen(4);
  DiscardScreen(4);
  StoreSettings();
}

// The list name the command line gives, refused as F2 refuses a name: a
// "*" or "?" would make the search for the list find another one.
void RefuseBadListName(std::string text) {
  // Works on a copy, so the "/S" is still in the caller's text when ShowSetupIfAsked looks for it.
  TakeSetupSwitch(text);
  const std::string name = FirstChars(8, text);
  if (!IsListName(name))
    StopWithMessage(name + " is not a list name: it may hold no space and none of \\ : | + = { } [ ] ; > < / ? *",
                    2);
}

void StartUpSequence(const std::vector<std::string>& args) {
  ListState& l = List();
  SetLockWaitHooks(&LockWaitBox());
  SetCursorShape(CursorShape::kHidden);
  g_start.CommandText = BuildCommandText(args);
  std::string& text = g_start.CommandText;
  l.ListSize = TakeListSize(text);
  RefuseBadListName(text);
  // Comes before ReadSettings, so that a first start has a default list with settings in it.
  if (!FileExists(kDefaultList)) {
    l.ListName = "MORVEK";
    // The settings go in with the rest: no half-made MORVEK.LST is ever there.
    OpenList(NewList::kWithDefaultSettings);
    CloseList();
  }
  ReadSettings();
  KitState& k = Kit();
  Editor().PrintWithPicture = false;
  k.grow_delay_ms = 0;
  k.shadow_colour = kDarkGrey;
  l.ListName = "MORVEK";
  k.window_sound = l.Settings.SoundToggle;
  k.key_click = l.Settings.SoundToggle;
  TellPrinterOnScreen();
  OpenPrinter();
  // The screen mode is applied further down, after setup has had its turn to change the settings.
  ShowSetupIfAsked(text);
  TakeListName(text);
  ShowOverlay();
  Editor().GraphicFlag = 2;
  ApplyGraphicMode(2);
  OpenList();
  k.pick_top_row = 20;
  k.pick_rows = 5;
  k.mono = !ColourDisplay();
  ApplyScreenMode(l.Settings.ScreenMode);
  TheSpeaker().Silence();
  DrawEditor();
  for (int i = 1; i <= kLineCount; ++i) {
    Editor().StartCol[static_cast<std::size_t>(i)] = 27;
    Editor().MaxLen[static_cast<std::size_t>(i)] = 34;
    l.LabelBuffer.SetJustification(i, 1);
    l.LabelBuffer.SetLine(i, "");
    l.LabelBuffer.SetMode(i, kNormal);
  }
  k.pad_char = ' ';
  SetLineEndKeys();
  Loop().CurrentLine = 1;
  k.idle = ClockRoutine;
  k.key_click = l.Settings.SoundToggle;
}

void EndScreen() {
  if (List().Settings.EraseOnExit) {
    LowVideo();
    ClearArea(1, 1, kCols, kRows, Kit().text_fg, Kit().text_bg);
    ShowThankYou(1, 1, kYellow, kCyan, kWhite, kBlack, "Morvek " + std::string(kMorvekVersion));
    PlaceCursor(1, 10);
  } else {
    // Slot 5 is discarded only after this restore has used it; the discard below serves both
    // branches.
    RestoreScreen(5);
    PlaceCursor(1, 23);
  }
  SetCursorShape(CursorShape::kNormal);
  DiscardScreen(5);
  // EndPrintRun must come before this, as it still sends a partly filled sheet to the printer.
  ClosePrinter();
  Refresh();
}

}  // namespace

StartUpState& StartUp() { return g_start; }
void ResetStartUp() { g_start = StartUpState{}; }

// The printer and lock-wait pointers are cleared too, so nothing set by one run is called in the
// next.
void ResetMorvek() {
  ResetToolkit();
  ResetGraphicsScreen();
  SetPrinterChannel(nullptr);
  SetPrinterUser(nullptr);
  SetLockWaitHooks(nullptr);
  ResetStartUp();
  ResetList();
  ResetEditor();
  ResetLoop();
  ResetOverlay();
  ResetPictures();
  ResetLibraryChoice();
}

bool EndScreenStays() { return List().Settings.EraseOnExit || Overlay().Drawn; }

// No space goes between the arguments: "shop" and "/s" give "SHOP/S", so switches are searched for
// anywhere in the text.
std::string BuildCommandText(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& a : args) text += UpperCase(a);
  if (text.size() > kCommandTextMax) text.resize(kCommandTextMax);
  return text;
}

// "SHOP/L0500/S" gives 500 and leaves "SHOP/S". With fewer than four characters after "/L", substr
// and erase stop at the end of the text.
int16_t TakeListSize(std::string& text) {
  std::size_t at = text.find("/L");
  if (at == std::string::npos) return 1000;
  int32_t count = TextToNumber(text.substr(at + 2, 4));
  text.erase(at, 6);
  return count < 1 || count > 1000 ? 1000 : static_cast<int16_t>(count);
}

// Only the two characters go, so "SHOP/S" leaves "SHOP" for the list name.
bool TakeSetupSwitch(std::string& text) {
  std::size_t at = text.find("/S");
  if (at == std::string::npos) return false;
  text.erase(at, 2);
  return true;
}

int RunMorvek(const std::vector<std::string>& args) {
  StartUpSequence(args);
  CommandLoop();
  // A sheet partly filled goes to its printer while the editor still shows.
  EndPrintRun();
  EndScreen();
  return 0;
}

}  // namespace morv
