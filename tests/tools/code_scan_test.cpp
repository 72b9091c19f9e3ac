// Codes that scan from paper: labels made by morvcsv import with a qr
// column, printed with their pictures as morvek prints them, the stream
// drawn by morvview --png, and the page read back by zbarimg (QR) and
// dmtxread (Data Matrix). Every length from 1 to the most that fits.
#include <set>

#include "common/dos_files.h"
#include "common/printer/picture_print.h"
#include "tests/common/command_output.h"
#include "tests/common/file_contents.h"
#include "tests/editor/print_fixture.h"
#include "tools/csv/morvcsv.h"
#include "tools/qr/code_picture.h"

namespace morv {
namespace {

bool Have(const std::string& program) { return RunShellCommand("command -v " + program + " >/dev/null").status == 0; }

class CodeScanTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    SetFreeSpaceForTest(int64_t{1} << 40);
  }
  void TearDown() override {
    SetFreeSpaceForTest(std::nullopt);
    PrintTest::TearDown();
  }

  // Imports one label a text, each with a code of it, prints them one after
  // the other, draws the paper and gives what the reader finds on it. A page
  // of at most 16 labels: ImageMagick, which dmtxread reads through, takes
  // no image over 16000 pixels high.
  std::multiset<std::string> PrintAndRead(const std::vector<std::string>& texts, MatrixCode kind) {
    std::vector<std::string> options;
    if (kind == MatrixCode::kDataMatrix) options.push_back("--datamatrix");
    std::string csv = "name,line1,qr\n";
    for (std::size_t i = 0; i < texts.size(); ++i)
      csv += "C" + std::to_string(i) + ",code " + std::to_string(i) + ",\"" + texts[i] + "\"\n";
    std::ofstream("CODES.CSV", std::ios::binary) << csv;
    std::vector<std::string> args{"import"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"CODES", "CODES.CSV"});
    std::ostringstream out, err;
    EXPECT_EQ(RunCsv(args, out, err), 0) << err.str();
    const std::vector<uint8_t> list = FileBytes("CODES.LST");
    std::multiset<std::string> found;
    constexpr std::size_t kPage = 16;
    for (std::size_t first = 1; first <= texts.size(); first += kPage) {
      printer->bytes.clear();
      const std::size_t labels = std::min(kPage, texts.size() + 1 - first);
      for (std::size_t k = first; k < first + labels; ++k) {
        LabelRecord label;
        std::copy_n(list.begin() + static_cast<long>(k * kRecordSize), kRecordSize, label.bytes.begin());
        EXPECT_EQ(label.GraphicFlag(), 1);
        PrintPicture(std::span<const uint8_t, kPictureSize>(label.Picture(), kPictureSize), BuildPrintRows(label), 1,
                     5);
      }
      std::ofstream("CODES.PRN", std::ios::binary) << printer->bytes;
      EXPECT_EQ(RunShellCommand(MORV_BIN_DIR "/morvview --png PAGE.png CODES.PRN >/dev/null").status, 0);
      // One text a line. dmtxread looks on for more until its time is up.
      const std::string reader = kind == MatrixCode::kQr ? "zbarimg --raw -q"
                                                         : "dmtxread -n -m 10000 -N " + std::to_string(labels);
      std::istringstream lines(RunShellCommand(reader + " PAGE.png 2>/dev/null").output);
      for (std::string line; std::getline(lines, line);) found.insert(line);
    }
    return found;
  }
};

// A text of `n` characters of the alphabet, each length its own start.
std::string TextOf(const std::string& alphabet, std::size_t n) {
  std::string t;
  for (std::size_t i = 0; i < n; ++i) t += alphabet[(n * 7 + i) % alphabet.size()];
  // The import takes a cell without spaces at its ends.
  if (t.front() == ' ') t.front() = '.';
  if (t.back() == ' ') t.back() = '.';
  return t;
}

// Texts of the alphabet of every length that fits a picture.
std::vector<std::string> EveryLength(const std::string& alphabet, MatrixCode kind) {
  std::vector<std::string> texts;
  for (std::size_t n = 1; MakeCodePicture(TextOf(alphabet, n), kind).ok; ++n) texts.push_back(TextOf(alphabet, n));
  return texts;
}

TEST_F(CodeScanTest, QrCodesOfEveryLengthScanFromThePrintedPage) {
  if (!Have("zbarimg")) GTEST_SKIP() << "no zbarimg (zbar-tools)";
  // Text of any kind of every length (versions 1 and 2 at each level), the
  // longest of capitals and of digits, and text beyond ASCII.
  std::vector<std::string> texts = EveryLength("Shelf a-12, Hall 3/Bin #42: ok?", MatrixCode::kQr);
  ASSERT_EQ(texts.size(), 32u);
  texts.push_back(EveryLength("ABC-12 $%*+./:", MatrixCode::kQr).back());
  texts.push_back(EveryLength("0123456789", MatrixCode::kQr).back());
  EXPECT_EQ(texts.back().size(), 77u);
  texts.push_back("Straße 5, Köln, Łódź €");
  EXPECT_EQ(PrintAndRead(texts, MatrixCode::kQr), std::multiset<std::string>(texts.begin(), texts.end()));
}

TEST_F(CodeScanTest, DataMatrixCodesOfEveryLengthScanFromThePrintedPage) {
  if (!Have("dmtxread")) GTEST_SKIP() << "no dmtxread (dmtx-utils)";
  std::vector<std::string> texts = EveryLength("Shelf a-12, Hall 3/Bin #42: ok?", MatrixCode::kDataMatrix);
  texts.push_back(EveryLength("0123456789", MatrixCode::kDataMatrix).back());
  EXPECT_EQ(PrintAndRead(texts, MatrixCode::kDataMatrix), std::multiset<std::string>(texts.begin(), texts.end()));
}

}  // namespace
}  // namespace morv
