// morvek started on a list of 10, 100 and 1000 labels on a pseudo-terminal
// of 80x25: until the editor is drawn (start-up), and until it has ended
// with F10 and Y typed once the editor, then the question, were there
// (start -> quit). Beside it vim -u NONE opening the same list and quitting
// with :q once the file is drawn, and the fixed reference: cat of a
// 10-label list to the same kind of pseudo-terminal. The list's settings ask
// for no setup screen, so the run goes straight to the editor.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_list.h"
#include "bench/keys.h"
#include "bench/process_run.h"
#include "bench/report.h"
#include "bench/temp_dir.h"
#include "bench/timing.h"

namespace morv {
namespace {

using namespace keys;

constexpr int kSizes[] = {10, 100, 1000};
constexpr int kRounds = 15;

int Run() {
  setenv("TERM", "xterm-256color", 1);
  setenv("MORVEK_SOUND", "off", 1);
  setenv("MORVEK_PRINTER", "file:/dev/null", 1);
  WriteBenchList("TEN.LST", 10);
  std::printf("morvek start to the drawn editor, and start -> quit (F10 Y typed as the screen asks), beside\n"
              "vim -u NONE opening the same list and quitting (:q once it is drawn), all on a pseudo-terminal\n"
              "(median of %d, fastest-slowest):\n", kRounds);
  double quit_at[3] = {};
  for (int i = 0; i < 3; ++i) {
    const int labels = kSizes[i];
    WriteBenchList("MORVEK.LST", labels);
    Timed cat{"cat of a 10-label list", {.args = {"cat", "TEN.LST"}, .pty = true}};
    Timed morvek{"morvek", {.args = {Program("morvek")}, .pty = true,
                            .keys_after = {{"Press F8 For Help", kF10}, {"Are you Sure ?", "Y"}}}};
    // No setup screen came before the editor.
    morvek.check = [](const ProcessRun& r) { return r.output.find("Change Anything") == std::string::npos; };
    // vim names the file before it draws it: a colon typed then shows once
    // the screen is drawn and vim reads keys.
    Timed vim{"vim", {.args = {"vim", "-u", "NONE", "MORVEK.LST"}, .pty = true,
                      .keys_after = {{"\"MORVEK.LST\"", ":"}, {"\x1b[25;1H:", "q\r"}}}};
    if (!Alternate({&cat, &morvek, &vim}, kRounds)) return 1;
    std::printf("  %d labels:\n", labels);
    Row("cat of a 10-label list", cat.Seconds());
    Row("morvek start-up (the editor drawn)", morvek.Seen(0), &cat);
    Row("vim start-up (the file drawn, a typed : shown)", vim.Seen(1), &cat);
    Row("morvek start -> quit", morvek.Seconds(), &cat);
    Row("vim start -> quit", vim.Seconds(), &cat);
    quit_at[i] = morvek.Seconds().median;
    const std::string n = std::to_string(labels);
    Figure(("start-up at " + n + " labels, to vim's").c_str(), morvek.Seen(0).median / vim.Seen(1).median, "x", 1);
    Figure(("start -> quit at " + n + " labels, to vim's").c_str(), quit_at[i] / vim.Seconds().median, "x", 1);
  }
  Growth("start -> quit, growth from 100 to 1000 labels", kSizes[1], quit_at[1], kSizes[2], quit_at[2]);
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
