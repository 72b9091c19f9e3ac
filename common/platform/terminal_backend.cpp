#include "common/platform/terminal_backend.h"

#include <ncurses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <term.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/platform/terminal_guard.h"
#include "common/platform/terminfo_keys.h"
#include "common/run_error.h"

namespace morv {
namespace {

constexpr char kSizeMessage[] = "Please enlarge the terminal to at least 80 x 25";

// DECSCUSR styles: blinking underline for the normal cursor, blinking block
// for insert (the nearest to the PC's lower half block); 0 is the shape the
// terminal is set up with.
constexpr int kUnderlineStyle = 3;
constexpr int kBlockStyle = 1;
constexpr int kOwnStyle = 0;

// Alt must come as an Esc prefix, never as an 8-bit character: xterm's
// metaSendsEscape (private mode 1036) is saved and set while the program
// runs, then restored. Terminals without the mode ignore both.
constexpr char kMetaSendsEscape[] = "\x1b[?1036s\x1b[?1036h";
constexpr char kMetaRestore[] = "\x1b[?1036r";

constexpr char kSetTermExample[] = "for example TERM=xterm-256color";

TerminalBackend* g_open = nullptr;

long NowMs() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A terminfo string capability, or nullptr when the terminal has none.
const char* Cap(const char* name) {
  char* s = tigetstr(name);
  return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

// Collects terminfo output (with its padding worked out) in a string.
std::string* g_collect = nullptr;
int CollectChar(int c) {
  g_collect->push_back(static_cast<char>(c));
  return c;
}
void Append(std::string& out, const char* s) {
  if (!s) return;
  g_collect = &out;
  tputs(s, 1, CollectChar);
  g_collect = nullptr;
}

// raw() makes every key a key. Run from a shell with job control (in a
// process group of its own, not the session's), the terminal's suspend
// character (Ctrl-Z) stops the program again, as it stops any other; Ctrl-C
// and Ctrl-\ stay keys. Without job control nobody could continue it, and
// Ctrl-Z stays a key too.
void KeepSuspendKey() {
  termios modes{};
  if (getpgrp() == getsid(0) || tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_lflag |= ISIG;
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
}

// The character set the terminal shows: its locale's.
void UseLocale() { std::setlocale(LC_CTYPE, ""); }

void WriteAll(const std::string& bytes) { WriteToTerminal(bytes.data(), bytes.size()); }

// The cursor's visibility and shape. Where the terminal has no shape
// sequence, the very visible cursor (a block on the Linux console) is the
// insert cursor.
std::string CursorBytes(CursorShape shape) {
  std::string out;
  if (shape == CursorShape::kHidden) {
    Append(out, Cap("civis"));
    return out;
  }
  const char* visible = shape == CursorShape::kInsert ? Cap("cvvis") : nullptr;
  Append(out, visible ? visible : Cap("cnorm"));
  if (const char* ss = Cap("Ss")) Append(out, tiparm(ss, shape == CursorShape::kInsert ? kBlockStyle : kUnderlineStyle));
  return out;
}

// What takes the terminal out of the program's modes: written after endwin
// (whatever its own writes did) and by the signal guard.
std::string LeaveBytes() {
  std::string out;
  Append(out, Cap("rmkx"));
  Append(out, Cap("sgr0"));
  Append(out, Cap("cnorm"));
  if (const char* ss = Cap("Ss")) Append(out, tiparm(ss, kOwnStyle));
  Append(out, Cap("oc"));
  Append(out, Cap("rmcup"));
  out += kMetaRestore;
  return out;
}

// A text from outside (the environment) as the screen's glyphs: never a
// control byte.
std::string Shown(std::string_view text) { return LocaleCharset().Text(text); }

// Why the terminal type cannot run the program, or empty.
std::string TerminalTypeProblem() {
  const char* term = std::getenv("TERM");
  if (!term || !*term)
    return std::string("the terminal type is not set; set TERM to it, ") + kSetTermExample;
  int err = 0;
  if (setupterm(term, STDOUT_FILENO, &err) != OK)
    return "the terminal type \"" + Shown(term) + "\" is not known; set TERM to a known type, " + kSetTermExample;
  bool can_place = Cap("cup") != nullptr;
  del_curterm(cur_term);
  if (!can_place)
    return "the terminal type \"" + Shown(term) +
           "\" cannot place the cursor; use a terminal that can, " + kSetTermExample;
  return "";
}

// Why the program cannot start on standard input and output, or empty.
std::string StartProblem() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return "standard input and output must be a terminal";
  return TerminalTypeProblem();
}

void CloseOpenTerminal() {
  if (g_open) g_open->Close();
}

// The exit screen for the normal screen: 25 rows of text in their colours
// from the cursor's line down, then the cursor back up to its place. Only
// plain terminfo strings, since curses has let go of the terminal; by then
// a redefined palette is the terminal's own again.
std::string KeptScreenBytes(const ScreenBuffer& screen, const ColourPlan& colours, const TerminalCharset& charset,
                            int terminal_cols) {
  std::string out = "\r";
  for (int row = 1; row <= kRows; ++row) {
    CellLook last;
    bool started = false;
    std::string run;  // the characters of one look
    for (int col = 1; col <= kCols; ++col) {
      const Cell& cell = screen.At(col, row);
      CellLook look = LookOf(colours, cell.fg, cell.bg);
      if (!started || look.pair != last.pair || look.bold != last.bold || look.reverse != last.reverse ||
          look.blink != last.blink || look.dim != last.dim) {
        out += charset.Text(run);
        run.clear();
        Append(out, Cap("sgr0"));
        if (look.bold) Append(out, Cap("bold"));
        if (look.blink) Append(out, Cap("blink"));
        if (look.dim) Append(out, Cap("dim"));
        if (look.reverse) Append(out, Cap("rev"));
        if (colours.mode != ColourMode::kMono) {
          int fg, bg;
          PairColours(colours, look.pair, fg, bg);
          if (const char* setaf = Cap("setaf")) Append(out, tiparm(setaf, fg));
          if (const char* setab = Cap("setab")) Append(out, tiparm(setab, bg));
        }
        last = look;
        started = true;
      }
      run += static_cast<char>(ShownCode(look, cell.ch));
    }
    out += charset.Text(run);
    Append(out, Cap("sgr0"));
    // On a terminal of exactly 80 columns the cursor now waits on column 80,
    // where clearing to the line end would wipe that column.
    if (terminal_cols > kCols) Append(out, Cap("el"));
    if (row < kRows) out += "\r\n";
  }
  out += "\r";
  int up = kRows - std::clamp(screen.cursor_row, 1, kRows);
  int right = std::clamp(screen.cursor_col, 1, kCols) - 1;
  if (const char* cuu = Cap("cuu"); up > 0 && cuu) Append(out, tiparm(cuu, up));
  if (const char* cuf = Cap("cuf"); right > 0 && cuf) Append(out, tiparm(cuf, right));
  return out;
}

}  // namespace

std::unique_ptr<TerminalBackend> OpenTerminal(std::string_view program) {
  UseLocale();
  std::string problem = g_open ? "the terminal is in use already" : StartProblem();
  std::unique_ptr<TerminalBackend> t;
  if (problem.empty()) {
    t.reset(new TerminalBackend());
    if (!t->Start()) {
      t.reset();
      problem = "the terminal cannot be set up";
    }
  }
  if (!t) std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), problem.c_str());
  return t;
}

