// What morvek sends its terminal (xterm-256color, 80x25) while the editor
// is in use, and the processor it takes while it waits for a key: bytes per
// typed character, one key at a time as a user types (the median over the
// keys, so a tick of the clock between does not count), a full repaint and
// the title flash (best of kRounds), and the processor time over
// kIdleSeconds of waiting.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_list.h"
#include "bench/keys.h"
#include "bench/process_run.h"
#include "bench/report.h"
#include "bench/temp_dir.h"
#include "bench/timing.h"
#include "tests/terminal/pty_session.h"

namespace morv {
namespace {

using namespace keys;

constexpr int kRounds = 3;
constexpr int kTyped = 20;  // keys a round
constexpr int kIdleSeconds = 5;

int Run() {
  WriteBenchList("MORVEK.LST", 1000);
  PtySession pty("exec " + Program("morvek"), PtyOptions{.dir = std::filesystem::current_path().string(),
                                                .env = {{"TERM", "xterm-256color"},
                                                        {"MORVEK_SOUND", "off"},
                                                        {"MORVEK_PRINTER", "file:/dev/null"}}});
  if (pty.WaitFor("Press F8 For Help") == std::string::npos) {
    std::printf("morvek on a pseudo-terminal: the editor never came\n");
    return 1;
  }
  // Each step waits until the editor has drawn all and waits for a key.
  bool settled = true;
  auto quiet = [&](int ms) { settled = pty.WaitQuiet(ms) && settled; };
  quiet(50);
  std::vector<double> typed, repaint, flash;
  for (int round = 0; round < kRounds; ++round) {
    for (int k = 0; k < kTyped; ++k) {
      const std::size_t from = pty.OutputSize();
      pty.Send(std::string(1, static_cast<char>('a' + round)));
      WaitUntil([&] { return pty.OutputSize() > from; }, 1000, 1);
      quiet(20);
      typed.push_back(static_cast<double>(pty.OutputSize() - from));
    }
    pty.Send(kF6);  // the line cleared again
    quiet(200);

    std::size_t from = pty.OutputSize();

    kill(pty.pid(), SIGWINCH);
    quiet(200);
    repaint.push_back(static_cast<double>(pty.OutputSize() - from) / 1024);

    from = pty.OutputSize();
    pty.Send(kF9);
    std::size_t asked = pty.WaitFor("[S]ave Or [L]oad", from);
    if (asked == std::string::npos) {
      std::printf("F9 never asked\n");
      return 1;
    }
    flash.push_back(static_cast<double>(asked - from) / 1024);
    pty.Send("\x1b");
    quiet(200);
  }
  std::vector<double> idle;  // a second at a time, for the spread
  for (int s = 0; s < kIdleSeconds; ++s) idle.push_back(ProcessorPercent(pty.pid(), 1));
  pty.Send(std::string(kF10) + "Y");
  if (pty.WaitExit() != 0 || *std::min_element(idle.begin(), idle.end()) < 0 || !settled) {
    std::printf("morvek did not settle or end as asked\n");
    return 1;
  }
  std::printf("morvek's editor on xterm-256color (80x25):\n");
  Figure("terminal output per typed character, one key at a time", typed, "bytes", 32);
  Figure("a full repaint (a window size change)", repaint, "KB", 12);
  Figure("the title flash (F9)", flash, "KB", 12);
  Figure("processor while it waits for a key, a second at a time", idle, "%", 1);
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
