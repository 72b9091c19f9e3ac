#include "common/run_error.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace morv {
namespace {
void (*g_restore)() = nullptr;
bool g_throws = false;
}  // namespace

void SetRunErrorRestore(void (*restore)()) { g_restore = restore; }
void SetRunErrorThrows(bool throws) { g_throws = throws; }

void RunError(int code, std::string_view operation, std::string_view file) {
  std::string detail = std::string(operation) + " " + std::string(file) + ": " +
                       (code == kHeapOverflow ? "out of memory" : std::strerror(code));
  if (g_throws) throw RunErrorStop{code, detail};
  if (g_restore) g_restore();
  std::fflush(stdout);
  std::printf("Runtime error %d\n", code);
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", detail.c_str());
  std::exit(code & 0xFF ? code : 1);
}

}  // namespace morv
