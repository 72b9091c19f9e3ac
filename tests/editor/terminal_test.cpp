// morvek itself in a real terminal: keys as a terminal sends them, the list
// it writes, and the terminal it leaves behind.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/list_file.h"
#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"
#include "tests/editor/morvek_tmux.h"
#include "tests/terminal/tmux_session.h"

namespace morv {
namespace {


TEST(MorvekTerminal, TypeFormatSaveAndLeave) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  // The shell stays after morvek so the terminal it leaves can be read.
  TmuxSession tmux(MORV_BIN_DIR "/morvek; echo \"exit code $?\"; sleep 30",
                   {.dir = dir.path(),
                    .env = {{"MORVEK_SOUND", "off"}, {"MORVEK_PRINTER", "file:/dev/null"}}});
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help"));
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
  tmux.Type("Linie eins");
  tmux.Keys({"F1"});  // Condensed
  tmux.Keys({"F7"});  // centred
  ASSERT_TRUE(tmux.WaitFor("Condensed"));
  tmux.Keys({"Enter"});
  tmux.Type("zwei");
  ASSERT_TRUE(SaveLabel(tmux, "adresse"));
  ASSERT_TRUE(QuitMorvek(tmux));
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1");

  std::vector<uint8_t> bytes = FileBytes(dir.path() / "MORVEK.LST");
  ASSERT_EQ(bytes.size(), 894u * 1001);
  LabelRecord r;
  std::copy_n(bytes.begin() + kRecordSize, kRecordSize, r.bytes.begin());
  LabelRecord want = BlankRecord();
  want.SetName("ADRESSE" + std::string(13, ' '));
  want.SetMode(1, kCondensed);
  want.SetJustification(1, 2);
  want.SetLine(1, std::string(23, ' ') + "Linie eins" + std::string(23, ' '));
  want.SetLine(2, "zwei" + std::string(52, ' '));
  want.SetGraphicFlag(2);
  EXPECT_EQ(r.bytes, want.bytes);
}

TEST(MorvekTerminal, HelpListsTheSettingsAndWritesNoFile) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  TmuxSession tmux(MORV_BIN_DIR "/morvek --help", {.dir = dir.path()});
  EXPECT_EQ(tmux.WaitExit(), 0);
  EXPECT_TRUE(tmux.WaitFor("MORVEK_PRINTER"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "MORVEK.LST"));
}

}  // namespace
}  // namespace morv
