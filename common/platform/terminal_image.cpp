// The terminal backend's part in showing pictures: the window's size, the
// device attributes query, and image bytes written past ncurses.
#include <ncurses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "common/platform/terminal_backend.h"

namespace morv {
namespace {

long NowMs() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void WriteRaw(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

TerminalArea TerminalBackend::Area() {
  TerminalArea a{COLS, LINES, 0, 0};
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    a.cols = ws.ws_col;
    a.rows = ws.ws_row;
    a.cell_width = ws.ws_xpixel / ws.ws_col;
    a.cell_height = ws.ws_ypixel / ws.ws_row;
  }
  return a;
}

std::string TerminalBackend::DeviceAttributes(int timeout_ms) {
  if (!open_ || suspended_) return "";
  refresh();
  WriteRaw("\x1B[c");
  long deadline = NowMs() + timeout_ms;
  // The reply comes through the key decoder, which keeps it apart from the
  // keys typed meanwhile; a reply that comes later is dropped there too.
  for (;;) {
    if (auto reply = decoder_.TakeDeviceAttributes()) return *reply;
    long left = deadline - NowMs();
    if (left <= 0) return "";
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) > 0 && ReadInput()) last_byte_ms_ = NowMs();
  }
}

void TerminalBackend::ShowImage(std::string_view bytes) {
  if (!open_ || suspended_) return;
  if (!image_shown_) {
    // Through curses, so that it knows the cursor is hidden and shows it
    // again on the repaint.
    curs_set(0);
    refresh();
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
