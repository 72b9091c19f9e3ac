// morvpic on libraries: add makes and appends to both files byte for byte,
// extract and add give a picture back dot for dot, list, every refusal and
// every failing write leaving both files as they were.
#include <unistd.h>

#include <filesystem>

#include "tests/common/file_faults.h"
#include "tests/common/png_pixels.h"
#include "tests/tools/pic_fixture.h"
#include "tools/pic/library_append.h"

namespace morv {
namespace {

using MorvpicTest = PicTest;

// Picture n: a black dot at row n, column n, and bits in its unread bytes,
// which a library made elsewhere may have.
PictureImage Numbered(int n) {
  PictureImage p{};
  SetPictureDot(p, n, n, true);
  // The dots lie in bytes 4 to 575: 52 rows of 88 dots at 8 dots a byte make 572 bytes. Bytes 0
  // and 576 lie outside them, so a copy that kept only the dots would lose these values.
  p[0] = static_cast<uint8_t>(0xA0 + n);
  p[576] = 0x5A;
  return p;
}

// Pads to the 16 bytes of a name record: "frame" gets 11 spaces. The length counts bytes, and a
// name over 16 would make the subtraction wrap around and the string constructor throw.
std::string NameBytes(const std::string& name) { return name + std::string(kPictureNameSize - name.size(), ' '); }

// What the directory holds, name and bytes.
std::map<std::string, std::string> Files() {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(".")) files[e.path().filename()] = FileText(e.path());
  return files;
}

TEST_F(MorvpicTest, AddMakesTheLibraryThenAppendsToIt) {
  WriteBytes("frame.png", BlocksPng(FrameAndDiagonal()));
  PicRun run = Pic({"add", "logo", "frame.png"});
  EXPECT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out, "LOGO.SHP and LOGO.SDR made; \"frame\" is picture 1 of logo (88 x 52 dots).\n");
  EXPECT_EQ(FileText("LOGO.SHP"), Bytes(FrameAndDiagonal()));
  EXPECT_EQ(FileText("LOGO.SDR"), NameBytes("frame"));

  // A dot is 3 pixels wide and 5 high, so a square of 52 rows needs 52 x 5 / 3, about 87 columns.
  // The middle cell then covers about rows 17 to 34 and columns 29 to 57, which takes in the dot
  // tested at row 26, column 44.
  WriteBytes("dot.pbm", "P1 3 3\n000\n010\n000\n");
  // LOGO.shp names the same library as logo did: case and extension make no difference, and the
  // message repeats the name as typed, without the extension.
  run = Pic({"add", "LOGO.shp", "dot.pbm", "--name", "Middle dot"});
  EXPECT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out, "\"Middle dot\" is picture 2 of LOGO (87 x 52 dots).\n");
  std::string shp = FileText("LOGO.SHP");
  ASSERT_EQ(shp.size(), 2u * kPictureSize);
  EXPECT_EQ(shp.substr(0, kPictureSize), Bytes(FrameAndDiagonal()));
  EXPECT_EQ(FileText("LOGO.SDR"), NameBytes("frame") + NameBytes("Middle dot"));
  // The dot's third of the 87 x 52 square, centred.
  PictureImage second;
  // The size asserted above makes this copy exactly one picture; a longer file would run past the
  // end of second.
  std::copy(shp.begin() + kPictureSize, shp.end(), second.begin());
  EXPECT_TRUE(PictureDot(second, 26, 44));
  EXPECT_FALSE(PictureDot(second, 26, 0));
  EXPECT_FALSE(PictureDot(second, 0, 44));
  // morvek's reader sees both, and nothing else is left.
  PictureLibrary library("logo");
  ASSERT_TRUE(library.ok());
  EXPECT_EQ(library.NameCount(), 2);
  // The two images and the two library files; a temporary file left behind would be a fifth.
  EXPECT_EQ(Files().size(), 4u);
}

