// Codes as pictures: the symbol chosen for a text, its modules of 3 x 2 dots
// centred in the picture, and morvpic qr. That they scan is code_scan_test.
#include "tests/tools/pic_fixture.h"
#include "tools/qr/code_picture.h"

namespace morv {
namespace {

// Both ends count, so the width is right - left + 1: 12 to 74 is 63 dots, 21 modules of 3.
struct Box {
  int left, top, right, bottom;  // the outermost black dots
};

// The box starts inside out, so the first black dot sets all four sides. A picture without black
// dots returns the starting values, right and bottom at -1.
Box BlackBox(const PictureImage& p) {
  Box b{kPictureWidth, kPictureHeight, -1, -1};
  for (int r = 0; r < kPictureHeight; ++r)
    for (int c = 0; c < kPictureWidth; ++c)
      if (PictureDot(p, r, c)) b = {std::min(b.left, c), std::min(b.top, r), std::max(b.right, c), std::max(b.bottom, r)};
  return b;
}

// Size is settled before strength: 18 bytes overflow version 1 even at L, so version 2 is taken,
// at Q because H holds only 14. The box follows from the modules: 21 x 21 makes 63 x 42 dots,
// leaving (88 - 63) / 2 = 12 columns at the left, the odd one at the right, and (52 - 42) / 2 = 5
// rows above.
TEST(MakeCodePicture, SmallestSymbolStrongestCorrectionModulesOf3x2DotsCentred) {
  struct Case {
    std::string text;
    MatrixCode kind;
    std::string made;
    Box box;
  } cases[] = {
      // Version 1 holds 7, 11, 14 and 17 bytes at H, Q, M and L.
      {"a", MatrixCode::kQr, "QR code version 1-H, 21 x 21 modules", {12, 5, 74, 46}},
      {"abcdefg", MatrixCode::kQr, "QR code version 1-H, 21 x 21 modules", {12, 5, 74, 46}},
      {"abcdefgh", MatrixCode::kQr, "QR code version 1-Q, 21 x 21 modules", {12, 5, 74, 46}},
      {std::string(17, 'x'), MatrixCode::kQr, "QR code version 1-L, 21 x 21 modules", {12, 5, 74, 46}},
      // Version 2: 14, 20, 26 and 32.
      {std::string(18, 'x'), MatrixCode::kQr, "QR code version 2-Q, 25 x 25 modules", {6, 1, 80, 50}},
      {std::string(32, 'x'), MatrixCode::kQr, "QR code version 2-L, 25 x 25 modules", {6, 1, 80, 50}},
      {std::string(77, '7'), MatrixCode::kQr, "QR code version 2-L, 25 x 25 modules", {6, 1, 80, 50}},
      {"B8", MatrixCode::kDataMatrix, "Data Matrix code, 10 x 10 modules", {29, 16, 58, 35}},
      {std::string(44, 'x'), MatrixCode::kDataMatrix, "Data Matrix code, 24 x 24 modules", {8, 2, 79, 49}},
      {"a,B;c.D!a,B;c.D!a,B;c.D!a,B;c.D!a,B;c.D!a,B;", MatrixCode::kDataMatrix, "Data Matrix code, 26 x 26 modules",
       {5, 0, 82, 51}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CodePicture code = MakeCodePicture(c.text, c.kind);
    ASSERT_TRUE(code.ok) << code.text;
    EXPECT_EQ(code.text, c.made);
    const Box b = BlackBox(code.picture);
    EXPECT_EQ(std::vector<int>({b.left, b.top, b.right, b.bottom}),
              std::vector<int>({c.box.left, c.box.top, c.box.right, c.box.bottom}));
    // Every module is one colour, 3 dots across and 2 down from the box's corner.
    for (int r = b.top; r <= b.bottom; ++r)
      for (int col = b.left; col <= b.right; ++col)
        ASSERT_EQ(PictureDot(code.picture, r, col),
                  PictureDot(code.picture, b.top + (r - b.top) / 2 * 2, b.left + (col - b.left) / 3 * 3))
            << r << "," << col;
    // The checks above go through PictureDot; this one looks at the raw array, where these bytes
    // must stay 0 whatever the symbol.
    for (int i : {0, 1, 2, 3, 576}) EXPECT_EQ(code.picture[static_cast<std::size_t>(i)], 0) << i;
  }
}

// Lengths count characters, not bytes. The UTF-8 mark cuts the 32 bytes of version 2-L to 31, so
// 30 x's and one ł, 32 bytes, are too many, and the limit for ł alone is 15, as 16 would need 32
// bytes.
TEST(MakeCodePicture, RefusedTextSaysItsLengthAndTheLimitForSuchText) {
  struct Case {
    std::string text;
    MatrixCode kind;
    std::string why;
  } cases[] = {
      {"", MatrixCode::kQr, "no text for a QR code"},
      {"a\xFF", MatrixCode::kQr, "not UTF-8 text"},
      {std::string(33, 'x'), MatrixCode::kQr, "33 characters, more than the 32 a QR code of 88 x 52 dots holds of this text"},
      {std::string(48, 'X'), MatrixCode::kQr, "48 characters, more than the 47 a QR code of 88 x 52 dots holds of this text"},
      {std::string(500, '1'), MatrixCode::kQr,
       "500 characters, more than the 77 a QR code of 88 x 52 dots holds of this text"},
      // Beyond ASCII: two bytes in UTF-8, and the mark that says so.
      {std::string(30, 'x') + "ł", MatrixCode::kQr,
       "31 characters, more than the 30 a QR code of 88 x 52 dots holds of this text"},
      {"łłłłłłłłłłłłłłłłłłłł", MatrixCode::kQr,
       "20 characters, more than the 15 a QR code of 88 x 52 dots holds of this text"},
      {std::string(89, '1'), MatrixCode::kDataMatrix,
       "89 characters, more than the 88 a Data Matrix code of 88 x 52 dots holds of this text"},
  };
  for (const Case& c : cases) {
    const CodePicture code = MakeCodePicture(c.text, c.kind);
    EXPECT_FALSE(code.ok) << c.text;
    EXPECT_EQ(code.text, c.why);
  }
}

using MorvpicQrTest = PicTest;

TEST_F(MorvpicQrTest, QrAddsTheCodeAsAPictureNamedByItsText) {
  // The text has 30 bytes, more than the 26 of 2-M, hence 2-L. Its first 16 characters become the
  // name. The message repeats the library's name as typed, while the files are in upper case.
  PicRun run = Pic({"qr", "inv", "https://example.org/shelf/A-12"});
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out,
            "INV.SHP and INV.SDR made; \"https://example.\" is picture 1 of inv (QR code version 2-L, 25 x 25 "
            "modules).\n");
  run = Pic({"qr", "INV", "Bin 7", "--datamatrix", "--name", "Bin seven"});
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out, "\"Bin seven\" is picture 2 of INV (Data Matrix code, 12 x 12 modules).\n");
  // Names take 16 bytes each, padded with spaces, in the order of the pictures in INV.SHP.
  EXPECT_EQ(FileText("INV.SDR"), "https://example.Bin seven       ");
  const std::string shp = FileText("INV.SHP");
  EXPECT_EQ(shp, Bytes(MakeCodePicture("https://example.org/shelf/A-12", MatrixCode::kQr).picture) +
                     Bytes(MakeCodePicture("Bin 7", MatrixCode::kDataMatrix).picture));

