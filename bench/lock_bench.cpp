// morvek saving 1000 labels one by one into a list of 1000 free slots (F9, S
// and a name each time, typed as fast as it takes them, then F10 Y), as a
// whole process on a pseudo-terminal: with its locks, against the same
// program whose lock calls a preloaded shim answers without the kernel
// (locks_off.cpp), in alternating runs (median of kRounds). Each save takes
// the list's exclusive lock, reads the names afresh, writes its record and
// syncs it.
#include <fstream>
#include <string>
#include <vector>

#include "bench/keys.h"
#include "bench/report.h"
#include "bench/temp_dir.h"
#include "bench/timing.h"
#include "common/list/list_file.h"
#include "common/list/new_list.h"

namespace morv {
namespace {

using namespace keys;

constexpr int kSaves = 1000;
constexpr int kRounds = 9;

void WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// MORVEK.LST without the setup screen, and WORK.LST with 1000 free slots.
bool WriteLists() {
  std::vector<uint8_t> settings = NewListBytes(1, NewList::kWithDefaultSettings);
  settings[kRunSetupByte] = 0;
  WriteBytes("MORVEK.LST", settings);
  WriteBytes("WORK.LST", NewListBytes(kSaves, NewList::kBlank));
  return true;
}

std::string SaveKeys() {
  std::string keys;
  for (int i = 1; i <= kSaves; ++i) keys += std::string(kF9) + "s" + "L" + std::to_string(i) + "\r";
  return keys + kF10 + "Y";
}

bool AllSaved(const ProcessRun&) {
  std::ifstream in("WORK.LST", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  for (int i = 1; i <= kSaves; ++i) {
    const std::string name = "L" + std::to_string(i);
    if (bytes.find('\x14' + name + std::string(kNameMax - name.size(), ' ')) == std::string::npos) return false;
  }
  return true;
}

int Run() {
  std::printf("morvek saving %d labels one by one (whole processes on a pseudo-terminal, keys typed ahead):\n", kSaves);
  const std::vector<std::string> env = {"MORVEK_SOUND=off", "MORVEK_PRINTER=file:/dev/null"};
  Command save{.args = {Program("morvek"), "work"}, .env = env, .pty = true, .typed = SaveKeys()};
  Timed with{"with the locks", save, WriteLists, AllSaved};
  save.env.push_back(std::string("LD_PRELOAD=") + LOCKS_OFF);
  Timed without{"without (lock calls answered by a preloaded shim)", save, WriteLists, AllSaved};
  if (!Alternate({&with, &without}, kRounds)) return 1;
  std::printf("  (median [middle half] (fastest-slowest) of %d rounds, ratios round by round)\n", kRounds);
  Row(without.what, without.seconds);
  Row(with.what, with.seconds, without);
  Figure("1000 saves with the locks, to the same without", Ratios(with.seconds, without.seconds), "x", 1.5);
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
