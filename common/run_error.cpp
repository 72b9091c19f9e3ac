#include "common/run_error.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/text/cp437.h"

namespace morv {
namespace {
void (*g_restore)() = nullptr;
bool g_throws = false;
}  // namespace

void SetRunErrorRestore(void (*restore)()) { g_restore = restore; }
void SetRunErrorThrows(bool throws) { g_throws = throws; }

RunErrorsThrow::RunErrorsThrow() : before_(g_throws) { g_throws = true; }
RunErrorsThrow::~RunErrorsThrow() { g_throws = before_; }

void RunError(int code, std::string_view operation, std::string_view file) {
  // The name may come from the command line or a directory: shown as its
  // code page 437 glyphs, it can never be a control sequence.
  std::string detail = std::string(operation) + " " + Cp437ToUtf8(file) + ": " +
                       (code == kHeapOverflow ? "out of memory" : std::strerror(code));
  if (g_throws) throw RunErrorStop{code, detail};
  if (g_restore) g_restore();
  std::fflush(stdout);
  std::printf("Runtime error %d\n", code);
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", detail.c_str());
  std::exit(code & 0xFF ? code : 1);
}

void StopWithMessage(std::string_view message, int code) {
  std::string text = Cp437ToUtf8(message);
  if (g_throws) throw RunErrorStop{code, text};
  if (g_restore) g_restore();
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::exit(code);
}

}  // namespace morv
