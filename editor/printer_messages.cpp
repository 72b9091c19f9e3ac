#include "editor/printer_messages.h"

#include "common/printer/printer_user.h"
#include "common/toolkit/message_box.h"
#include "common/toolkit/screen.h"

namespace morv {
namespace {

constexpr int kMessageRow = 11;
constexpr int kDoubleFrame = 2;

class ScreenUser : public PrinterUser {
 public:
  int Tell(std::string_view message) override {
    return MessageBox(kMessageRow, kWhite, kRed, kDoubleFrame, message, true);
  }
  // At most every 50 ms: a repaint at every send would cost more than the send.
  // A busy printer is waited for without a word, however long.
  bool Busy() override {
    RefreshWhileBusy();
    return true;
  }
};

ScreenUser g_screen_user;

}  // namespace

void TellPrinterOnScreen() { SetPrinterUser(&g_screen_user); }

}  // namespace morv