TEST_F(MorvpicTest, WhatFollowsTheNamedPicturesStaysAfterTheNewOne) {
  // One name and a cut-off piece; two pictures and a cut-off piece.
  WriteBytes("OLD.SDR", NameBytes("One") + "partial!");
  WriteBytes("OLD.SHP", Bytes(Numbered(1)) + Bytes(Numbered(2)) + "0123456789");
  WriteBytes("frame.png", BlocksPng(FrameAndDiagonal()));
  // One whole name makes the new picture number 2, so it must go in at offset kPictureSize, before
  // the unnamed Numbered(2). Appended at the very end it would lie third, and the name New would
  // stand for Numbered(2).
  ASSERT_EQ(Pic({"add", "old", "frame.png", "--name", "New"}).rc, 0);
  EXPECT_EQ(FileText("OLD.SDR"), NameBytes("One") + NameBytes("New") + "partial!");
  EXPECT_EQ(FileText("OLD.SHP"), Bytes(Numbered(1)) + Bytes(FrameAndDiagonal()) + Bytes(Numbered(2)) + "0123456789");
}

// Another run's picture put in between this run's look at the library and
// its write: both are kept, in the order written, and this one's number is
// where it went.
TEST_F(MorvpicTest, APictureAddedMeanwhileIsKeptBeforeTheLaterOne) {
  for (bool made_before : {false, true}) {
    SCOPED_TRACE(made_before ? "an existing library" : "a new library");
    const std::string shp = made_before ? Bytes(Numbered(1)) : "", sdr = made_before ? NameBytes("One") : "";
    for (const char* f : {"LIB.SHP", "LIB.SDR"}) unlink(f);
    if (made_before) {
      WriteBytes("LIB.SHP", shp);
      WriteBytes("LIB.SDR", sdr);
    }
    std::string reason;
    LibraryFiles late, early;
    ASSERT_TRUE(CheckLibrary("LIB", late, reason)) << reason;
    // Both looks are taken before either write, so late is out of date by the time it is used: it
    // knows nothing of Early.
    ASSERT_TRUE(CheckLibrary("LIB", early, reason)) << reason;
    ASSERT_EQ(AppendPicture("LIB", early, Numbered(2), NameRecord("Early")), "");
    ASSERT_EQ(AppendPicture("LIB", late, Numbered(3), NameRecord("Late")), "");
    // AppendPicture brings the struct it is given up to date. On the first pass late was filled
    // when there was no library, and exists is true only because the files were looked at again.
    EXPECT_TRUE(late.exists);
    EXPECT_EQ(late.count, early.count + 1);
    EXPECT_EQ(FileText("LIB.SHP"), shp + Bytes(Numbered(2)) + Bytes(Numbered(3)));
    EXPECT_EQ(FileText("LIB.SDR"), sdr + NameBytes("Early") + NameBytes("Late"));
  }
}

TEST_F(MorvpicTest, ExtractThenAddGivesThePictureBackDotForDot) {
  std::vector<PictureImage> pictures = {Numbered(3), FrameAndDiagonal()};
  std::vector<std::string> names = {"Three", "Frame"};
  LibraryProblem problem;
  ASSERT_TRUE(WriteLibrary("ART", pictures, names, problem));
  PicRun run = Pic({"extract", "art", "2", "frame.png"});
  EXPECT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out, "\"Frame\" written to frame.png.\n");
  // 3 x 5 pixels a dot, black on white.
  PngPixels png = ReadPng("frame.png", PNG_FORMAT_GRAY);
  ASSERT_EQ(png.width, 264u);
  ASSERT_EQ(png.height, 260u);
  EXPECT_EQ(png.pixels, DotBlocks(FrameAndDiagonal()));
  ASSERT_EQ(Pic({"add", "art", "frame.png", "--name", "Again"}).rc, 0);
  std::string shp = FileText("ART.SHP");
  // The dots come back; the unread bytes of a picture made here are 0.
  EXPECT_EQ(shp.substr(2 * kPictureSize), Bytes(FrameAndDiagonal()));
  ASSERT_EQ(Pic({"extract", "art", "1", "three.png"}).rc, 0);
  ASSERT_EQ(Pic({"add", "art", "three.png"}).rc, 0);
  std::string again = FileText("ART.SHP").substr(3 * kPictureSize);
  // Numbered(3) has values in bytes 0 and 576 that a PNG of the dots cannot carry, so just the 572
  // bytes of dots from byte 4 on are compared.
  EXPECT_EQ(again.substr(4, 572), Bytes(Numbered(3)).substr(4, 572));
}

