// morvek started on a list of 10, 100 and 1000 labels on a pseudo-terminal
// of 80x25: until the editor is drawn (start-up), and until it has ended
// with F10 and Y typed once the editor, then the question, were there
// (start -> quit), each a whole process. Beside it, round by round, vim -u
// NONE opening a text file of the same labels' lines and quitting with :q
// once the file is drawn, timed the same way. The list's settings ask for no
// setup screen, so the run goes straight to the editor.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
constexpr int kRounds = 21;

int Run() {
  setenv("TERM", "xterm-256color", 1);
  setenv("MORVEK_SOUND", "off", 1);
  setenv("MORVEK_PRINTER", "file:/dev/null", 1);
  std::printf("morvek start to the drawn editor, and start -> quit (F10 Y typed as the screen asks), beside\n"
              "vim -u NONE opening a text file of the labels' lines and quitting (:q once it is drawn), all on a\n"
              "pseudo-terminal (median [middle half] (fastest-slowest) of %d rounds, ratios round by round):\n",
              kRounds);
  std::vector<double> quit_at[3];
  for (int i = 0; i < 3; ++i) {
    const int labels = kSizes[i];
    WriteBenchList("MORVEK.LST", labels);
    WriteBenchText("LABELS.TXT", labels);
    Timed morvek{"morvek", {.args = {Program("morvek")}, .pty = true,
                            .keys_after = {{"Press F8 For Help", kF10}, {"Are you Sure ?", "Y"}}}};
    // No setup screen came before the editor.
    morvek.check = [](const ProcessRun& r) { return r.output.find("Change Anything") == std::string::npos; };
    // vim names the file before it draws it: a colon typed then shows once
    // the screen is drawn and vim reads keys.
    Timed vim{"vim", {.args = {"vim", "-u", "NONE", "LABELS.TXT"}, .pty = true,
                      .keys_after = {{"\"LABELS.TXT\"", ":"}, {"\x1b[25;1H:", "q\r"}}}};
    if (!Alternate({&morvek, &vim}, kRounds)) return 1;
    std::printf("  %d labels:\n", labels);
    Row("morvek start-up (the editor drawn)", morvek.seen[0], "vim's", vim.seen[1]);
    Row("vim start-up (the file drawn, a typed : shown)", vim.seen[1]);
    Row("morvek start -> quit", morvek.seconds, "vim's", vim.seconds);
    Row("vim start -> quit", vim.seconds);
    quit_at[i] = morvek.seconds;
    if (labels == 100) continue;  // for the growth
    const std::string n = std::to_string(labels);
    Figure(("start-up at " + n + " labels, to vim's").c_str(), Ratios(morvek.seen[0], vim.seen[1]), "x", 1);
    Figure(("start -> quit at " + n + " labels, to vim's").c_str(), Ratios(morvek.seconds, vim.seconds), "x", 1);
  }
  Growth("start -> quit, growth from 100 to 1000 labels", kSizes[1], quit_at[1], kSizes[2], quit_at[2]);
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
