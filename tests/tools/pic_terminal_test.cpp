// End to end under tmux: a picture shown by morvpic show, and a logo made a
// picture by morvpic add that morvek's Alt-G attaches to a label.
#include "common/list/list_file.h"
#include "tests/editor/morvek_tmux.h"
#include "tests/terminal/tmux_session.h"
#include "tests/tools/pic_fixture.h"

namespace morv {
namespace {

TEST(PicTerminal, ShowDrawsThePictureUntilAKey) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  WriteBytes("LOGO.SHP", Bytes(FrameAndDiagonal()));
  WriteBytes("LOGO.SDR", "Frame           ");
  TmuxSession tmux(MORV_BIN_DIR "/morvpic show logo 1; echo \"exit code $?\"; sleep 30", {.dir = dir.path()});
  ASSERT_TRUE(tmux.WaitFor("logo  picture 1  Frame  (any key leaves)"));
  std::string screen = tmux.Screen();
  EXPECT_NE(screen.substr(0, screen.find("logo  picture")).find("\xE2\x96"), std::string::npos)
      << "block symbols above the caption: " << screen;
  tmux.Type("x");
  ASSERT_TRUE(tmux.WaitFor("exit code 0"));
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
}

TEST(PicTerminal, ALogoBecomesAPictureThatAltGAttaches) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "no tmux";
  ScratchDir dir;
  WriteBytes("company.png", BlocksPng(FrameAndDiagonal()));
  TmuxSession tmux(MORV_BIN_DIR "/morvpic add logos company.png --name Company && " MORV_BIN_DIR
                                "/morvek; echo \"exit code $?\"; sleep 30",
                   {.dir = dir.path(), .env = {{"MORVEK_SOUND", "off"}, {"MORVEK_PRINTER", "file:/dev/null"}}});
  ASSERT_TRUE(tmux.WaitFor("Change Anything ?"));  // the first start's setup screen
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help"));
  tmux.Keys({"M-g"});
  ASSERT_TRUE(tmux.WaitFor("LOGOS"));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Company"));
  tmux.Keys({"Down", "Enter"});  // past "===== NONE =====" to the picture
  ASSERT_TRUE(tmux.WaitFor("Choose the Picture", 5000, false));
  tmux.Keys({"Enter"});  // the chooser: this one
  ASSERT_TRUE(tmux.WaitFor("Press F8 For Help"));
  ASSERT_TRUE(SaveLabel(tmux, "letter"));
  ASSERT_TRUE(QuitMorvek(tmux));
  const std::string list = FileText(dir.path() / "MORVEK.LST");
  ASSERT_EQ(list.size(), 894u * 1001);
  EXPECT_EQ(list[kRecordSize + kGraphicFlagOffset], 1);
  EXPECT_EQ(list.substr(kRecordSize + kPictureOffset, kPictureSize), Bytes(FrameAndDiagonal()));
}

}  // namespace
}  // namespace morv
