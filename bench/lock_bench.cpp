// morvek saving 1000 labels one by one into a list of 1000 free slots (F9, S
// and a name each time, typed as fast as it takes them, then F10 Y), as a
// whole process on a pseudo-terminal: with its locks, against the same
// program whose lock calls a preloaded shim answers without the kernel
// (locks_off.cpp), in alternating runs (median of kRounds). Each save takes
// the list's exclusive lock, reads the names afresh, writes its record and
// syncs it.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/keys.h"
#include "bench/report.h"
#include "bench/temp_dir.h"
#include "common/list/list_file.h"
#include "common/list/new_list.h"

namespace morv {
namespace {

using namespace keys;

constexpr int kSaves = 1000;
constexpr int kRounds = 5;

void WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// MORVEK.LST without the setup screen, and WORK.LST with 1000 free slots.
void WriteLists() {
  std::vector<uint8_t> settings = NewListBytes(1, NewList::kWithDefaultSettings);
  settings[kRunSetupByte] = 0;
  WriteBytes("MORVEK.LST", settings);
  WriteBytes("WORK.LST", NewListBytes(kSaves, NewList::kBlank));
}

std::string SaveKeys() {
  std::string keys;
  for (int i = 1; i <= kSaves; ++i) keys += std::string(kF9) + "s" + "L" + std::to_string(i) + "\r";
  return keys + kF10 + "Y";
}

// morvek on a pseudo-terminal fed `typed` as fast as it reads it (more than
// a terminal's input buffer holds at once), until it has ended. Its seconds,
// or -1 when it failed.
double RunMorvek(const std::string& typed, const char* preload) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    if (preload) setenv("LD_PRELOAD", preload, 1);
    execl(MORVEK_BIN, MORVEK_BIN, "work", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return -1;
  fcntl(master, F_SETFL, O_NONBLOCK);
  std::size_t sent = 0;
  char buf[65536];
  for (;;) {
    pollfd p{master, static_cast<short>(POLLIN | (sent < typed.size() ? POLLOUT : 0)), 0};
    if (poll(&p, 1, 1000) < 0) continue;
    if (p.revents & POLLOUT) {
      ssize_t n = write(master, typed.data() + sent, typed.size() - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
    }
    if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0 && errno != EAGAIN && errno != EINTR) break;  // EIO: it has ended
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(master);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

bool AllSaved() {
  std::ifstream in("WORK.LST", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  for (int i = 1; i <= kSaves; ++i) {
    const std::string name = "L" + std::to_string(i);
    if (bytes.find('\x14' + name + std::string(kNameMax - name.size(), ' ')) == std::string::npos) return false;
  }
  return true;
}

// The median of the runs, and the fastest and the slowest.
struct Spread {
  double median, fastest, slowest;
};
Spread SpreadOf(std::vector<double> runs) {
  std::sort(runs.begin(), runs.end());
  return {runs[runs.size() / 2], runs.front(), runs.back()};
}

int Run() {
  setenv("TERM", "xterm-256color", 1);
  setenv("MORVEK_SOUND", "off", 1);
  setenv("MORVEK_PRINTER", "file:/dev/null", 1);
  const std::string typed = SaveKeys();
  std::vector<double> locked, unlocked;
  for (int round = 0; round < kRounds; ++round) {
    for (const char* preload : {static_cast<const char*>(nullptr), LOCKS_OFF}) {
      WriteLists();
      const double s = RunMorvek(typed, preload);
      if (s < 0 || !AllSaved()) {
        std::printf("lock_bench: a run failed\n");
        return 1;
      }
      (preload ? unlocked : locked).push_back(s);
    }
  }
  const Spread with = SpreadOf(locked), without = SpreadOf(unlocked);
  std::printf("morvek saving %d labels one by one (whole processes on a pseudo-terminal, keys typed ahead):\n"
              "  with the locks %.2f s (%.2f ms a save, runs %.2f to %.2f s),\n"
              "  without (lock calls answered by a preloaded shim) %.2f s (runs %.2f to %.2f s)\n",
              kSaves, with.median, with.median * 1e3 / kSaves, with.fastest, with.slowest, without.median,
              without.fastest, without.slowest);
  Figure("1000 saves with the locks, to the same without", with.median / without.median, "x", 1.5);
  return 0;
}

}  // namespace
}  // namespace morv

int main() { return morv::RunInTempDir(morv::Run); }