TEST_F(MorvpicTest, ListShowsNumbersAndNamesAndWhatMorvekCannotShow) {
  // Three names against two pictures: list still gives status 0 and marks the third, where add
  // refuses a library with fewer pictures than names.
  WriteBytes("MIX.SDR", NameBytes("Envelope") + NameBytes("\x01Hidden") + NameBytes("Cut off"));
  WriteBytes("MIX.SHP", Bytes(Numbered(0)) + Bytes(Numbered(1)));
  PicRun run = Pic({"list", "mix"});
  EXPECT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out,
            "1  Envelope\n"
            "2  ☺Hidden  (not listed by morvek: the name begins with a control character)\n"
            "3  Cut off  (no picture: MIX.SHP ends before it)\n");
}

TEST_F(MorvpicTest, EachRefusalSaysWhyAndChangesNothing) {
  const std::string frame = BlocksPng(FrameAndDiagonal());
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;  // besides LIB.SHP and LIB.SDR with one picture
    std::vector<std::string> args;
    // A closing * means that only the text before it must match, at the start of the message: for
    // cut.png the reason after "PNG: " is left open.
    std::string err;
  } cases[] = {
      {"no image", {{"junk.png", "GIF89a"}}, {"add", "lib", "junk.png"},
       "junk.png: not a PNG or PBM (P1, P4) image"},
      {"a cut-off PNG", {{"cut.png", frame.substr(0, 100)}}, {"add", "lib", "cut.png"}, "cut.png: PNG: *"},
      {"a missing image", {}, {"add", "lib", "none.png"}, "cannot open none.png: No such file or directory"},
      {"a control character", {{"a.png", frame}}, {"add", "lib", "a.png", "--name", "\x1B[2J"},
       "the name holds control character U+001B"},
      {"a glyph of a control code", {{"a.png", frame}}, {"add", "lib", "a.png", "--name", "☺ face"},
       "the name holds \"☺\", code 1 of code page 437, a control character"},
      {"a character code page 437 lacks", {{"a.png", frame}}, {"add", "lib", "a.png", "--name", "5 €"},
       "the name holds \"€\" (U+20AC), which code page 437 lacks"},
      {"not UTF-8", {{"a.png", frame}}, {"add", "lib", "a.png", "--name", "caf\xE9"}, "the name is not UTF-8 text"},
      {"too long", {{"a.png", frame}}, {"add", "lib", "a.png", "--name", "Seventeen letters"},
       "the name has 17 characters, more than the 16 of a picture name"},
      {"empty", {{"a.png", frame}}, {"add", "lib", "a.png", "--name", "  "}, "the name is empty"},
      {"the file's name as the picture's", {{"\x1B]2;X\x07.png", frame}}, {"add", "lib", "\x1B]2;X\x07.png"},
       "the name holds control character U+001B (the image's file name; give one with --name)"},
      {"a .SHP shorter than its .SDR asks", {{"LIB.SDR", NameBytes("A") + NameBytes("B")}, {"a.png", frame}},
       {"add", "lib", "a.png"}, "LIB.SHP holds 1 picture, fewer than the 2 names of LIB.SDR: the library is damaged"},
      {"a .SHP without its .SDR", {{"ONE.SHP", Bytes(Numbered(1))}, {"a.png", frame}}, {"add", "one", "a.png"},
       "ONE.SHP is there but ONE.SDR is not: a library is both files"},
      {"a new library's name too long", {{"a.png", frame}}, {"add", "LONGERNAME", "a.png"},
       "LONGERNAME.SHP does not exist, and a new library needs a name of 1 to 8 characters"},
      {"no such picture", {}, {"extract", "lib", "2", "out.png"},
       "LIB.SDR names 1 picture, numbered from 1: there is no picture 2"},
      {"picture 0", {}, {"show", "lib", "0"}, "LIB.SDR names 1 picture, numbered from 1: there is no picture 0"},
      {"a missing library", {}, {"list", "nope"}, "Cannot read NOPE.SHP: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& f : std::filesystem::directory_iterator(".")) std::filesystem::remove(f.path());
    WriteBytes("LIB.SHP", Bytes(Numbered(1)));
    WriteBytes("LIB.SDR", NameBytes("One"));
    // Written after the one-picture library, so a case may replace one of its files, as the one
    // with two names in LIB.SDR and one picture does.
    for (const auto& [name, bytes] : c.files) WriteBytes(name, bytes);
    const auto before = Files();
    PicRun run = Pic(c.args);
    EXPECT_EQ(run.rc, kPicRefused);
    EXPECT_EQ(run.out, "");
    if (c.err.ends_with('*'))
      EXPECT_EQ(run.err.rfind("morvpic: " + c.err.substr(0, c.err.size() - 1), 0), 0u) << run.err;
    else
      EXPECT_EQ(run.err, "morvpic: " + c.err + "\n");
    EXPECT_EQ(run.err.find('\x1B'), std::string::npos) << "no sequence reaches the terminal";
    EXPECT_TRUE(Files() == before);
  }
}

