/*
 * Compares the exact bytes that ConsoleOut sends to a string stream in its two forms. The plain
 * form holds a row back until it is left, so overwriting changes what is written; the terminal
 * form sends cursor sequences as the steps come. Both forms convert code page 437 text on the way,
 * to UTF-8 or to a set given beforehand. Further tests cover full rows, control bytes and a
 * failing stream.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "common/text/cp437.h"
#include "convert/console_out.h"

namespace morv {
namespace {

std::string Render(bool terminal, const std::function<void(ConsoleOut&)>& steps) {
  std::ostringstream os;
  {
    // The inner scope destroys the ConsoleOut before the stream is read, because a row still open
    // is written only then.
    ConsoleOut out(os, terminal);
    steps(out);
  }
  return os.str();
}

TEST(ConsoleOut, PlainRowsAreWrittenAsTheyStandWhenLeft) {
  struct Case {
    const char* what;
    std::function<void(ConsoleOut&)> steps;
    std::string plain;
  } cases[] = {
      {"overwrite after column 1", [](ConsoleOut& o) { o.Write("\xB0\xB0\xB0 bar"); o.ColumnOne(); o.Write("\xDB\xDB"); },
       "██░ bar\n"},
      {"deleted row still logged, next text without the gap",
       [](ConsoleOut& o) { o.Write("Wait..."); o.DeleteRow(); o.Write("Done."); o.LineEnd(); },
       "Wait...\nDone.\n"},
      {"empty line kept, trailing spaces dropped", [](ConsoleOut& o) { o.LineEnd(); o.Write("a  "); o.LineEnd(); },
       "\na\n"},
      {"open row ended once for a following message",
       [](ConsoleOut& o) { o.Write("half"); o.EndOpenRow(); o.EndOpenRow(); }, "half\n"},
      {"moving to another row ends the row", [](ConsoleOut& o) { o.Write("x"); o.PlaceCursor(1, 5); o.Write("y"); },
       "x\ny\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Render(false, c.steps), c.plain) << c.what;
}

TEST(ConsoleOut, TheLocalesSetTakesTheGlyphs) {
  // The progress bar and a name in ASCII and in Latin-1, both forms.
  for (bool terminal : {false, true}) {
    for (auto [codeset, shown] : {std::pair{"ANSI_X3.4-1968", "##: Muller"}, {"ISO-8859-1", "##: M\xfcller"}}) {
      std::ostringstream os;
      {
        ConsoleOut out(os, terminal);
        // The line-drawing strings are empty, so in both sets the blocks and the shade fall back
        // to '#' and ':'. Only the ü differs, as Latin-1 has a byte for it.
        out.UseCharset(TerminalCharset(codeset, "", "", ""));
        out.Write("\xDB\xDB\xB0 M\x81ller");
        out.LineEnd();
      }
      EXPECT_EQ(os.str(), std::string(shown) + "\n") << codeset << (terminal ? ", terminal" : ", plain");
    }
  }
}

TEST(ConsoleOut, TerminalFormUsesCursorSequences) {
  EXPECT_EQ(Render(true,
                   [](ConsoleOut& o) {
                     o.ClearScreen();
                     o.Write("a");
                     o.EndOpenRow();
                     // The row is already closed, so this second call adds no newline.
                     o.EndOpenRow();
                     o.ClearFromRow(3);
                     // The arguments are column and row, but the sequence carries the row first.
                     o.PlaceCursor(1, 5);
                     o.DeleteRow();
                   }),
            "\x1b[H\x1b[2Ja\n\x1b[3;1H\x1b[J\x1b[5;1H\x1b" "7\x1b[M\x1b" "8");
}

TEST(ConsoleOut, RowDeletedAfterAFullRowIsTheNextOne) {
  // The terminal keeps the cursor on the last column until the next
  // character; the cursor's row is then already the one below.
  struct Case {
    int width;
    std::string text, before_delete;
  } cases[] = {
      {80, std::string(79, 'x'), ""},
      {80, std::string(80, 'x'), "\r\n"},
      {80, std::string(160, 'x'), "\r\n"},
      {120, std::string(80, 'x'), ""},
      {40, "\xB0" + std::string(79, 'x'), "\r\n"},
  };
  // At width 80, 79 characters leave the cursor in their row, while 80 or 160 fill the last one
  // and need the "\r\n" first. The case at width 40 begins with a shade that takes three bytes in
  // UTF-8 but one column, so the count must go by characters.
  for (const Case& c : cases) {
    std::ostringstream os;
    ConsoleOut out(os, true, c.width);
    out.Write(c.text);
    out.DeleteRow();
    // The stream is read while the ConsoleOut still exists, so nothing from its destruction is
    // included.
    EXPECT_EQ(os.str(), Cp437ToUtf8(c.text) + c.before_delete + "\x1b" "7\x1b[M\x1b" "8")
        << c.width << " " << c.text.size();
  }
}

TEST(ConsoleOut, ControlBytesOfANameAreShownAsGlyphs) {
  // A file called ESC ] 2 ; PWNED BEL .LST would retitle the terminal.
  const std::string name = "\x1b]2;PWNED\x07.LST\r\n\x7f\x9b";
  const std::string shown = "←]2;PWNED•.LST♪◙⌂¢";
  for (bool terminal : {true, false}) {
    std::string out = Render(terminal, [&](ConsoleOut& o) { o.Write(name); o.LineEnd(); });
    EXPECT_EQ(out, shown + "\n") << terminal;
  }
}

TEST(ConsoleOut, AFailedWriteIsReportedAtTheEnd) {
  std::ostringstream os;
  ConsoleOut out(os, true);
  out.Write("before");
  // Finish can be asked in the middle and writing can go on afterwards.
  EXPECT_EQ(out.Finish(), 0);
  // The stream stays bad from here on, so the failure is still there to report after both writes.
  os.setstate(std::ios::badbit);
  out.Write("lost");
  out.LineEnd();
  EXPECT_NE(out.Finish(), 0);
}

}  // namespace
}  // namespace morv
