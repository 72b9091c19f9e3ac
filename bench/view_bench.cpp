// morvview writing the 1000 labels of morvek's Auto print (every label with
// its picture) as PNG pictures and as a PDF, beside cat of the printer file
// to a file; then each picture opened by ImageMagick's identify under the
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

// Timed rounds, an odd number, so the median is the middle run itself.
constexpr int kRounds = 7;
constexpr int kLabels = 1000;

// Goes by the prefix because one run can leave several pictures. The prefix also takes in
// VIEW.pdf, but spares the list, OUT.PRN and CAT.PRN, which the later rounds still need.
void RemovePictures() {
  for (const fs::directory_entry& e : fs::directory_iterator("."))
    if (e.path().filename().string().starts_with("VIEW")) fs::remove(e.path());
}

int Run() {
  setenv("TERM", "xterm-256color", 1);
  setenv("MORVEK_SOUND", "off", 1);
  WriteBenchList("MORVEK.LST", kLabels);
  // The exit alone is not enough: all three timed commands read OUT.PRN, so the file must be there
  // too before anything is timed.
  if (!RunProgram(AutoPrint("file:OUT.PRN", kLabels)).ok || !fs::exists("OUT.PRN")) {
    std::printf("morvview: morvek's print to give it failed\n");
    return 1;
  }
  const std::string view = Program("morvview");
  Timed png{"morvview --png", {.args = {view, "--png", "VIEW.png", "OUT.PRN"}}};
  // The comma turns the void call into the true that `before` has to return. Without the removal,
  // a picture left by an earlier round would satisfy the check below even if this run wrote
  // nothing.
  png.before = [] { return RemovePictures(), true; };
  png.check = [](const ProcessRun&) { return fs::exists("VIEW.png"); };
  Timed pdf{"morvview --pdf", {.args = {view, "--pdf", "VIEW.pdf", "OUT.PRN"}}};
  pdf.before = png.before;
  pdf.check = [](const ProcessRun&) { return fs::exists("VIEW.pdf"); };
  Timed cat{"cat of the printer file to a file", {.args = {"cat", "OUT.PRN"}, .out = "CAT.PRN"}};
  if (!Alternate({&png, &pdf, &cat}, kRounds)) return 1;
  std::printf("morvview of morvek's Auto print of %d labels, %ju bytes (median of %d, fastest-slowest):\n", kLabels,
              static_cast<std::uintmax_t>(fs::file_size("OUT.PRN")), kRounds);
  Row(png.what, png.Seconds(), &cat);
  Row(pdf.what, pdf.Seconds(), &cat);
  Row(cat.what, cat.Seconds());
  Figure("morvview --png of 1000 labels", png.Seconds().median * 1e3, "ms", 1000);
  Figure("morvview --pdf of 1000 labels", pdf.Seconds().median * 1e3, "ms", 1000);

  // Within a round the PDF run comes after the PNG run and clears its pictures first, so none are
  // left by now. One more run, untimed, makes the set that identify is given.
  RemovePictures();
  if (!RunProgram({.args = {view, "--png", "VIEW.png", "OUT.PRN"}}).ok) return 1;
  int pictures = 0, refused = 0;
  for (const fs::directory_entry& e : fs::directory_iterator("."))
    if (e.path().extension() == ".png") {
      ++pictures;
      // Adds 1 for a run that was not ok: with 3 pictures and 1 such run, the line below says 2 of
      // 3.
      refused += !RunProgram({.args = {"identify", e.path().string()}}).ok;
    }
  std::printf("  identify opened %d of the %d pictures\n", pictures - refused, pictures);
  Figure("pictures identify refused", refused, "", 0);
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