bool TerminalBackend::Start() {
  // Our handlers go in first: curses only installs its own where none is.
  if (!InstallTerminalGuard()) return false;
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) {
    RemoveTerminalGuard();
    return false;
  }
  set_term(screen_);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // keys are decoded from the raw bytes
  typeahead(-1);  // a waiting key must not cut an update short
  KeepSuspendKey();
  def_prog_mode();
  SetUpColours();
  std::string line_drawing_on, line_drawing_off;
  Append(line_drawing_on, Cap("smacs"));
  Append(line_drawing_off, Cap("rmacs"));
  const char* acsc = Cap("acsc");
  charset_ = LocaleCharset(acsc ? acsc : "", line_drawing_on, line_drawing_off);
  if (!charset_.Utf8()) decoder_.UseSingleByteSet(charset_.TypedKeys());
  LearnTerminfoKeys(decoder_);

  // In keypad mode the keys send what the terminal's description says.
  enter_bytes_ = kMetaSendsEscape;
  Append(enter_bytes_, Cap("smkx"));
  leave_bytes_ = LeaveBytes();
  SetTerminalGuardRestore(leave_bytes_);
  WriteAll(enter_bytes_);

  g_open = this;
  open_ = true;
  resize_pending_ = true;
  SetRunErrorRestore(CloseOpenTerminal);
  static bool exit_hook = false;
  if (!exit_hook) exit_hook = std::atexit(CloseOpenTerminal) == 0;
  return true;
}

