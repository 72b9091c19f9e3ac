// Morvek's picture screens on the headless backend: the graphics screen
// shown as symbols, and at every key taken the text screen, the frame and
// ChosenPicture as they were.
#pragma once
#include <string>
#include <vector>

#include "common/graphics/graphics_screen.h"
#include "common/list/picture_library.h"
#include "editor/library_choice.h"
#include "editor/pictures.h"
#include "tests/common/scoped_environment.h"
#include "tests/editor/editor_fixture.h"

namespace morv {

class SnapshotBackend : public HeadlessBackend {
 public:
  struct Snapshot {
    ScreenBuffer screen;
    Framebuffer frame;
    PictureImage chosen;
  };
  int WaitKey(int timeout_ms) override {
    int k = HeadlessBackend::WaitKey(timeout_ms);
    if (k >= 0) taken.push_back({TheScreen(), GraphicsFrame(), Pictures().ChosenPicture});
    return k;
  }
  std::vector<Snapshot> taken;
};

class PictureTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    SetBackend(&screens);
  }

  void Keys(std::initializer_list<int> keys) {
    for (int k : keys) screens.Push(k);
  }
  // What was on the text screen, or the frame, when key `n` (from 0) was taken.
  const ScreenBuffer& ScreenAt(std::size_t n) const { return screens.taken.at(n).screen; }
  const Framebuffer& FrameAt(std::size_t n) const { return screens.taken.at(n).frame; }
  const PictureImage& ChosenAt(std::size_t n) const { return screens.taken.at(n).chosen; }
  static std::string Text(const ScreenBuffer& s, int row, int col = 1, int len = 80) {
    return Cp437ToUtf8(s.Text(col, row, len));
  }

  // Picture n: its number in byte 4 (the first eight dots of row 0) and a
  // black dot at row n, column n.
  static PictureImage Numbered(int n) {
    PictureImage p{};
    p[4] = static_cast<uint8_t>(n);
    SetPictureDot(p, n, n, true);
    return p;
  }
  // A library of pictures Numbered(1) ... Numbered(names.size()).
  static void MakeLibrary(const std::string& name, const std::vector<std::string>& names) {
    std::vector<PictureImage> pictures;
    for (std::size_t i = 0; i < names.size(); ++i) pictures.push_back(Numbered(static_cast<int>(i) + 1));
    LibraryProblem problem;
    ASSERT_TRUE(WriteLibrary(name, pictures, names, problem)) << problem.Text();
  }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // Made before the tests' scratch directory goes and kept to the end.
  ScopedEnvironment env{"MORVEK_GRAPHICS=symbols", "TERM=xterm"};
  SnapshotBackend screens;
};

}  // namespace morv
