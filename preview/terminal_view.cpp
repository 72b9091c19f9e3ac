#include "preview/terminal_view.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "common/platform/key_decoder.h"
#include "common/toolkit/keyboard.h"
#include "preview/label_presenter.h"
#include "preview/morvview.h"

namespace morv {
namespace {

constexpr int kCtrlC = 3;
volatile sig_atomic_t g_resized = 0;

void OnResize(int) { g_resized = 1; }

void Put(const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (errno != EINTR)
      return;
  }
}

// Raw keys, the alternate screen and no cursor while it lives.
class RawTerminal {
 public:
  bool Open() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0) return false;
    termios raw = saved_;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
    Put("\x1B[?1049h\x1B[?25l");
    open_ = true;
    return true;
  }
  ~RawTerminal() {
    if (!open_) return;
    Put("\x1B[0m\x1B[?25h\x1B[?1049l");
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
  }

 private:
  termios saved_{};
  bool open_ = false;
};

// The next key, or -1 when the window size changed first.
int ReadKey(KeyDecoder& keys) {
  for (;;) {
    if (int k = keys.Take(); k >= 0) return k;
    if (g_resized) return -1;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    int ready = poll(&p, 1, keys.Pending() ? kEscWaitMs : -1);
    if (ready == 0) {
      keys.Timeout();
      continue;
    }
    unsigned char buf[64];
    ssize_t n = ready > 0 ? read(STDIN_FILENO, buf, sizeof buf) : 0;
    if (n == 0 && ready > 0) return kEsc;  // the terminal went away
    for (ssize_t i = 0; i < n; ++i) keys.Feed(buf[i]);
  }
}

std::string StatusLine(const Paper& paper, const LabelCuts& cuts, const std::string& name, std::size_t k,
                       int cols, int row) {
  char where[64];
  std::snprintf(where, sizeof where, "label %zu of %zu", k + 1, cuts.size());
  std::string text = name + "  " + where + "  " + Summary(paper, cuts) + "  (arrows step, Esc leaves)";
  if (static_cast<int>(text.size()) > cols) text.resize(static_cast<std::size_t>(cols));
  return "\x1B[" + std::to_string(row) + ";1H\x1B[0;7m" + text + "\x1B[0m\x1B[K";
}

}  // namespace

std::size_t StepLabel(int key, std::size_t current, std::size_t count) {
  switch (key) {
    case kRight: case kDown: case kPgDn: case ' ': case kEnter:
      return current + 1 < count ? current + 1 : current;
    case kLeft: case kUp: case kPgUp: case kBackspace:
      return current > 0 ? current - 1 : 0;
    case kHome: return 0;
    case kEnd: return count - 1;
    case kEsc: case 'q': case 'Q': case kCtrlC: return count;
    default: return current;
  }
}

int ShowInTerminal(const Paper& paper, const LabelCuts& cuts, const std::string& name) {
  RawTerminal terminal;
  if (!terminal.Open()) {
    std::fputs("morvview: standard input and output must be a terminal (or give --png or --pdf)\n", stderr);
    return 1;
  }
  struct sigaction resize{};
  resize.sa_handler = OnResize;
  sigaction(SIGWINCH, &resize, nullptr);
  std::unique_ptr<LabelPresenter> presenter = BraillePresenter();
  KeyDecoder keys;
  std::size_t k = 0;
  while (k < cuts.size()) {
    g_resized = 0;
    winsize ws{};
    ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws);
    const int cols = ws.ws_col > 0 ? ws.ws_col : 80, rows = ws.ws_row > 1 ? ws.ws_row : 25;
    CellSize cell{ws.ws_xpixel / cols, ws.ws_ypixel / rows};
    Put(presenter->Draw(MakeLabelPage(paper, cuts, k), cols, rows - 1, cell) +
        StatusLine(paper, cuts, name, k, cols, rows));
    int key = ReadKey(keys);
    if (key >= 0) k = StepLabel(key, k, cuts.size());
  }
  return 0;
}

}  // namespace morv