TerminalBackend::~TerminalBackend() { Close(); }

void TerminalBackend::SetUpColours() {
  if (has_colors()) start_color();
  colours_ = ChooseColours(has_colors(), COLORS, COLOR_PAIRS, can_change_color());
  if (colours_.mode == ColourMode::kMono) return;
  // Dim where the entry has it and allows it with colours (ncv bit 10h).
  const int no_colour_video = tigetnum("ncv");
  colours_.dim = Cap("dim") && (no_colour_video < 0 || (no_colour_video & 0x10) == 0);
  SetPalette();
  if (colours_.own_pair0 && use_default_colors() != OK) colours_.own_pair0 = false;
  if (!colours_.own_pair0) {
    int fg, bg;
    PairColours(colours_, 0, fg, bg);
    assume_default_colors(fg, bg);
  }
  pair_made_.assign(static_cast<std::size_t>(PairCount(colours_)), false);
  // What a clear leaves, also beyond the 80 x 25 cells of a larger terminal:
  // black, as around the PC's screen.
  cchar_t blank;
  wchar_t space[] = L" ";
  int pair = LookOf(colours_, 7, 0).pair;
  MakePair(pair);
  setcchar(&blank, space, A_NORMAL, 0, &pair);
  wbkgrndset(stdscr, &blank);
}

void TerminalBackend::MakePair(int pair) {
  if (pair <= 0 || static_cast<std::size_t>(pair) >= pair_made_.size() || pair_made_[static_cast<std::size_t>(pair)])
    return;
  int fg, bg;
  PairColours(colours_, pair, fg, bg);
  init_extended_pair(pair, fg, bg);
  pair_made_[static_cast<std::size_t>(pair)] = true;
}

void TerminalBackend::SetPalette() {
  if (colours_.mode != ColourMode::kPalette) return;
  for (int c = 0; c < 16; ++c) {
    uint32_t rgb = VgaRgb(c);
    // Rounded up, so the terminal's byte * 1000 / 255 comes back exactly.
    auto level = [](uint32_t byte) { return static_cast<int>((byte * 1000 + 254) / 255); };
    init_extended_color(TerminalColour(colours_.mode, c), level(rgb >> 16), level((rgb >> 8) & 0xFF),
                        level(rgb & 0xFF));
  }
}

void TerminalBackend::DrawCell(int col, int row, const Cell& cell) {
  CellLook look = LookOf(colours_, cell.fg, cell.bg);
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.reverse) attrs |= A_REVERSE;
  if (look.blink) attrs |= A_BLINK;
  if (look.dim) attrs |= A_DIM;
  const Glyph& glyph = charset_.GlyphOf(ShownCode(look, cell.ch));
  if (glyph.line_drawing) attrs |= A_ALTCHARSET;
  wchar_t text[2] = {static_cast<wchar_t>(glyph.ch), L'\0'};
  cchar_t cc;
  int pair = look.pair;
  MakePair(pair);
  setcchar(&cc, text, attrs, 0, &pair);
  // The bottom right cell reports an error (the cursor cannot move on) but is drawn.
  mvadd_wch(row - 1, col - 1, &cc);
}

bool TerminalBackend::TooSmall() const { return LINES < kRows || COLS < kCols; }

