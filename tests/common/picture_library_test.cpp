// The picture format and the library files.
#include "common/list/picture_library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"

namespace morv {
namespace {

// The stream is a temporary, so it is flushed and closed when the statement ends, and the bytes
// are in the file before a test opens it for reading. An existing file is emptied first.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(PictureImage, DotsAreBitsOfTheRowBytes) {
  // Dots are given as row, then column, from 0. The bits start at byte 4, 11 bytes to a row, with
  // the leftmost dot in the highest bit: row 51, column 87 is byte 4 + 51 * 11 + 10 = 575, mask
  // 80h >> 7 = 01h.
  PictureImage p{};
  SetPictureDot(p, 0, 0, true);
  SetPictureDot(p, 51, 87, true);
  SetPictureDot(p, 1, 9, true);  // second row, second byte, mask 40h
  EXPECT_EQ(p[4], 0x80);
  EXPECT_EQ(p[575], 0x01);
  EXPECT_EQ(p[4 + 11 + 1], 0x40);
  EXPECT_TRUE(PictureDot(p, 0, 0));
  EXPECT_TRUE(PictureDot(p, 51, 87));
  EXPECT_FALSE(PictureDot(p, 0, 1));
  SetPictureDot(p, 0, 0, false);
  EXPECT_EQ(p[4], 0);
}

TEST(PictureLibrary, NameRecordsAreSixteenCharactersWithoutLength) {
  // Shorter names are filled up with blanks, longer ones cut after the sixteenth character.
  EXPECT_EQ(RecordText(NameRecord("Star")), "Star            ");
  EXPECT_EQ(RecordText(NameRecord("A name of twenty ch")), "A name of twenty");
}

TEST(PictureLibrary, RecordsAreReadWholeOrNotAtAll) {
  ScratchDir dir;
  WriteFile("PICS.SDR", std::string(16, 'a') + std::string(16, 'b') + std::string(8, 'c'));  // 40 bytes
  RecordFile names("PICS.SDR", kPictureNameSize);
  ASSERT_TRUE(names.ok());
  // 40 / 16 rounded down: the partial record at the end is not counted.
  EXPECT_EQ(names.Count(), 2);
  PictureNameRecord r;
  EXPECT_TRUE(names.Read(1, r.data()));
  EXPECT_EQ(RecordText(r), std::string(16, 'b'));
  EXPECT_FALSE(names.Read(2, r.data()));  // the last 8 bytes are no record
  EXPECT_FALSE(names.Read(-1, r.data()));
}

TEST(PictureLibrary, AMissingFileNamesItselfAndTheReason) {
  ScratchDir dir;
  // With the picture file present, the names file is the only one missing, so the message has to
  // name that one.
  WriteFile("pics.shp", "");
  PictureLibrary lib("PICS");
  EXPECT_FALSE(lib.ok());
  EXPECT_EQ(lib.problem().Text(), "Cannot read PICS.SDR: No such file or directory");
  // A FIFO is refused at once, not opened to wait for a writer.
  mkfifo("PICS.SDR", 0666);
  PictureLibrary fifo("PICS");
  EXPECT_EQ(fifo.problem().Text(), "PICS.SDR is not a file (a FIFO)");
}

TEST(PictureLibrary, WrittenAndReadBackByNumberAndCaseInsensitively) {
  ScratchDir dir;
  std::vector<PictureImage> pictures(2);
  pictures[0].fill(0x11);
  pictures[1].fill(0x22);
  std::vector<std::string> names = {"First", "Second"};
  LibraryProblem problem;
  ASSERT_TRUE(WriteLibrary("Pics", pictures, names, problem));
  EXPECT_EQ(FileText("PICS.SDR"), "First           Second          ");
  EXPECT_EQ(FileText("PICS.SHP").size(), 2u * kPictureSize);
  // Opened in lower case although written as "Pics": both spellings must lead to the upper-case
  // files on disk.
  PictureLibrary lib("pics");
  ASSERT_TRUE(lib.ok());
  EXPECT_EQ(lib.NameCount(), 2);
  PictureImage p{};
  std::string name;
  // Numbers count from 0, so 1 is the second picture, and its name comes back with its padding.
  ASSERT_TRUE(lib.Read(1, p, name));
  EXPECT_EQ(p, pictures[1]);
  EXPECT_EQ(name, "Second          ");
}

TEST(PictureLibrary, APictureWithoutItsNameIsNotRead) {
  ScratchDir dir;
  WriteFile("PICS.SHP", std::string(2 * kPictureSize, '\x7'));
  WriteFile("PICS.SDR", std::string(16, 'a'));
  PictureLibrary lib("PICS");
  PictureImage p{};
  // A value set beforehand shows that a failed read leaves the caller's name and picture
  // untouched, even though picture 1 itself is in the file.
  std::string name = "kept";
  EXPECT_FALSE(lib.Read(1, p, name));
  EXPECT_EQ(name, "kept");
  EXPECT_EQ(p, PictureImage{});
}

}  // namespace
}  // namespace morv
