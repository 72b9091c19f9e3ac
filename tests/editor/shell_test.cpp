// Alt-D: the interpreter chosen, the search for the program, the command
// line shown, the error box of a failed start, and the editor afterwards.
#include "editor/shell.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "common/text/text.h"
#include "editor/start_up.h"
#include "tests/editor/editor_fixture.h"

namespace morv {
namespace {

// Sets an environment variable for the test's span.
class EnvVar {
 public:
  // Copies the old value into old_ before Set runs, because setenv and unsetenv may invalidate the
  // pointer getenv returned. A nullopt value removes the variable for the span.
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  // Unsets the variable again if it did not exist before. Two objects for one name must end in
  // reverse order of their making, as locals of one scope do.
  ~EnvVar() { Set(old_); }

 private:
  void Set(const std::optional<std::string>& value) {
    if (value)
      setenv(name_, value->c_str(), 1);
    else
      unsetenv(name_);
  }
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

// A shell script at `path` that writes its arguments' count and text to `out`.
void WriteScript(const std::filesystem::path& path, const std::filesystem::path& out) {
  // The temporary stream closes at the end of this statement, so the script is complete before
  // anything starts it. Run without arguments it writes "0:" and a newline. The single quotes keep
  // an output path with spaces in one piece.
  std::ofstream(path) << "#!/bin/sh\necho \"$#:$*\" > '" << out.string() << "'\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

using ShellTest = EditorTest;

TEST_F(ShellTest, TheInterpreterIsComspecThenShellThenBinSh) {
  struct Case {
    std::optional<std::string> comspec, shell;
    std::string interpreter;
  };
  const Case cases[] = {
      {"/x/cmd", "/bin/bash", "/x/cmd"},
      {std::nullopt, "/bin/bash", "/bin/bash"},
      {"", "/bin/bash", "/bin/bash"},
      {std::nullopt, std::nullopt, "/bin/sh"},
  };
  for (const Case& c : cases) {
    // Both variables are restored at the end of each pass, so no case sees the values of the one
    // before.
    EnvVar comspec("COMSPEC", c.comspec), shell("SHELL", c.shell);
    EXPECT_EQ(Interpreter(), c.interpreter);
  }
}

TEST_F(ShellTest, FindsTheProgramOnlyInTheAbsoluteDirectoriesOfThePath) {
  const std::string here = dir.path().string();
  std::filesystem::create_directories("a");
  std::filesystem::create_directories("b/");
  std::filesystem::create_directories("c/COMMAND");  // a directory is no program
  std::ofstream("a/COMMAND") << "data\n";            // nor is a file that cannot be run
  WriteScript("b/COMMAND", "out");
  // The match is in the third entry: /c holds a directory of that name and /a a file without
  // execute permission, and the search must go on past both. The slash that already ends /b/ is
  // not doubled in the result.
  EnvVar path("PATH", here + "/c:" + here + "/a:" + here + "/b/:/bin");
  EXPECT_EQ(FindInPathDir("COMMAND"), here + "/b/");
  // "/" is the answer for a program found nowhere, which is why the command line then reads
  // "/COMMAND".
  EXPECT_EQ(FindInPathDir("command"), "/");  // the name exactly
  EXPECT_EQ(FindInPathDir("NOWHERE"), "/");
  EXPECT_EQ(FindInPathDir("sh"), "/bin/");
  // A program in the list's folder never runs: not from the current
  // directory, nor through ".", an empty or a relative entry.
  WriteScript("COMMAND", "out");
  WriteScript("command", "out");
  // b/COMMAND is still there and can be run, so "b:./b" finds nothing only because its entries are
  // relative.
  for (const std::string& entries : {std::string("/nowhere"), std::string(".:/nowhere"), std::string(":/nowhere"),
                                     std::string("/nowhere::"), std::string("b:./b"), std::string("")}) {
    EnvVar relative("PATH", entries);
    EXPECT_EQ(FindInPathDir("COMMAND"), "/") << entries;
    EXPECT_EQ(FindInPathDir("command"), "/") << entries;
  }
}

TEST_F(ShellTest, ARelativeInterpreterIsNeverLookedUp) {
  // The script exists and can be run, so it is the relative names that rule it out, not a missing
  // file.
  WriteScript("cmd", "out");
  EnvVar comspec("COMSPEC", "cmd"), shell("SHELL", "./cmd");
  EXPECT_EQ(Interpreter(), "/bin/sh");
  // Covers the SHELL value set above; being destroyed first, it puts "./cmd" back before `shell`
  // restores the original.
  EnvVar absolute_shell("SHELL", "/bin/bash");
  EXPECT_EQ(Interpreter(), "/bin/bash");
}

TEST_F(ShellTest, AProgramOnThePathRunsThroughTheInterpreter) {
  const std::string here = dir.path().string();
  std::filesystem::create_directories("bin dir");
  WriteScript("bin dir/COMMAND", dir.path() / "ran");
  EnvVar path("PATH", here + "/bin dir"), comspec("COMSPEC", "/bin/sh");
  RunCommand("COMMAND");
  EXPECT_EQ(Row(1), PadRight("Executing /bin/sh /C " + here + "/bin dir/COMMAND", 80, ' '));
  EXPECT_EQ(TheScreen().cursor_row, 2);
  // The same line on the screen the terminal is handed over with.
  EXPECT_EQ(backend.notices, std::vector<std::string>{"Executing /bin/sh /C " + here + "/bin dir/COMMAND"});
  // The count of 0 shows that /C did not reach the program as an argument and that the space in
  // "bin dir" did not split its path.
  EXPECT_EQ(FileText("ran"), "0:\n");
  EXPECT_EQ(backend.suspends, 1);
  EXPECT_EQ(backend.resumes, 1);
}

TEST_F(ShellTest, FoundNowhereTheInterpreterIsLeftOpenAndTheEditorComesBack) {
  WriteScript("shell", dir.path() / "args");
  EnvVar comspec("COMSPEC", (dir.path() / "shell").string());
  MakeDefaultList({5, 1, 0, 0, 0, 1, 1, 1, 8, 0});
  // The whole session is queued before RunMorvek, which returns once F10 and Y have ended it.
  backend.Type("abc");
  backend.Push(kF7);
  backend.Push(kAltD);
  backend.Push(kF10);
  backend.Push('Y');
  RunMorvek({});
  // The interpreter ran without arguments: for the user.
  EXPECT_EQ(FileText("args"), "0:\n");
  EXPECT_EQ(backend.suspends, 1);
  EXPECT_EQ(backend.resumes, 1);
  // The editor as it was when Alt-D was pressed, cursor included (the
  // clock aside).
  ScreenBuffer before = backend.seen.end()[-3], after = backend.seen.end()[-2];
  // One screen is kept for each key read, so counting back from the end gives Y, F10 and Alt-D:
  // `before` is what Alt-D was read on, `after` what F10 was read on. The clock may move on
  // between them, so its cells are made equal.
  for (int c = 13; c <= 25; ++c) after.At(c, 7) = before.At(c, 7);
  EXPECT_EQ(after, before);
  // Two screens without the typed text would also be equal; this rules that out.
  EXPECT_NE(before.RowText(11).find("abc"), std::string::npos);
}

TEST_F(ShellTest, AFailedStartShowsTheErrorBoxOverTheCommandLine) {
  EnvVar comspec("COMSPEC", "/no/such/interpreter");
  MakeDefaultList({5, 1, 0, 0, 0, 1, 1, 1, 8, 0});
  // The 'x' is the key that closes the error box; F10 and Y then leave the editor.
  for (int k : {int{kAltD}, int{'x'}, int{kF10}, int{'Y'}}) backend.Push(k);
  RunMorvek({});
  // Of the four keys read, the third from the end is 'x', so this is the screen with the box still
  // up.
  const ScreenBuffer& box = backend.seen.end()[-3];
  const std::string message = " ERROR : File not found. Please Report to THE MORVEK DEVELOPERS ";
  // The message has 64 characters, so it starts at column 40 - 32 = 8 and the frame two columns
  // before it, at 38 - 32 = 6.
  const int first = 38 - static_cast<int>(message.size()) / 2;
  EXPECT_EQ(box.Text(1, 1, 42), "Executing /no/such/interpreter /C /COMMAND");
  EXPECT_EQ(box.Text(40 - static_cast<int>(message.size()) / 2, 8, static_cast<int>(message.size())), message);
  EXPECT_EQ(Cp437ToUtf8(box.Text(first, 7, 2)), "╔═");
  EXPECT_EQ(Cp437ToUtf8(box.Text(first, 9, 2)), "╚═");
  EXPECT_EQ(box.Text(26, 9, 29), "[ Press Any Key to Continue ]");
  EXPECT_EQ(box.At(40, 8).fg, kWhite);
  EXPECT_EQ(box.At(40, 8).bg, kRed);
  // After the key the editor is back.
  EXPECT_EQ(backend.seen.end()[-2].Text(7, 17, 17), "Press F8 For Help");
}

TEST_F(ShellTest, ErrorBoxColoursOnAMonochromeDisplay) {
  backend.display_code = 7;
  // Fills the row the message will cover with known text and colours, so that the last comparison
  // notices any cell not put back.
  PutText(1, 8, kYellow, kBlue, std::string(80, 'u'));
  const ScreenBuffer under = TheScreen();
  backend.Push(kEnter);
  ShowRunError(5);
  const ScreenBuffer& box = backend.seen.at(0);
  EXPECT_NE(box.RowText(8).find(" ERROR : Access denied. Please Report to THE MORVEK DEVELOPERS "),
            std::string::npos);
  EXPECT_EQ(box.At(40, 8).fg, kBlack);
  EXPECT_EQ(box.At(40, 8).bg, kLightGrey);
  EXPECT_EQ(TheScreen(), under);
}

TEST(RunErrorCodes, TextsAndLinuxErrors) {
  const std::pair<int, const char*> texts[] = {
      {2, "File not found"}, {3, "Path not found"}, {5, "Access denied"}, {6, "Invalid handle"},
      {8, "Not enough memory"}, {10, "Invalid environment"}, {11, "Invalid format"}, {18, "No more files"},
      {1, "Unknown Error"}, {4, "Unknown Error"}, {12, "Unknown Error"}, {19, "Unknown Error"}, {255, "Unknown Error"},
  };
  for (auto [code, text] : texts) EXPECT_EQ(RunErrorText(code), text) << code;
  // ELOOP and EIO have no code of their own and come out as 1, whose text is "Unknown Error".
  const std::pair<int, int> codes[] = {{ENOENT, 2}, {ENOTDIR, 3}, {EACCES, 5}, {ENOMEM, 8},
                                       {E2BIG, 10}, {ENOEXEC, 11}, {ELOOP, 1}, {EIO, 1}};
  for (auto [error, code] : codes) EXPECT_EQ(StartErrorCode(error), code) << error;
}

TEST_F(ShellTest, StartErrorsAsTheSystemGivesThem) {
  // Executable but neither a binary nor a "#!" script, so the system refuses it with ENOEXEC, code
  // 11.
  std::ofstream("text") << "no program\n";
  std::filesystem::permissions("text", std::filesystem::perms::owner_all);
  std::filesystem::create_directories("dir");
  struct Case {
    std::string interpreter;
    const char* text;
  };
  // "text/x" uses a plain file as a directory, which gives ENOTDIR; executing a directory gives
  // EACCES.
  const Case cases[] = {
      {"/no/such", "File not found"}, {"text/x", "Path not found"},
      {"dir", "Access denied"},       {"text", "Invalid format"},
  };
  for (const Case& c : cases) {
    // Joining an absolute path replaces the left side, so "/no/such" stays as it is while the
    // others land in the scratch folder.
    EnvVar comspec("COMSPEC", (dir.path() / c.interpreter).string());
    ResetMorvek();
    // Emptied for each case so that seen.at(0) is this case's error box.
    backend.seen.clear();
    backend.Push(kEnter);
    RunCommand("COMMAND");
    EXPECT_NE(backend.seen.at(0).RowText(8).find(std::string(" ERROR : ") + c.text + "."), std::string::npos)
        << c.interpreter;
  }
}

}  // namespace
}  // namespace morv