TEST_F(MorvpicTest, AFailingWriteSyncCloseOrRenameLeavesTheLibraryWhole) {
  const std::string shp = Bytes(Numbered(1)), sdr = NameBytes("One");
  WriteBytes("frame.png", BlocksPng(FrameAndDiagonal()));
  // A failed run may leave temporary files and the clean run below changes the library, so each
  // case begins from the same two files.
  auto reset = [&] {
    WriteBytes("LIB.SHP", shp);
    WriteBytes("LIB.SDR", sdr);
    for (const char* temp : {"LIB.SHP.TMP", "LIB.SDR.TMP"}) unlink(temp);
  };
  const std::vector<std::string> add = {"add", "lib", "frame.png"};
  FileFaults faults;
  reset();
  ASSERT_EQ(Pic(add).rc, 0);
  // The clean run counts the file operations an add makes, and Inject gets the counts to place
  // each fault within such a run. faults has to exist before that run, or nothing would be
  // counted.
  const FileOpCounts counted = faults.counts();
  for (const FaultPoint& p : kWriteFaults) {
    SCOPED_TRACE(p.name);
    reset();
    Inject(faults, p, counted);
    // Here the add does not return with a message but stops with the fault's error code, which
    // StopCode gives back; a rename failing as below is instead reported by the command itself.
    EXPECT_EQ(StopCode([&] { Pic(add); }), p.error);
    EXPECT_EQ(FileText("LIB.SHP"), shp);
    EXPECT_EQ(FileText("LIB.SDR"), sdr);
  }
  // The first rename, of LIB.SHP.
  reset();
  faults.Clear();
  faults.FailAt(FileOp::kRename, 1, EXDEV);
  PicRun run = Pic(add);
  EXPECT_EQ(run.rc, kPicRefused);
  EXPECT_EQ(run.err, "morvpic: cannot rename LIB.SHP.TMP to LIB.SHP: Invalid cross-device link; nothing was changed\n");
  EXPECT_EQ(FileText("LIB.SHP"), shp);
  EXPECT_EQ(FileText("LIB.SDR"), sdr);
  EXPECT_EQ(Files().size(), 3u) << "no temporary file stays";
  // The second: LIB.SHP has the picture after its named one, unlisted; the
  // names are as they were.
  reset();
  faults.Clear();
  faults.FailAt(FileOp::kRename, 2, EXDEV);
  run = Pic(add);
  EXPECT_EQ(run.rc, kPicRefused);
  EXPECT_EQ(run.err,
            "morvpic: cannot rename LIB.SDR.TMP to LIB.SDR: Invalid cross-device link. LIB.SHP holds the new "
            "picture after the named ones, where morvek does not show it; LIB.SDR.TMP holds the names with the new "
            "one\n");
  // The order of the renames matters here: two pictures and one name are still a library that add
  // takes, the extra picture lying after the named one. With the names renamed first there would
  // be two names for one picture, which add refuses as damaged.
  EXPECT_EQ(FileText("LIB.SHP"), shp + Bytes(FrameAndDiagonal()));
  EXPECT_EQ(FileText("LIB.SDR"), sdr);
  EXPECT_EQ(FileText("LIB.SDR.TMP"), sdr + NameBytes("frame"));
}

