/*
 * Checks the conversion of a 6.x list of 330-byte records into a 7.x list of 316-byte records,
 * first on single records through LiftRecord and LiftMode, then on whole files through RunLift.
 * The whole-file tests work in a scratch directory and compare the printed lines, the tones and
 * the bytes left on disk. The full-list test takes its expected records from LiftRecord itself, so
 * it proves where records go in the file, while the record tests prove what is in them. A complete
 * old list is 165000 bytes (500 x 330) and a converted one 316316 (1001 x 316).
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "common/dos_files.h"
#include "common/platform/speaker.h"
#include "common/run_error.h"
#include "common/text/cp437.h"
#include "tests/common/scratch_dir.h"
#include "tests/convert/convert_fixture.h"

namespace morv {
namespace {

const std::string kBanner = "MORVEK v6.x to v7.x List Conversion Program, Morvek Develop. 1990";
// The same tones are expected after a conversion and after a refusal.
const std::vector<std::pair<int, int>> kChirp = {{200, 2}, {400, 1}, {300, 4}, {100, 2}};

// Counts characters, not bytes: code 219 becomes a three-byte UTF-8 sequence, so Repeat(50, 219)
// is 150 bytes long.
std::string Repeat(int n, uint8_t cp437) {
  std::string s;
  for (int i = 0; i < n; ++i) s += Cp437ToUtf8(cp437);
  return s;
}

// Run-time errors throw here, so a test can catch the stop. TearDown unhooks the speaker because
// it is a member that dies with the fixture, and the global pointer would dangle.
class LiftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRunErrorThrows(true);
    SetSpeaker(&speaker);
  }
  void TearDown() override { SetSpeaker(nullptr); }
  ScratchDir dir;
  RecordingSpeaker speaker;
};

TEST(LiftRecord, CleansTheName) {
  // Leading spaces go before the cut to 20, so the three before the alphabet cost it no letters
  // and it ends at T. In the third case the name and ten spaces fill the 20, and X falls away.
  struct Case {
    std::string v6, name;
  } cases[] = {
      {"  SMITH, JOHN", "SMITH, JOHN"},
      {"   ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
      {" JOHN SMITH          X", "JOHN SMITH"},  // cut to 20, then trailing spaces go
      {"", std::string(20, ' ')},                 // 39 spaces: a free slot
  };
  for (const Case& c : cases) {
    // The converted text is a temporary that lives to the end of this statement, so the pointer
    // into it must be used within the same call.
    LabelRecord r = LiftRecord(reinterpret_cast<const uint8_t*>(V6Record(c.v6).data()));
    EXPECT_EQ(r.Name(), c.name) << c.v6;
    // After the name's length the field holds spaces.
    EXPECT_EQ(std::string(r.bytes.begin() + 1, r.bytes.begin() + 21), (c.name + std::string(20, ' ')).substr(0, 20));
  }
}

// Digits 1 and 4 change places, 2 and 3 keep their value, and the other characters tried give 0.
TEST(LiftRecord, TranslatesModeDigits) {
  const std::pair<char, uint8_t> cases[] = {{'1', 4}, {'2', 2}, {'3', 3}, {'4', 1},
                                            {' ', 0}, {'0', 0}, {'5', 0}, {'A', 0}};
  for (auto [digit, mode] : cases) EXPECT_EQ(LiftMode(static_cast<uint8_t>(digit)), mode) << digit;
}

// A field that starts with a space gets justification 2 and loses its leading spaces; otherwise it
// gets 1. Trailing spaces stay: the 56-character field with three leading spaces leaves 53
// characters. An empty field is all spaces, so it ends with length 0 and justification 2.
TEST(LiftRecord, JustificationFromTheFirstCharacter) {
  std::string street = "   Main Street";
  LabelRecord r = LiftRecord(reinterpret_cast<const uint8_t*>(
      V6Record("X", {V6Line{'1', street}, V6Line{'2', "Letter first"}, V6Line{'3', ""},
                     V6Line{'4', std::string(56, 'W')}, V6Line{'9', " x"}})
          .data()));
  EXPECT_EQ(r.Line(1), "Main Street" + std::string(56 - 14, ' '));
  EXPECT_EQ(r.Justification(1), 2);
  EXPECT_EQ(r.Line(2), "Letter first" + std::string(56 - 12, ' '));
  EXPECT_EQ(r.Justification(2), 1);
  EXPECT_EQ(r.Line(3), "");
  EXPECT_EQ(r.Justification(3), 2);
  EXPECT_EQ(r.Line(4), std::string(56, 'W'));
  EXPECT_EQ(r.Justification(4), 1);
  const uint8_t modes[] = {4, 2, 3, 1, 0};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(r.Mode(i), modes[i - 1]) << "line " << i;
}

TEST_F(LiftTest, ConvertsA6xListInto1001Records) {
  std::string old;
  for (int k = 1; k <= kV6Labels; ++k)
    old += V6Record("  NAME " + std::to_string(k), {V6Line{'1', "Line of " + std::to_string(k)}});
  ASSERT_EQ(old.size(), 165000u);
  WriteBytes("mylist.LST", old);

  ProgramRun run = RunProgram(RunLift, {"mylist"});
  EXPECT_EQ(run.rc, 0);
  EXPECT_EQ(run.lines(), (std::vector<std::string>{
                             kBanner, "", Repeat(50, 219) + " Converting Old List",
                             Repeat(50, 219) + " Creating 500 Blank Labels", "mylist.LST Converted.",
                             "You can now use mylist.LST in MORVEK v7.0", ""}));
  EXPECT_EQ(speaker.tones, kChirp);
  EXPECT_EQ(speaker.silences, 1);

  const std::string now = FileText("mylist.LST");
  ASSERT_EQ(now.size(), 316316u);
  const std::string blank = V7Bytes(BlankRecord());
  // Record 0 is blank, the old records take 1 to 500, and blanks fill 501 to 1000.
  EXPECT_EQ(now.substr(0, 316), blank);
  // Old records count from 0 and new ones from 1: label 7 moves from offset 330 x 6 = 1980 to 316
  // x 7 = 2212.
  for (int k = 1; k <= 500; ++k)
    ASSERT_EQ(now.substr(316 * k, 316),
              V7Bytes(LiftRecord(reinterpret_cast<const uint8_t*>(old.data() + 330 * (k - 1)))))
        << "record " << k;
  // One record is checked against literal text, since the loop above would not notice a mistake
  // made in LiftRecord itself.
  LabelRecord r;
  std::copy_n(now.begin() + 316 * 7, 316, r.bytes.begin());
  EXPECT_EQ(r.Name(), "NAME 7");
  EXPECT_EQ(r.Line(1), "Line of 7" + std::string(47, ' '));
  for (int k = 501; k <= 1000; ++k) ASSERT_EQ(now.substr(316 * k, 316), blank) << "record " << k;
  EXPECT_FALSE(FileExists(kTempName));
}

TEST_F(LiftTest, RefusalsChangeNothing) {
  // The bytes are all 'q', so only the size can decide. The sizes are a 7.x list, one byte too
  // many, one record of 330 too few, an empty file, and 1001 records of 894.
  struct Case {
    std::size_t size;
    std::string said;
  } cases[] = {
      {316316, "MORVEK.LST is already in v7.x format. Conversion Aborted!!"},
      {165001, "MORVEK.LST is not a MORVEK list file. Conversion Aborted!!"},
      {164670, "MORVEK.LST is not a MORVEK list file. Conversion Aborted!!"},
      {0, "MORVEK.LST is not a MORVEK list file. Conversion Aborted!!"},
      {894894, "MORVEK.LST is not a MORVEK list file. Conversion Aborted!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::string bytes(c.size, 'q');
    WriteBytes("MORVEK.LST", bytes);
    // The speaker is shared by the cases, so tones of the case before would add up.
    speaker.tones.clear();
    ProgramRun run = RunProgram(RunLift, {});
    EXPECT_EQ(run.rc, 0);
    EXPECT_EQ(run.lines(), (std::vector<std::string>{kBanner, "", c.said}));
    EXPECT_EQ(speaker.tones, kChirp);
    EXPECT_EQ(FileText("MORVEK.LST"), bytes);
    EXPECT_FALSE(FileExists(kTempName));
  }
}

TEST_F(LiftTest, NameIsTakenAsTyped) {
  // "mylist.lst" becomes mylist.lst.LST, which is not there.
  WriteBytes("mylist.LST", std::string(165000, ' '));
  try {
    RunProgram(RunLift, {"mylist.lst"});
    FAIL() << "no stop";
  } catch (const RunErrorStop& e) {
    EXPECT_EQ(e.code, ENOENT);
  }
  EXPECT_EQ(FileText("mylist.LST").size(), 165000u);
}

TEST_F(LiftTest, TerminalFormPlacesTheCursor) {
  WriteBytes("MORVEK.LST", std::string(165000, ' '));
  ProgramRun run = RunProgram(RunLift, {}, true);
  const std::string& o = run.out;
  // Searching backwards from position 0 can only match at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(o.rfind("\x1b[H\x1b[2J" + kBanner + "\n\n", 0), 0u) << o;
  // Each bar is first drawn in character 176, then the carriage return lets 219 overwrite it.
  // Afterwards the rows from 3 down are cleared for the closing lines.
  EXPECT_NE(o.find(Repeat(50, 176) + " Converting Old List\r" + Repeat(50, 219) + "\n" + Repeat(50, 176) +
                   " Creating 500 Blank Labels\r" + Repeat(50, 219) + "\x1b[3;1H\x1b[J"),
            std::string::npos)
      << o;
  const std::string tail = "MORVEK.LST Converted.\nYou can now use MORVEK.LST in MORVEK v7.0\n\n\x1b[5;1H";
  EXPECT_EQ(o.substr(o.size() - tail.size()), tail);
}

TEST_F(LiftTest, AListElsewhereIsConvertedThere) {
  OtherFileSystemDir other;
  if (other.empty()) GTEST_SKIP() << "no other file system at /dev/shm";
  const std::string folder = other.path();
  WriteBytes(folder + "/OLD.LST", std::string(165000, 'z'));
  EXPECT_EQ(RunProgram(RunLift, {folder + "/OLD"}).rc, 0);
  EXPECT_EQ(FileText(folder + "/OLD.LST").size(), 316316u);
  // Only the list itself may remain in its folder, and nothing in the current directory, so a
  // leftover temporary file would show in either count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 0);
}

}  // namespace
}  // namespace morv
