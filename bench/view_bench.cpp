// morvview writing the 1000 labels of morvek's Auto print (every label with
// its picture) as PNG pictures and as a PDF, beside dd of the printer file
// into a new file; then each picture opened by ImageMagick's identify under the
// machine's policy (Debian's: at most 16,000 pixels high).
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/auto_print.h"
#include "bench/bench_list.h"
#include "bench/process_run.h"
#include "bench/report.h"
#include "bench/temp_dir.h"
#include "bench/timing.h"

namespace morv {
namespace {

namespace fs = std::filesystem;

// With 11 rounds the sorted times give v[5] as the median and v[2] to v[8] as the middle half.
constexpr int kRounds = 11;
constexpr int kLabels = 1000;

void RemovePictures() {
  for (const fs::directory_entry& e : fs::directory_iterator("."))
    if (e.path().filename().string().starts_with("VIEW")) fs::remove(e.path());
}

int Run() {
  setenv("TERM", "xterm-256color", 1);
  setenv("MORVEK_SOUND", "off", 1);
  WriteBenchList("MORVEK.LST", kLabels);
  // Made once and untimed: all three timed commands read this same OUT.PRN.
  if (!RunProgram(AutoPrint("file:OUT.PRN", kLabels)).ok || !fs::exists("OUT.PRN")) {
    std::printf("morvview: morvek's print to give it failed\n");
    return 1;
  }
  const std::string view = Program("morvview");
  Timed png{"morvview --png", {.args = {view, "--png", "VIEW.png", "OUT.PRN"}}};
  // The comma yields true, as RemovePictures returns nothing and `before` must report success.
  // With every VIEW file gone, the checks below can only find what the run just wrote.
  png.before = [] { return RemovePictures(), true; };
  png.check = [](const ProcessRun&) { return fs::exists("VIEW.png"); };
  Timed pdf{"morvview --pdf", {.args = {view, "--pdf", "VIEW.pdf", "OUT.PRN"}}};
  pdf.before = png.before;
  pdf.check = [](const ProcessRun&) { return fs::exists("VIEW.pdf"); };
  Timed copy{"dd of the printer file to a new file",
             {.args = {"dd", "if=OUT.PRN", "of=COPY.PRN", "bs=128K", "status=none"}}};
  copy.before = [] { return !fs::exists("COPY.PRN") || fs::remove("COPY.PRN"); };
  if (!Alternate({&png, &pdf, &copy}, kRounds)) return 1;
  std::printf("morvview of morvek's Auto print of %d labels, %ju bytes\n"
              "(median [middle half] (fastest-slowest) of %d rounds, ratios round by round):\n", kLabels,
              static_cast<std::uintmax_t>(fs::file_size("OUT.PRN")), kRounds);
  Row(png.what, png.seconds, copy);
  Row(pdf.what, pdf.seconds, copy);
  Row(copy.what, copy.seconds);
  // Works on a copy, so the stored times stay in seconds, which Row scales itself: 0.25 becomes
  // 250 here, against a target of 1000, one second.
  auto ms = [](std::vector<double> seconds) {
    for (double& s : seconds) s *= 1e3;
    return seconds;
  };
  Figure("morvview --png of 1000 labels", ms(png.seconds), "ms", 1000);
  Figure("morvview --pdf of 1000 labels", ms(pdf.seconds), "ms", 1000);

  // Each PDF run cleared the PNG pictures before it, so they are written once more, untimed, for
  // identify to open.
  RemovePictures();
  if (!RunProgram({.args = {view, "--png", "VIEW.png", "OUT.PRN"}}).ok) return 1;
  int pictures = 0, refused = 0;
  for (const fs::directory_entry& e : fs::directory_iterator("."))
    if (e.path().extension() == ".png") {
      ++pictures;
      // Adds 1 for each run that is not ok, whatever the cause.
      refused += !RunProgram({.args = {"identify", e.path().string()}}).ok;
    }
  std::printf("  identify opened %d of the %d pictures\n", pictures - refused, pictures);
  // A single refusal misses the target, 1 <= 0 being false, but the benchmark still returns 0.
  Count("pictures identify refused", refused, 0);
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
