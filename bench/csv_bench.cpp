// morvcsv import of an address sheet of 1000 rows as Excel saves it in
// German (Windows-1252, semicolons, CRLF, characters code page 437 lacks)
// with --encoding cp1252 and --transliterate, and of 1000 rows of an .xlsx
// as LibreOffice Calc saves one (tests/tools/office/rows1000.xlsx), each
// into a new list, against dd copying the list it writes into a new file
// and syncing it, round by round: the import reads, checks and converts
// every row, then writes and syncs the list whole. The outputs of both are
// removed, untimed, before each run.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/process_run.h"
#include "bench/report.h"
#include "bench/temp_dir.h"
#include "bench/timing.h"

namespace morv {
namespace {

namespace fs = std::filesystem;

constexpr int kRows = 1000;
constexpr int kRounds = 15;

// Søren Ærø — Fa. / Hauptstraße n / € n Köln, in Windows-1252: ø, — and €
// are what code page 437 lacks.
std::string Sheet() {
  std::string s = "name;line1;line2;line3\r\n";
  for (int i = 1; i <= kRows; ++i) {
    const std::string n = std::to_string(i);
    s += "KUNDE " + n + ";S\xF8ren \xC6r\xF8 \x97 Fa.;Hauptstra\xDF" "e " + n + ";\x80 " + n + " K\xF6ln\r\n";
  }
  return s;
}

// The import against dd of the list it writes, in the same rounds.
int TimeImport(Timed& import, const char* figure) {
  import.before = [] { return !fs::exists("KUNDEN.LST") || fs::remove("KUNDEN.LST"); };
  import.check = [](const ProcessRun&) { return fs::exists("KUNDEN.LST"); };
  // The reference copies a list of the size the import writes.
  if (!import.before() || !RunProgram(import.command).ok || !fs::exists("KUNDEN.LST")) {
    std::printf("  the import failed\n");
    return 1;
  }
  fs::rename("KUNDEN.LST", "REF.LST");
  Timed dd{"dd conv=fsync of the list it writes",
           {.args = {"dd", "if=REF.LST", "of=COPY.LST", "bs=64k", "conv=fsync", "status=none"}}};
  dd.before = [] { return !fs::exists("COPY.LST") || fs::remove("COPY.LST"); };
  if (!Alternate({&import, &dd}, kRounds)) return 1;
  Row(dd.what, dd.seconds);
  Row(import.what, import.seconds, dd);
  Figure(figure, Ratios(import.seconds, dd.seconds), "x", 3);
  return 0;
}

int Run() {
  std::printf("morvcsv import of %d rows, Windows-1252 with semicolons, and of an .xlsx\n"
              "(median [middle half] (fastest-slowest) of %d rounds, ratios round by round):\n", kRows, kRounds);
  std::ofstream("ROWS.CSV", std::ios::binary) << Sheet();
  fs::copy_file(MORV_SOURCE_DIR "/tests/tools/office/rows1000.xlsx", "ROWS.XLSX");
  Timed csv{"morvcsv import --encoding cp1252 --transliterate",
            {.args = {Program("morvcsv"), "import", "--encoding", "cp1252", "--transliterate", "KUNDEN", "ROWS.CSV"}}};
  Timed xlsx{"morvcsv import of the .xlsx, --map line3=PLZ --map line4=Ort",
             {.args = {Program("morvcsv"), "import", "--map", "line3=PLZ", "--map", "line4=Ort", "KUNDEN",
                       "ROWS.XLSX"}}};
  // The import's notes (what it transliterated) on standard error are not
  // the benchmark's.
  const int err = dup(STDERR_FILENO), null = open("/dev/null", O_WRONLY);
  dup2(null, STDERR_FILENO);
  close(null);
  int rc = TimeImport(csv, "morvcsv import of 1000 rows with --encoding and --transliterate, to dd");
  if (rc == 0) rc = TimeImport(xlsx, "morvcsv import of a 1000-row .xlsx, to dd");
  dup2(err, STDERR_FILENO);
  close(err);
  return rc;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