void TerminalBackend::Update() {
  if (TooSmall() || image_shown_) return;
  bool changed = !shown_valid_ || latest_.cursor_col != shown_.cursor_col || latest_.cursor_row != shown_.cursor_row;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const Cell& cell = latest_.At(col, row);
      if (shown_valid_ && shown_.At(col, row) == cell) continue;
      DrawCell(col, row, cell);
      changed = true;
    }
  }
  shown_ = latest_;
  shown_valid_ = true;
  CursorShape shape = latest_.cursor_shape;
  bool reshaped = static_cast<int>(shape) != cursor_sent_;
  if (!changed && !reshaped) return;
  // The cursor goes out on the screen's own path: hidden before the cells
  // are drawn, shown (in its shape) once they and the cursor's place are.
  std::string cursor = reshaped ? CursorBytes(shape) : "";
  if (shape == CursorShape::kHidden) {
    WriteAll(cursor);
    cursor.clear();
  }
  move(std::clamp(latest_.cursor_row, 1, kRows) - 1, std::clamp(latest_.cursor_col, 1, kCols) - 1);
  refresh();
  WriteAll(cursor);
  cursor_sent_ = static_cast<int>(shape);
}

void TerminalBackend::Repaint() {
  shown_valid_ = false;
  cursor_sent_ = -1;
  attr_set(A_NORMAL, 0, nullptr);
  erase();
  clearok(curscr, TRUE);
  Update();
}

void TerminalBackend::Present(const ScreenBuffer& screen) {
  if (!open_ || suspended_) return;
  latest_ = screen;
  if (TakeSignals()) {
    WaitForSize();
    Repaint();
  } else {
    Update();
  }
}

bool TerminalBackend::TakeSignals() {
  if (TakeJobStop()) {
    // As for the shell: the terminal as it was before, until the shell
    // continues the job.
    Suspend();
    StopJobNow();
    Resume();
  }
  // Stopped by whatever (SIGSTOP too), the shell may have written on the
  // screen and set the terminal's modes: both are ours again. An image is
  // gone: the cells go out, and the image again when its screen sees
  // Area().retaken change.
  if (TakeContinue()) {
    reset_prog_mode();
    resize_pending_ = true;
    image_shown_ = false;
    ++retaken_;
  }
  bool resized = TakeWindowChange() || resize_pending_;
  resize_pending_ = false;
  if (!resized) return false;
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) resize_term(ws.ws_row, ws.ws_col);
  return true;
}

void TerminalBackend::ShowSizeMessage() {
  attr_set(A_NORMAL, 0, nullptr);
  erase();
  curs_set(0);
  std::string_view text = kSizeMessage;
  int row = std::max(0, LINES / 2 - 1);
  // Split before "to" when the line is too narrow for the whole text.
  std::size_t split = text.find(" to ");
  auto put = [&](int r, std::string_view part) {
    int width = static_cast<int>(part.size());
    mvaddnstr(r, std::max(0, (COLS - width) / 2), part.data(), std::min(width, COLS));
  };
  if (COLS >= static_cast<int>(text.size())) {
    put(row, text);
  } else {
    put(row, text.substr(0, split));
    put(row + 1, text.substr(split + 1));
  }
  refresh();
}

void TerminalBackend::WaitForSize() {
  // Keys typed ahead of a screen of the right size stay.
  if (!TooSmall()) return;
  while (TooSmall()) {
    ShowSizeMessage();
    // Keys typed meanwhile are dropped: nobody sees what they would do.
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalFd(), POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[0].revents) DiscardInput();
    TakeSignals();
  }
  decoder_.Clear();
}

void TerminalBackend::DiscardInput() {
  char buf[256];
  ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
  if (n <= 0) TerminalLost();
}

bool TerminalBackend::ReadInput() {
  unsigned char buf[256];
  ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (n <= 0) TerminalLost();
  for (ssize_t i = 0; i < n; ++i) decoder_.Feed(buf[i]);
  return true;
}

