// Alt-G and Ctrl-G in whole morvek sessions on the headless backend.
#include "common/graphics/graphics_screen.h"
#include "editor/start_up.h"
#include "tests/editor/picture_fixture.h"

namespace morv {
namespace {

class PictureSessionTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    MakeDefaultList();
  }
  void Type(const std::string& text) { screens.Type(text); }
  void Run() {
    Keys({kF10, 'Y'});
    RunMorvek({});
    EXPECT_TRUE(screens.keys.empty()) << screens.keys.size() << " keys left";
  }
  static PictureImage LabelPicture() {
    PictureImage p;
    std::copy_n(List().LabelBuffer.Picture(), p.size(), p.begin());
    return p;
  }
  static PictureImage RecordPicture(const LabelRecord& r) {
    PictureImage p;
    std::copy_n(r.Picture(), p.size(), p.begin());
    return p;
  }
  // The editor as it was when F10 ended it.
  const ScreenBuffer& AtQuit() const { return ScreenAt(screens.taken.size() - 2); }
  // The G indicator's colours (columns 27 to 29 of row 17).
  static std::pair<int, int> GIndicator(const ScreenBuffer& s) { return {s.At(28, 17).fg, s.At(28, 17).bg}; }
};

TEST_F(PictureSessionTest, AltGAttachesAPictureThatIsSavedAndLoadedBack) {
  MakeLibrary("PICS", {"One", "Two", "Three"});
  Type("hello");
  Keys({kAltG, kEnter, kDown, kDown, kEnter, kEnter});  // PICS, the row of "Two", accepted
  Keys({kF9, 'S'});
  Type("WITH PICTURE");
  Keys({kEnter});
  // Another picture into the label, unsaved; then the saved label back.
  Keys({kAltG, kAltG, kEnter, kDown, kEnter, kEnter});
  const std::size_t chose_other = 31;  // the key that accepted it
  Keys({kF9, 'L', kEnter});
  Run();

  LabelRecord saved = Record("MORVEK.LST", 1);
  EXPECT_EQ(saved.GraphicFlag(), 1);
  EXPECT_EQ(RecordPicture(saved), Numbered(2));
  EXPECT_EQ(TrimSpaces(saved.Name()), "WITH PICTURE");
  ASSERT_GT(screens.taken.size(), chose_other);
  EXPECT_EQ(screens.taken[chose_other].chosen, Numbered(1)) << "the other picture was chosen";
  EXPECT_EQ(LabelPicture(), Numbered(2));
  EXPECT_EQ(Editor().GraphicFlag, 1);
  EXPECT_EQ(Editor().StartCol[1], 36) << "the layout of graphic mode";
  EXPECT_EQ(Editor().MaxLen[1], 19);
  EXPECT_TRUE(Editor().PrintWithPicture);
  EXPECT_EQ(GIndicator(AtQuit()), std::make_pair(int(kBlack), int(kGreen)));
  EXPECT_EQ(screens.image_ends, 2) << "the text screen came back after each chooser";
}

TEST_F(PictureSessionTest, AltGWithoutALibrarySaysSoAndStaysOff) {
  Keys({kAltG, 'x'});
  Run();
  const ScreenBuffer& message = ScreenAt(1);
  EXPECT_EQ(Text(message, 15, 27, 26), "No Graphic Libraries Exist");
  EXPECT_EQ(message.At(30, 15).fg, kBlack);
  EXPECT_EQ(message.At(30, 15).bg, kLightGrey);
  EXPECT_EQ(Editor().GraphicFlag, 2);
  EXPECT_EQ(Editor().StartCol[1], 27);
  EXPECT_FALSE(Editor().PrintWithPicture);
  EXPECT_EQ(GIndicator(AtQuit()), std::make_pair(int(kWhite), int(kBlack)));
}

TEST_F(PictureSessionTest, AltGOnALibraryWithoutNamesKeepsTheLabel) {
  WriteFile("PICS.SHP", "");
  PictureImage before = LabelPicture();
  Keys({kAltG, kEnter, 'x'});
  Run();
  EXPECT_NE(Text(ScreenAt(2), 12).find("Cannot read PICS.SDR"), std::string::npos);
  EXPECT_EQ(Editor().GraphicFlag, 2);
  EXPECT_EQ(LabelPicture(), before);
  EXPECT_NE(Text(AtQuit(), 17).find("Press F8 For Help"), std::string::npos);
}

// The editor screen without its clock, which may tick between two keys.
ScreenBuffer WithoutClock(ScreenBuffer s) {
  for (int col = 13; col <= 25; ++col) s.At(col, 7) = Cell{};
  return s;
}

TEST_F(PictureSessionTest, CtrlGShowsTheLabelsPictureInGraphicModeOnly) {
  MakeLibrary("PICS", {"One", "Two", "Three"});
  Keys({kCtrlG});  // graphic mode off: nothing shown
  Keys({kAltG, kEnter, kDown, kDown, kDown, kEnter, kEnter});
  Keys({kCtrlG, 'x'});
  Run();
  EXPECT_EQ(screens.images.size(), 2u);
  EXPECT_EQ(screens.image_ends, 2);
  // Key 9 ('x') was taken with the label's picture on the graphics screen.
  const Framebuffer& shown = FrameAt(9);
  for (int r = 0; r < kPictureHeight; ++r)
    for (int c = 0; c < kPictureWidth; ++c)
      ASSERT_EQ(shown.Pixel(108 + c, 101 + r), PictureDot(Numbered(3), r, c) ? kBlack : kWhite) << r << "," << c;
  // The editor is back as it was.
  EXPECT_EQ(WithoutClock(ScreenAt(10)), WithoutClock(ScreenAt(8)));
  EXPECT_NE(Text(ScreenAt(10), 17).find("Press F8 For Help"), std::string::npos);
}

}  // namespace
}  // namespace morv