  // The last text would fit a QR code as UTF-8; it fails on the name taken from it, which must
  // exist in code page 437.
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } refused[] = {
      {{"qr", "INV", std::string(33, 'x')},
       "morvpic: the text: 33 characters, more than the 32 a QR code of 88 x 52 dots holds of this text\n"},
      {{"qr", "INV", ""}, "morvpic: the text: no text for a QR code\n"},
      {{"qr", "INV", "Łódź"},
       "morvpic: the name holds \"Ł\" (U+0141), which code page 437 lacks (the first characters of the text; give "
       "one with --name)\n"},
  };
  for (const Case& c : refused) {
    run = Pic(c.args);
    EXPECT_EQ(run.rc, kPicRefused);
    EXPECT_EQ(run.err, c.err);
    // A refusal must come before the library is touched: both pictures stay and none is added.
    EXPECT_EQ(FileText("INV.SHP"), shp);
  }
  // Each command takes only its own options: --dither is not for qr, nor --datamatrix for add.
  // These count as bad usage, not as refusals, even though x.png does not exist here.
  EXPECT_EQ(Pic({"qr", "INV", "x", "--dither"}).rc, kPicBadUsage);
  EXPECT_EQ(Pic({"add", "INV", "x.png", "--datamatrix"}).rc, kPicBadUsage);
  EXPECT_EQ(Pic({"qr", "INV"}).rc, kPicBadUsage);
}

}  // namespace
}  // namespace morv