int TerminalBackend::WaitKey(int timeout_ms) {
  if (!open_ || suspended_) {
    Delay(timeout_ms);
    return -1;
  }
  long deadline = NowMs() + std::max(0, timeout_ms);
  for (;;) {
    if (TakeSignals()) {
      WaitForSize();
      Repaint();
    }
    if (int k = decoder_.Take(); k >= 0) return k;
    long now = NowMs();
    if (decoder_.Pending() && now - last_byte_ms_ >= kEscWaitMs) {
      decoder_.Timeout();
      continue;
    }
    if (now >= deadline && !decoder_.Pending()) return -1;
    long wait = deadline - now;
    if (decoder_.Pending()) wait = std::max(0L, last_byte_ms_ + kEscWaitMs - now);
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalFd(), POLLIN, 0}};
    if (poll(fds, 2, static_cast<int>(wait)) < 0) continue;
    if (fds[0].revents && ReadInput()) last_byte_ms_ = NowMs();
  }
}

bool TerminalBackend::KeyWaiting() {
  if (!open_ || suspended_) return false;
  pollfd in{STDIN_FILENO, POLLIN, 0};
  if (poll(&in, 1, 0) > 0 && ReadInput()) last_byte_ms_ = NowMs();
  return decoder_.HasKey() || decoder_.Pending();
}

void TerminalBackend::Delay(int ms) {
  if (open_ && !suspended_) {
    refresh();
    // A key typed meanwhile ends the pause: the animation waiting for it
    // stops at once, not a step later. The key stays unread.
    const long deadline = NowMs() + ms;
    for (long left = ms; left > 0; left = deadline - NowMs()) {
      pollfd in{STDIN_FILENO, POLLIN, 0};
      const int ready = poll(&in, 1, static_cast<int>(left));
      if (ready > 0 || (ready < 0 && errno != EINTR)) return;
    }
    return;
  }
  timespec left{ms / 1000, (ms % 1000) * 1000000L};
  while (ms > 0 && nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

void TerminalBackend::Suspend() {
  if (!open_ || suspended_) return;
  tcflush(STDIN_FILENO, TCIFLUSH);
  def_prog_mode();
  endwin();
  WriteAll(leave_bytes_);
  suspended_ = true;
  SetTerminalGuardSuspended(true);
}

void TerminalBackend::Resume() {
  if (!open_ || !suspended_) return;
  suspended_ = false;
  SetTerminalGuardSuspended(false);
  reset_prog_mode();
  WriteAll(enter_bytes_);
  // The whole screen goes out at the next Present: what the program shows
  // after the hand-over, never first the screen it handed over from.
  resize_pending_ = true;
}

void TerminalBackend::HandOver(std::string_view notice) {
  Suspend();
  if (!suspended_) return;
  std::string out;
  Append(out, Cap("clear"));
  out += charset_.Text(notice) + "\r\n";
  WriteAll(out);
}

void TerminalBackend::Close() { Leave(nullptr, nullptr); }
void TerminalBackend::CloseKeeping(const ScreenBuffer& screen) { Leave(&screen, nullptr); }
void TerminalBackend::CloseWithCursor(const ScreenBuffer& screen) { Leave(nullptr, &screen); }

void TerminalBackend::Leave(const ScreenBuffer* keep, const ScreenBuffer* cursor) {
  if (!open_) return;
  open_ = false;
  if (!suspended_) {
    // What was typed for the program must not reach the shell after it.
    tcflush(STDIN_FILENO, TCIFLUSH);
    endwin();
    WriteAll(leave_bytes_);
  }
  if (keep) WriteAll(KeptScreenBytes(*keep, colours_, charset_, COLS));
  if (const char* cup = Cap("cup"); cursor && cup) {
    std::string out;
    Append(out, tiparm(cup, std::clamp(cursor->cursor_row, 1, LINES) - 1, std::clamp(cursor->cursor_col, 1, COLS) - 1));
    WriteAll(out);
  }
  delscreen(screen_);
  screen_ = nullptr;
  RemoveTerminalGuard();
  SetRunErrorRestore(nullptr);
  g_open = nullptr;
  if (&TheBackend() == this) SetBackend(nullptr);
}

}  // namespace morv