TEST_F(MorvpicTest, ANewLibraryIsMadeWholeOrNotAtAll) {
  WriteBytes("frame.png", BlocksPng(FrameAndDiagonal()));
  const std::vector<std::string> add = {"add", "new", "frame.png"};
  FileFaults faults;
  ASSERT_EQ(Pic(add).rc, 0);
  // The cases below count directory reads back from the last one of this clean run: had it made 6,
  // calls 4 and 6 would fail. The loop removes the library's files each time, so that its runs
  // start without a library as this one did.
  const FileOpCounts counted = faults.counts();
  struct Case {
    const char* what;
    FileOp op;
    int call;
    // Null when the command is to stop with EIO; otherwise the end of the message with which it
    // returns.
    const char* says;
  } cases[] = {
      {"a write", FileOp::kWrite, 1, nullptr},
      {"the first rename", FileOp::kRename, 1, "; nothing was changed\n"},
      {"the second rename", FileOp::kRename, 2, "; nothing was created\n"},
      // Where NEW.SDR is to lie is looked for before anything is written,
      // and both again once they are locked.
      {"the directory read of the second", FileOp::kDirRead, counted.Of(FileOp::kDirRead) - 2, nullptr},
      {"the second look under the locks", FileOp::kDirRead, counted.Of(FileOp::kDirRead), "; nothing was changed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* f : {"NEW.SHP", "NEW.SDR", "NEW.SHP.TMP", "NEW.SDR.TMP"}) unlink(f);
    faults.Clear();
    faults.FailAt(c.op, c.call, EIO);
    PicRun run;
    EXPECT_EQ(StopCode([&] { run = Pic(add); }), c.says ? 0 : EIO);
    if (c.says) {
      EXPECT_TRUE(run.err.ends_with(c.says)) << run.err;
    }
    // When the second rename fails, NEW.SHP is already in place and has to go again, since a .SHP
    // without its .SDR is refused. An existing LIB.SHP keeps its extra picture in that case.
    EXPECT_FALSE(std::filesystem::exists("NEW.SHP"));
    EXPECT_FALSE(std::filesystem::exists("NEW.SDR"));
    EXPECT_FALSE(std::filesystem::exists("NEW.SHP.TMP"));
  }
}

TEST_F(MorvpicTest, CommandLinesNotUnderstood) {
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {}, {"add", "lib"}, {"add", "lib", "a.png", "--name"}, {"list"}, {"list", "a", "b"},
           {"show", "lib"}, {"extract", "lib", "1"}, {"list", "lib", "--dither"}, {"paint", "lib"}}) {
    PicRun run = Pic(args);
    EXPECT_EQ(run.rc, kPicBadUsage) << args.size();
    EXPECT_EQ(run.err.rfind("Usage: morvpic add LIB IMAGE [--name NAME] [--dither]\n", 0), 0u);
  }
  // Help that was asked for is no error: it goes to standard output with status 0.
  PicRun help = Pic({"list", "--help"});
  EXPECT_EQ(help.rc, 0);
  EXPECT_NE(help.out.find("morvpic extract LIB N OUT.png"), std::string::npos);
}

}  // namespace
}  // namespace morv
