// The background picture from outside: MORVEK.ANS (the input) read and drawn
// by the ANSI interpreter into the screen, up to its first Ctrl-Z. The cursor
// must stay on the 80 x 25 screen after every byte, every cell must hold one
// of the sixteen colours, and nothing but the cells may reach the terminal:
// no image, no hand-over of the terminal, no byte on standard output.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

#include "common/toolkit/ansi_writer.h"
#include "common/toolkit/kit_reset.h"
#include "common/toolkit/screen.h"
#include "editor/overlay.h"
#include "fuzz/harness.h"

namespace morv {
namespace {

bool CursorOnScreen() { return ScreenBuffer::Inside(TheScreen().cursor_col, TheScreen().cursor_row); }

bool CellsInColour() {
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const Cell& c = TheScreen().At(col, row);
      if ((c.fg & ~kBlink) > kWhite || c.bg > kWhite) return false;
    }
  return true;
}

// No key ever comes, so the picture is drawn to its end; the drawing is
// looked at after every row. Anything past the cells strays.
class WatchingBackend : public HeadlessBackend {
 public:
  int WaitKey(int) override {
    strayed |= !CursorOnScreen();
    return -1;
  }
  void ShowImage(std::string_view) override { strayed = true; }
  void EndImage(std::string_view) override { strayed = true; }
  void Suspend() override { strayed = true; }
  void Resume() override { strayed = true; }
  bool strayed = false;
};

WatchingBackend g_watching;

// Standard output on a file of its own while `draw` runs (standard error
// stays, for the sanitizers' reports); whether nothing was written to it.
template <class Draw>
bool NothingWritten(Draw draw) {
  static const int kSink = memfd_create("sink", MFD_CLOEXEC);
  ftruncate(kSink, 0);
  std::fflush(stdout);
  const int out = dup(STDOUT_FILENO);
  dup2(kSink, STDOUT_FILENO);
  draw();
  std::fflush(stdout);
  dup2(out, STDOUT_FILENO);
  close(out);
  return lseek(kSink, 0, SEEK_END) == 0;
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  SetBackend(&g_watching);
  g_watching.strayed = false;
  ResetToolkit();
  Files().Clear();
  Files().Put(kOverlayFile, Bytes(data, size));
  Expect(NothingWritten([] { RunToEnd([] { ShowAnsiFile(kOverlayFile); }); }));
  Expect(!g_watching.strayed && CursorOnScreen() && CellsInColour());
  // The interpreter byte by byte, the cursor looked at after each.
  ResetToolkit();
  AnsiWriter writer;
  for (std::size_t i = 0; i < size && data[i] != 26; ++i) {
    writer.Put(data[i]);
    Expect(CursorOnScreen());
  }
  return 0;
}
