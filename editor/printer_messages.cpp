#include "editor/printer_messages.h"

#include "common/printer/printer_user.h"
#include "common/text/cp437.h"
#include "common/toolkit/message_box.h"
#include "common/toolkit/screen.h"

namespace morv {
namespace {

constexpr int kMessageRow = 11;
constexpr int kDoubleFrame = 2;

class ScreenUser : public PrinterUser {
 public:
  // A target's message may name a file or carry lp's words in UTF-8.
  int Tell(std::string_view message, Trouble) override {
    return MessageBox(kMessageRow, kWhite, kRed, kDoubleFrame, Utf8ToCp437(message), true);
  }
  // Where the next label goes on a sheet, until a key.
  void Note(std::string_view note) override {
    MessageBox(kMessageRow, kWhite, kBlue, kDoubleFrame, " " + Utf8ToCp437(note) + " ", true);
  }
  // At most every 50 ms: a repaint at every send would cost more than the send.
  // A busy printer is waited for without a word, however long.
  bool Busy() override {
    RefreshWhileBusy();
    return true;
  }
  // A message box spans 38 - length div 2 to 42 + length div 2 of 80 columns.
  std::size_t Widest() const override { return 75; }
};

ScreenUser g_screen_user;

}  // namespace

void TellPrinterOnScreen() { SetPrinterUser(&g_screen_user); }

}  // namespace morv
