// The graphics chooser, the picture display and their drawing.
#include <filesystem>

#include "common/graphics/png_file.h"
#include "common/platform/terminal_colours.h"
#include "tests/common/sixel_decode.h"
#include "tests/editor/picture_fixture.h"

namespace morv {
namespace {

// Both edges of the box belong to it, so {108, 101, 195, 152} is 88 x 52 pixels, the size of one
// picture.
int CountIn(const Framebuffer& f, PixelBox box, uint8_t colour) {
  int n = 0;
  for (int y = box.y1; y <= box.y2; ++y)
    for (int x = box.x1; x <= box.x2; ++x) n += f.Pixel(x, y) == colour;
  return n;
}

// The chooser's name field: (x, y + 60) over the width of 16 X's.
const PixelBox kNameArea{100, 160, 100 + 16 * 10, 160 + 12};

// A picture drawn at (100, 100) has its dot (0, 0) at (108, 101), 8 right and 1 down, and its last
// dot (51, 87) at (195, 152). A set dot is black and a clear one white, so both kinds overwrite
// what was there.
TEST_F(PictureTest, DrawPictureCoversItsPlaceDotForDot) {
  ASSERT_TRUE(StartGraphics());
  Framebuffer& f = GraphicsFrame();
  PictureImage p{};
  // The dots take 52 rows of 11 bytes, 572 in all, from byte 4 to byte 575. These five bytes lie
  // on either side of them, and the count of white pixels below would be too low if one were
  // drawn.
  p[0] = p[1] = p[2] = p[3] = p[576] = 0xFF;  // never drawn
  SetPictureDot(p, 0, 0, true);    // bit 80h of byte 4
  SetPictureDot(p, 51, 87, true);  // bit 01h of byte 575
  EXPECT_EQ(p[4], 0x80);
  EXPECT_EQ(p[575], 0x01);
  f.Bar(0, 0, 639, 479, kRed);
  // Drawn() must afterwards give the picture's box alone, so clearing also has to forget the area
  // the red bar covered.
  f.Clear();
  DrawPicture(100, 100, p);
  EXPECT_EQ(f.Drawn(), (PixelBox{108, 101, 195, 152}));
  EXPECT_EQ(f.Pixel(108, 101), kBlack);
  EXPECT_EQ(f.Pixel(195, 152), kBlack);
  EXPECT_EQ(CountIn(f, f.Drawn(), kWhite), 88 * 52 - 2);

  // This time the red stays under the picture: whatever is no longer red afterwards was painted by
  // DrawPicture, which shows a pixel too many as well as one too few.
  f.Bar(0, 0, 639, 479, kRed);
  PictureImage solid;
  solid.fill(0xFF);
  DrawPicture(100, 100, solid);
  EXPECT_EQ(CountIn(f, {108, 101, 195, 152}, kBlack), 88 * 52);
  EXPECT_EQ(CountIn(f, {0, 0, 639, 479}, kRed), 640 * 480 - 88 * 52);
  CloseGraphics();
}

// Page keys move by 10 and stop at 0 going back, but Page down is not held at the last index: 3
// becomes 13 with 9 as the last. A result below 0 is raised to 0, as for Right from -2 or End in
// an empty library, whose last index is -1. Enter, Esc and other keys leave the index alone.
TEST_F(PictureTest, ChooserKeyTable) {
  struct Case {
    int index, key, last, next;
  };
  const Case cases[] = {
      {3, kLeft, 9, 2},  {3, kRight, 9, 4}, {3, kPgUp, 9, 0},   {13, kPgUp, 9, 3}, {3, kPgDn, 9, 13},
      {3, kHome, 9, 0},  {3, kEnd, 9, 9},   {3, kEnter, 9, 3},  {3, kEsc, 9, 3},   {3, 'x', 9, 3},
      {0, kLeft, 9, 0},  {-2, kRight, 9, 0}, {-2, kPgDn, 9, 8}, {3, kEnd, -1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooserStep(c.index, c.key, c.last), c.next) << c.index << " " << c.key;
}

// With one picture the last index is 0, and Page down goes beyond it. ChosenAt(n) is the picture
// in place when key n is read, so its effect shows at n + 1. Numbered(1) is the library's first
// picture, index 0.
TEST_F(PictureTest, OnePictureStaysWhateverTheKeys) {
  MakeLibrary("ONE", {"Only"});
  Keys({kLeft, kRight, kPgUp, kPgDn, kPgDn, kHome, kEnd, kEnter});
  ASSERT_TRUE(GraphicsChooser("ONE", 100, 100, 0));
  for (std::size_t n = 0; n < 8; ++n) EXPECT_EQ(ChosenAt(n), Numbered(1)) << "key " << n;
  EXPECT_EQ(Pictures().ChosenPicture, Numbered(1));
}

// Page down takes index 1 to 11, beyond the last index 2, so no new picture replaces the second.
// Left goes back a single step and is still beyond the end. End and Home set the index outright,
// which brings pictures 3 and 1. Byte 4 of each test picture holds its number.
TEST_F(PictureTest, PastTheEndTheLastPictureStaysUntilHomeOrEnd) {
  MakeLibrary("PICS", {"One", "Two", "Three"});
  Keys({kPgDn, kLeft, kEnd, kHome, kRight, kEnter});
  ASSERT_TRUE(GraphicsChooser("PICS", 100, 100, 1));
  const int shown[] = {2, 2, 2, 3, 1, 2};  // index 1, 11->10, 9->8, 2, 0, 1
  for (std::size_t n = 0; n < 6; ++n) EXPECT_EQ(ChosenAt(n)[4], shown[n]) << "key " << n;
  EXPECT_EQ(Pictures().ChosenPicture, Numbered(2));
}

TEST_F(PictureTest, StartAtMinusOneShowsThePictureLastReadWithoutAName) {
  MakeLibrary("PICS", {"One", "Two"});
  // Number 9 is not in the library, so seeing it shows that nothing was read from there.
  Pictures().ChosenPicture = Numbered(9);
  Keys({kRight, kEnter});
  ASSERT_TRUE(GraphicsChooser("PICS", 100, 100, -1));
  EXPECT_EQ(ChosenAt(0), Numbered(9));
  EXPECT_EQ(CountIn(FrameAt(0), kNameArea, kWhite), 0) << "no name yet";
  EXPECT_EQ(ChosenAt(1), Numbered(1));  // -2 + 1 is raised to picture 0
  EXPECT_GT(CountIn(FrameAt(1), kNameArea, kWhite), 0);
  EXPECT_EQ(Pictures().ChosenPicture, Numbered(1));

  // Enter at once accepts what it shows.
  Pictures().ChosenPicture = Numbered(9);
  Keys({kEnter});
  ASSERT_TRUE(GraphicsChooser("PICS", 100, 100, -1));
  EXPECT_EQ(Pictures().ChosenPicture, Numbered(9));
}

TEST_F(PictureTest, ChooserScreenAndItsTexts) {
  MakeLibrary("PICS", {"One"});
  Keys({kEnter});
  ASSERT_TRUE(GraphicsChooser("PICS", 100, 100, 0));
  const Framebuffer& f = FrameAt(0);
  // The title in yellow, centred near the top.
  int left = 640, right = -1;
  for (int y = 40; y < 90; ++y)
    for (int x = 0; x < 640; ++x)
      if (f.Pixel(x, y) == kYellow) left = std::min(left, x), right = std::max(right, x);
  EXPECT_GT(left, 80);
  EXPECT_NEAR((left + right) / 2, 320, 12);
  // The three lines in the bitmap font, white, from (300, 100).
  for (int y : {100, 120, 140}) EXPECT_GT(CountIn(f, {300, y, 520, y + 7}, kWhite), 20) << y;
  EXPECT_EQ(CountIn(f, {300, 108, 520, 119}, kWhite), 0);
  EXPECT_EQ(CountIn(f, {108, 101, 195, 152}, kWhite), 88 * 52 - 2);
  // The same as words, for terminals that show them as text, and the
  // picture's place.
  std::vector<std::string> words;
  for (const FrameWords& w : f.Words()) words.push_back(w.text + (w.centred ? " (centred)" : ""));
  EXPECT_EQ(words, (std::vector<std::string>{"MORVEK GRAPHICS CHOOSER (centred)", "Press <- Last", "      -> Next",
                                             "[ENTER] when Graphic is OK", "One             "}));
  EXPECT_EQ(f.Pictures(), (std::vector<PixelBox>{{108, 101, 195, 152}}));
  EXPECT_EQ(screens.images.size(), 1u);
  EXPECT_EQ(screens.image_ends, 1);
  // For a person to look at.
  std::filesystem::create_directories(MORV_PNG_DIR);
  std::string error;
  EXPECT_TRUE(WritePng(f, MORV_PNG_DIR "/chooser.png", error)) << error;
}

// The last text row is not used for the image: 80 x 26 cells of 8 x 19 leave 640 x 25 * 19 = 640 x
// 475. At factor 3 the frame is 1920 x 1440, yet a window of 1280 x 960 takes it because only
// empty border is lost. Where the terminal names a largest image, the smaller of the two sizes
// holds for each direction, as with 1000 x 960.
TEST_F(PictureTest, TheSixelChooserKeepsItsVgaColoursAtEveryWindowSize) {
  ScopedEnvironment sixel{"MORVEK_GRAPHICS=sixel"};
  MakeLibrary("PICS", {"One"});
  struct Case {
    const char* what;
    TerminalArea area;
    std::string limit;  // the terminal's answer to the graphics attributes query
    int factor;         // the image's pixels to the frame's
    int width, height;  // of the image
  };
  // The frame at the largest factor at which what is drawn on it fits; its
  // black border cut where the whole does not.
  const Case cases[] = {
      {"room for it exactly", {80, 31, 8, 16}, "", 1, 640, 480},
      {"mlterm's 640 x 475, 5 short of it", {80, 26, 8, 19}, "", 1, 640, 475},
      {"612 x 456", {68, 25, 9, 19}, "", 1, 612, 456},
      {"room for it twice, and what it draws three times", {160, 61, 8, 16}, "", 3, 1280, 960},
      {"1284 x 988 with xterm's largest image 1000 x 1000", {214, 77, 6, 13}, "?2;0;1000;1000", 2, 1000, 960},
      {"an answer that says no size", {160, 61, 8, 16}, "?1;3;0", 3, 1280, 960},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case begins afresh, with the lists emptied, so that the image and frame at index 0 are
    // its own and not those of the window before.
    ResetGraphicsScreen();
    screens.area = c.area;
    screens.graphics_attributes = c.limit;
    screens.images.clear();
    screens.taken.clear();
    Keys({kEnter});
    ASSERT_TRUE(GraphicsChooser("PICS", 100, 100, 0));
    ASSERT_EQ(screens.images.size(), 1u);
    const Framebuffer& frame = FrameAt(0);
    const Decoded d = DecodeSixel(screens.images[0]);
    ASSERT_EQ(d.width, c.width);
    ASSERT_EQ(d.height, c.height);
    // Where the image starts in the frame at that factor, from where the
    // title's first yellow pixels stand in each.
    auto first_yellow = [](auto pixel, int w, int h, bool across) {
      // Across, a is a column and the result the leftmost yellow x; otherwise a is a row and the
      // result the topmost yellow y. Without yellow it is -1.
      for (int a = 0; a < (across ? w : h); ++a)
        for (int b = 0; b < (across ? h : w); ++b)
          if (across ? pixel(a, b) : pixel(b, a)) return a;
      return -1;
    };
    auto yellow_in_frame = [&](int x, int y) { return frame.Pixel(x, y) == kYellow; };
    // Sixel gives colours in percent, which loses some precision, so the expected colour goes
    // through the same rounding before the two are compared.
    auto yellow_in_image = [&](int x, int y) { return d.At(x, y) == RgbThroughPercent(VgaRgb(kYellow)); };
    // For example, yellow first at x = 120 in the frame stands at 360 at factor 3; if the image
    // has it at 40, the image starts at 320. This needs the title uncut, which the checks below
    // confirm.
    const int x0 = first_yellow(yellow_in_frame, 640, 480, true) * c.factor -
                   first_yellow(yellow_in_image, d.width, d.height, true);
    const int y0 = first_yellow(yellow_in_frame, 640, 480, false) * c.factor -
                   first_yellow(yellow_in_image, d.width, d.height, false);
    // Nothing drawn is cut; the image centred on the frame, or where that
    // would cut something, on what is drawn, as far as the frame goes.
    const PixelBox drawn = frame.Drawn();
    EXPECT_LE(x0, drawn.x1 * c.factor);
    // x2 is itself drawn, and at the factor its pixel reaches up to (x2 + 1) * factor, hence the 1
    // added.
    EXPECT_GE(x0 + c.width, (drawn.x2 + 1) * c.factor);
    EXPECT_LE(y0, drawn.y1 * c.factor);
    EXPECT_GE(y0 + c.height, (drawn.y2 + 1) * c.factor);
    auto centred = [&](int start, int size, int whole, int first, int last) {
      // Twice the middle, to stay in whole numbers: an image of 1280 starting at 320 gives 1920,
      // which is 640 * 3. With 475 rows of 480 the start can be 2, giving 479, so a difference of
      // 1 is allowed. An image pushed against an edge of the frame need not be centred.
      const int middle = 2 * start + size;
      return std::abs(middle - whole * c.factor) <= 1 || std::abs(middle - (first + last + 1) * c.factor) <= 2 ||
             start == 0 || start == whole * c.factor - size;
    };
    EXPECT_TRUE(centred(x0, c.width, 640, drawn.x1, drawn.x2)) << x0;
    EXPECT_TRUE(centred(y0, c.height, 480, drawn.y1, drawn.y2)) << y0;
    int off_palette = 0, yellow = 0, wrong = 0;
    for (int y = 0; y < d.height; ++y)
      for (int x = 0; x < d.width; ++x) {
        int vga = -1;
        for (int v = 0; v < 16; ++v)
          if (d.At(x, y) == RgbThroughPercent(VgaRgb(v))) vga = v;
        off_palette += vga < 0;
        // Dividing by the factor leads back to the frame: at factor 3, image column 40 from x0 =
        // 320 is 360 / 3 = column 120. Each frame pixel must therefore fill a whole factor x
        // factor block.
        const int fx = (x0 + x) / c.factor, fy = (y0 + y) / c.factor;
        // The title, centred near the top (rows 40 to 90 of the frame).
        yellow += vga == kYellow && fy >= 40 && fy < 90;
        wrong += vga != frame.Pixel(fx, fy);
      }
    EXPECT_EQ(off_palette, 0) << "pixels in none of the sixteen colours";
    EXPECT_GT(yellow, 100) << "the title in yellow";
    EXPECT_EQ(wrong, 0) << "pixels not the frame's";
  }
}

TEST_F(PictureTest, AnImageTheTerminalWouldRefuseIsSymbolsWithTheWordsAsText) {
  // xterm with a largest image smaller than the chooser's drawn part: no
  // sixel at all, the words readable.
  ScopedEnvironment sixel{"MORVEK_GRAPHICS=sixel"};
  MakeLibrary("PICS", {"One"});
  screens.area = {160, 61, 8, 16};
  // The window has room for the frame twice over, so it is this limit alone that rules the image
  // out.
  screens.graphics_attributes = "?2;0;400;300";
  // Two keys mean two screens, the first one and the one after Right. Both must be symbols, and
  // the second must not ask the terminal again.
  Keys({kRight, kEnter});
  ASSERT_TRUE(GraphicsChooser("PICS", 100, 100, 0));
  ASSERT_EQ(screens.images.size(), 2u);
  for (const std::string& image : screens.images) {
    EXPECT_EQ(image.find("\x1BP"), std::string::npos) << "no sixel image";
    EXPECT_NE(image.find("[ENTER] when Graphic is OK"), std::string::npos);
  }
  EXPECT_EQ(screens.graphics_queries, 1) << "asked once for the window";
}

TEST_F(PictureTest, GraphTextWipesWhatAnEarlierNameLeft) {
  ASSERT_TRUE(StartGraphics());
  GraphText(100, 160, kWhite, kBlack, "XXXXXXXXXXXXXXXX", FontKind::kSmall, 0, true);
  GraphText(100, 160, kWhite, kBlack, "i", FontKind::kSmall, 0, true);
  int i_width = TextWidth("i", {FontKind::kSmall, 0});
  EXPECT_EQ(CountIn(GraphicsFrame(), {100 + i_width + 1, 150, 400, 190}, kWhite), 0);
  EXPECT_GT(CountIn(GraphicsFrame(), {100, 160, 100 + i_width, 175}, kWhite), 0);
  // The list of words has to follow the pixels: a text at the same place replaces the earlier
  // entry, or terminals showing words as text would get both names.
  ASSERT_EQ(GraphicsFrame().Words().size(), 1u);
  EXPECT_EQ(GraphicsFrame().Words()[0].text, "i");
  CloseGraphics();
}

TEST_F(PictureTest, ShowGraphicShowsThePictureUntilAKey) {
  Keys({'x'});
  ShowGraphic(Numbered(5));
  // The key that ends the display is used up and does not reach the caller as input.
  EXPECT_TRUE(screens.keys.empty());
  const Framebuffer& f = FrameAt(0);
  EXPECT_EQ(f.Pixel(108 + 5, 101 + 5), kBlack);
  EXPECT_EQ(CountIn(f, {108, 101, 195, 152}, kBlack), 3);  // byte 4 = 5: two dots, and dot (5, 5)
  EXPECT_GT(CountIn(f, {100, 160, 300, 175}, kWhite), 50) << "Press any key to Return";
  EXPECT_EQ(screens.images.size(), 1u);
  EXPECT_EQ(screens.image_ends, 1);
}

TEST_F(PictureTest, WithoutGraphicsTheChooserSaysWhyAndChangesNothing) {
  MakeLibrary("PICS", {"One"});
  // "pixels" is none of the accepted values, so graphics cannot start. The chooser then returns
  // false with the message on the text screen, and the Enter queued below answers it.
  ScopedEnvironment broken{"MORVEK_GRAPHICS=pixels"};
  Pictures().ChosenPicture = Numbered(9);
  Keys({kEnter});
  EXPECT_FALSE(GraphicsChooser("PICS", 100, 100, 0));
  EXPECT_NE(Text(ScreenAt(0), 12).find("Graphics Error. MORVEK_GRAPHICS is kitty, iterm2, sixel or symbols"),
            std::string::npos);
  EXPECT_EQ(Pictures().ChosenPicture, Numbered(9));
  EXPECT_TRUE(screens.images.empty());
  // ShowGraphic returns nothing, so that no image went out is the sign that it gave up too. It
  // needs a key of its own.
  Keys({kEnter});
  ShowGraphic(Numbered(1));
  EXPECT_TRUE(screens.images.empty());
}

TEST_F(PictureTest, ALibraryFileMissingIsReportedNotAStop) {
  // Only the .SDR file is made, so the failure comes from the .SHP file, and the message must name
  // that one with the system's reason.
  WriteFile("PICS.SDR", std::string(16, 'a'));
  Keys({kEnter});
  EXPECT_FALSE(GraphicsChooser("PICS", 100, 100, 0));
  EXPECT_NE(Text(ScreenAt(0), 12).find("Cannot read PICS.SHP: No such file or directory"), std::string::npos);
  EXPECT_TRUE(screens.images.empty());
}

}  // namespace
}  // namespace morv
