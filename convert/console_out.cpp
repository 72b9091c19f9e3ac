#include "convert/console_out.h"

#include <cerrno>


namespace morv {

ConsoleOut::ConsoleOut(std::ostream& os, bool terminal, int width)
    : os_(os), terminal_(terminal), width_(width > 0 ? width : 80) {}

ConsoleOut::~ConsoleOut() { Finish(); }

int ConsoleOut::Finish() {
  if (!terminal_) EmitRow(false);
  Flush();
  return write_error_;
}

void ConsoleOut::Flush() {
  os_.flush();
  if (!os_ && write_error_ == 0) write_error_ = errno != 0 ? errno : EIO;
}

void ConsoleOut::Write(std::string_view text) {
  line_ended_ = false;
  for (unsigned char c : text) {
    std::string glyph = charset_.Text(std::string_view(reinterpret_cast<const char*>(&c), 1));
    if (terminal_) {
      os_ << glyph;
    } else {
      std::size_t cell = static_cast<std::size_t>(col_ - 1);
      if (cells_.size() <= cell) cells_.resize(cell + 1);
      cells_[cell] = glyph;
    }
    ++col_;
  }
  if (terminal_) Flush();
}

void ConsoleOut::LineEnd() {
  line_ended_ = true;
  col_ = 1;
  if (terminal_) {
    os_ << '\n';
    Flush();
    return;
  }
  EmitRow(true);
  ++row_;
}

void ConsoleOut::ColumnOne() {
  col_ = 1;
  if (terminal_) {
    os_ << '\r';
    Flush();
  }
}

void ConsoleOut::PlaceCursor(int col, int row) {
  col_ = col;
  if (terminal_) {
    os_ << "\x1b[" << row << ';' << col << 'H';
    Flush();
    return;
  }
  if (row != row_) {
    EmitRow(false);
    row_ = row;
  }
}

void ConsoleOut::ClearScreen() {
  col_ = 1;
  if (terminal_) {
    os_ << "\x1b[H\x1b[2J";
    Flush();
    return;
  }
  EmitRow(false);
  row_ = 1;
}

void ConsoleOut::ClearFromRow(int row) {
  col_ = 1;
  if (terminal_) {
    os_ << "\x1b[" << row << ";1H\x1b[J";
    Flush();
    return;
  }
  EmitRow(false);
  row_ = row;
}

void ConsoleOut::DeleteRow() {
  if (terminal_) {
    // A terminal holds the cursor on the last column of a full row until
    // the next character; take it to the next row first. Then save the
    // cursor, delete the row, put the cursor back where it was.
    if (col_ > 1 && (col_ - 1) % width_ == 0) {
      os_ << "\r\n";
      col_ = 1;
    }
    os_ << "\x1b" "7\x1b[M\x1b" "8";
    Flush();
    return;
  }
  // The deleted row's text still goes to the log; the row that takes its
  // place starts empty, written from the cursor's column on.
  EmitRow(false);
}

void ConsoleOut::EndOpenRow() {
  if (terminal_) {
    if (!line_ended_) os_ << '\n';
    Flush();
  } else {
    EmitRow(false);
  }
  line_ended_ = true;
}

void ConsoleOut::EmitRow(bool even_if_empty) {
  std::size_t first = 0;
  while (first < cells_.size() && cells_[first].empty()) ++first;
  std::size_t last = cells_.size();
  while (last > first && (cells_[last - 1].empty() || cells_[last - 1] == " ")) --last;
  if (first < last || even_if_empty) {
    for (std::size_t i = first; i < last; ++i) os_ << (cells_[i].empty() ? " " : cells_[i]);
    os_ << '\n';
  }
  cells_.clear();
}

}  // namespace morv
