// Console output of the converters: text at the cursor, line ends, cursor
// placement, clearing and deleting rows. On a terminal these become cursor
// escape sequences and the text stays on the screen after the program ends.
// Elsewhere no escape sequence is written: each row goes out as one plain
// line, as it stands when the cursor leaves it, so the output can be logged.
// Text is code page 437 and goes out as its glyphs in both forms (UTF-8, or
// the locale's own set with ASCII stand-ins), so no byte of a name from a
// file or the command line ever reaches the terminal as a control byte.
#pragma once
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/terminal_charset.h"

namespace morv {

class ConsoleOut {
 public:
  // `width`: the terminal's columns, where its text wraps.
  ConsoleOut(std::ostream& os, bool terminal, int width = 80);
  ~ConsoleOut();
  ConsoleOut(const ConsoleOut&) = delete;
  ConsoleOut& operator=(const ConsoleOut&) = delete;

  // The glyphs in `charset` from here on (UTF-8 until then).
  void UseCharset(const TerminalCharset& charset) { charset_ = charset; }

  // Code page 437 text at the cursor, one cell per byte; the cursor moves
  // past it.
  void Write(std::string_view text);
  // Column 1 of the next row.
  void LineEnd();
  // Column 1 of the same row; later text overwrites the row.
  void ColumnOne();
  // Columns and rows from 1, counted from the top left of the screen.
  void PlaceCursor(int col, int row);
  // The whole screen, cursor at column 1, row 1.
  void ClearScreen();
  // Rows `row` to the bottom, cursor at column 1 of `row`.
  void ClearFromRow(int row);
  // Removes the cursor's row: the rows below move up, the cursor keeps its
  // column and row. Text that ended at the row's last column has put the
  // cursor on the next row, and that row goes.
  void DeleteRow();
  // Ends the row being written unless a line end just did, so that a
  // message of another part (the run-time error stop) gets a row of its own.
  void EndOpenRow();
  // Writes what is left (the plain form's open row). The error number of the
  // first write that failed, 0 when everything went out.
  int Finish();

 private:
  void EmitRow(bool even_if_empty);
  void Flush();

  std::ostream& os_;
  TerminalCharset charset_;
  bool terminal_;
  int width_;
  bool line_ended_ = true;
  int write_error_ = 0;
  // Plain form: the row being written, one glyph's bytes per cell; an
  // empty cell was never written (a gap left by cursor placement).
  std::vector<std::string> cells_;
  // Counted from the row's start; on a terminal past `width_` once text wraps.
  int col_ = 1;
  int row_ = 1;
};

}  // namespace morv
