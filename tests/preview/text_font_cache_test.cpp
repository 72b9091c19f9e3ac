// The text look's font remembered for the user: read back as it was found,
// passed over when damaged or when its font file changed, and what a
// program does with it (no fontconfig, no cairo; the same PDF).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/render/font_subset.h"
#include "common/render/text_font_cache.h"
#include "tests/common/command_output.h"
#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"

namespace morv {
namespace {

namespace fs = std::filesystem;

std::bitset<256> Ascii() {
  std::bitset<256> ascii;
  for (int code = 0x20; code < 0x7F; ++code) ascii.set(static_cast<std::size_t>(code));
  return ascii;
}

// The font as fontconfig finds it, with cairo's subset of ASCII.
RememberedFont Found() {
  RememberedFont r;
  FontFace face;
  std::string why;
  FontSubset subset;
  r.characters = Ascii();
  if (!LoadTextFont(r.font, face, why) || !MakeFontSubset(face, r.font, r.characters, subset, why, &r.subset))
    ADD_FAILURE() << why;
  return r;
}

void Save(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(TextFontCache, ReadBackAsFound) {
  ScratchDir dir;
  const RememberedFont found = Found();
  const std::string path = (dir.path() / "cache/morvek/text-font").string();
  ASSERT_TRUE(WriteTextFontCache(path, found)) << "the folders above it made";
  EXPECT_EQ(fs::status(fs::path(path).parent_path()).permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);
  RememberedFont read;
  ASSERT_TRUE(ReadTextFontCache(path, read));
  EXPECT_EQ(read.font.file, found.font.file);
  EXPECT_EQ(read.font.index, found.font.index);
  EXPECT_EQ(read.font.advance, found.font.advance) << "exactly: the pages' numbers come from it";
  EXPECT_EQ(read.font.ascent, found.font.ascent);
  EXPECT_EQ(read.font.descent, found.font.descent);
  EXPECT_EQ(read.font.glyphs, found.font.glyphs);
  EXPECT_EQ(read.font.inked, found.font.inked);
  EXPECT_EQ(read.characters, found.characters);
  EXPECT_EQ(read.subset, found.subset);
  FontSubset subset;
  ASSERT_TRUE(ReadFontSubset(read.font, read.characters, read.subset, subset));
  EXPECT_TRUE(subset.characters['A'].present);
  EXPECT_FALSE(subset.characters[0x8E].present);
  // A face of the remembered file draws the subsets of other characters.
  FontFace face;
  std::string why;
  ASSERT_TRUE(OpenFontFile(read.font, face, why)) << why;
  std::bitset<256> umlauts = read.characters;
  umlauts.set(0x8E);
  ASSERT_TRUE(MakeFontSubset(face, read.font, umlauts, subset, why)) << why;
  EXPECT_TRUE(subset.characters[0x8E].present);
}

// Anything but the file as written, and a font file no longer as it was,
// is no cache.
TEST(TextFontCache, PassedOverWhenDamagedOrStale) {
  ScratchDir dir;
  RememberedFont found = Found();
  // A font file of the test's own, to change under the cache.
  fs::copy_file(found.font.file, dir.path() / "font.ttf");
  found.font.file = (dir.path() / "font.ttf").string();
  const std::string cache = (dir.path() / "good").string();
  ASSERT_TRUE(WriteTextFontCache(cache, found));
  const std::string good = FileText(cache);
  RememberedFont read;
  ASSERT_TRUE(ReadTextFontCache(cache, read));

  std::string flipped = good;
  flipped[good.size() - 100] ^= 0x10;  // inside the font program
  std::string version = good;
  version[std::string("morvek text font ").size()] = '2';
  for (const std::string& bad : {good.substr(0, 20), good.substr(0, good.find("glyphs") + 12), good.substr(0, good.size() - 1),
                                 good + "x", flipped, version, std::string()}) {
    Save("bad", bad);
    EXPECT_FALSE(ReadTextFontCache("bad", read)) << bad.size() << " bytes";
  }
  EXPECT_FALSE(ReadTextFontCache("missing", read));

  // The font file touched, then removed.
  fs::last_write_time(found.font.file, fs::last_write_time(found.font.file) + std::chrono::seconds(1));
  EXPECT_FALSE(ReadTextFontCache(cache, read));
  fs::remove(found.font.file);
  EXPECT_FALSE(ReadTextFontCache(cache, read));
}

TEST(TextFontCache, NotKeptWhereItsFolderCannotBe) {
  ScratchDir dir;
  Save("file", "x");
  EXPECT_FALSE(WriteTextFontCache((dir.path() / "file/morvek/text-font").string(), Found()));
  EXPECT_FALSE(WriteTextFontCache((dir.path() / "text-font").string(), RememberedFont{})) << "no font file";
  EXPECT_FALSE(fs::exists("text-font"));
}

// A print remembers the font; the next reads it back and loads neither
// fontconfig nor cairo, and makes the same file; a damaged cache is made
// again.
TEST(TextFontCache, ProgramsPrintFromIt) {
  if (RunShellCommand("strace -V >/dev/null 2>&1").status != 0) GTEST_SKIP() << "no strace";
  ScratchDir dir;
  Save("IN.PRN", "HELLO\r\n\x1B\x45WORLD\r\n\f");
  const std::string view = "XDG_CACHE_HOME=" + dir.path().string() + " ASAN_OPTIONS=detect_leaks=0 ";
  const std::string morvview = MORV_BIN_DIR "/morvview --pdf ";
  ASSERT_EQ(RunShellCommand(view + morvview + "FIRST.pdf IN.PRN").status, 0);
  const std::string cache = (dir.path() / "morvek/text-font").string();
  ASSERT_TRUE(fs::exists(cache));
  const CommandResult traced =
      RunShellCommand(view + "strace -f -e trace=openat -o TRACE " + morvview + "SECOND.pdf IN.PRN");
  ASSERT_EQ(traced.status, 0);
  const std::string trace = FileText("TRACE");
  EXPECT_NE(trace.find("morvek/text-font"), std::string::npos);
  EXPECT_EQ(trace.find("fonts.conf"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("libcairo"), std::string::npos) << trace;
  EXPECT_EQ(FileText("SECOND.pdf"), FileText("FIRST.pdf"));

  Save(cache, FileText(cache).substr(0, 200));
  ASSERT_EQ(RunShellCommand(view + morvview + "THIRD.pdf IN.PRN").status, 0);
  EXPECT_EQ(FileText("THIRD.pdf"), FileText("FIRST.pdf"));
  RememberedFont read;
  EXPECT_TRUE(ReadTextFontCache(cache, read));
}

}  // namespace
}  // namespace morv
