// The background picture from outside: MORVEK.ANS (the input) read and drawn
// by the ANSI interpreter into the screen, up to its first Ctrl-Z.
#include "common/toolkit/kit.h"
#include "editor/overlay.h"
#include "fuzz/harness.h"

namespace morv {
namespace {

// No key ever comes: the picture is drawn to its end.
class NoKeyBackend : public HeadlessBackend {
 public:
  int WaitKey(int) override { return -1; }
};

NoKeyBackend g_no_keys;

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  SetBackend(&g_no_keys);
  ResetToolkit();
  Files().Clear();
  Files().Put(kOverlayFile, Bytes(data, size));
  RunToEnd([] { ShowAnsiFile(kOverlayFile); });
  return 0;
}
