// The terminal backend's part in showing pictures: the window's size, the
// device and graphics attributes queries, and image bytes written past
// ncurses.
#include "common/platform/terminal_backend.h"

#include <ncurses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <chrono>

#include "common/platform/terminal_guard.h"

namespace morv {
namespace {

long NowMs() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void WriteRaw(std::string_view bytes) { WriteToTerminal(bytes.data(), bytes.size()); }

}  // namespace

TerminalArea TerminalBackend::Area() {
  TerminalArea a{COLS, LINES, 0, 0, retaken_};
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    a.cols = ws.ws_col;
    a.rows = ws.ws_row;
    a.cell_width = ws.ws_xpixel / ws.ws_col;
    a.cell_height = ws.ws_ypixel / ws.ws_row;
  }
  return a;
}

std::optional<std::string> TerminalBackend::Ask(std::string_view query, int timeout_ms) {
  if (!open_ || suspended_) return std::nullopt;
  refresh();
  WriteRaw(query);
  long deadline = NowMs() + timeout_ms;
  // The reply comes through the key decoder, which keeps it apart from the
  // keys typed meanwhile; a reply that comes later is dropped there too.
  for (;;) {
    if (auto reply = decoder_.TakeDeviceAttributes()) return reply;
    long left = deadline - NowMs();
    if (left <= 0) return std::nullopt;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) > 0 && ReadInput()) last_byte_ms_ = NowMs();
  }
}

std::string TerminalBackend::DeviceAttributes(int timeout_ms) { return Ask("\x1B[c", timeout_ms).value_or(""); }

std::string TerminalBackend::GraphicsAttributes(int timeout_ms) {
  decoder_.TakeGraphicsAttributes();  // an answer to an earlier query
  // Every terminal answers the device attributes query, in turn: once its
  // answer is in, so is any to the graphics query before it.
  if (!Ask("\x1B[?2;1;0S\x1B[c", timeout_ms)) return "";
  return decoder_.TakeGraphicsAttributes().value_or("");
}

void TerminalBackend::ShowImage(std::string_view bytes) {
  if (!open_ || suspended_) return;
  if (!image_shown_) {
    // What curses has still goes out first; the cursor stays hidden until
    // the repaint shows it again.
    refresh();
    if (const char* civis = tigetstr("civis"); civis && civis != reinterpret_cast<char*>(-1)) WriteRaw(civis);
    cursor_sent_ = static_cast<int>(CursorShape::kHidden);
    image_shown_ = true;
  }
  WriteRaw(bytes);
}

void TerminalBackend::EndImage(std::string_view cleanup) {
  if (!image_shown_) return;
  WriteRaw(cleanup);
  image_shown_ = false;
  Repaint();
}

}  // namespace morv
