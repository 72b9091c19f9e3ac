#include "convert/console_out.h"

namespace morv {
namespace {

// Bytes of the UTF-8 character that starts with `lead` (1 for a stray byte).
std::size_t CharLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

ConsoleOut::ConsoleOut(std::ostream& os, bool terminal, int width)
    : os_(os), terminal_(terminal), width_(width > 0 ? width : 80) {}

ConsoleOut::~ConsoleOut() {
  if (!terminal_) EmitRow(false);
  os_.flush();
}

void ConsoleOut::Write(std::string_view text) {
  line_ended_ = false;
  if (terminal_) os_ << text;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = CharLength(static_cast<unsigned char>(text[i]));
    if (i + n > text.size()) n = text.size() - i;
    if (!terminal_) {
      std::size_t cell = static_cast<std::size_t>(col_ - 1);
      if (cells_.size() <= cell) cells_.resize(cell + 1);
      cells_[cell] = std::string(text.substr(i, n));
    }
    ++col_;
    i += n;
  }
  if (terminal_) os_.flush();
}

void ConsoleOut::LineEnd() {
  line_ended_ = true;
  col_ = 1;
  if (terminal_) {
    os_ << '\n';
    os_.flush();
    return;
  }
  EmitRow(true);
  ++row_;
}

void ConsoleOut::ColumnOne() {
  col_ = 1;
  if (terminal_) {
    os_ << '\r';
    os_.flush();
  }
}

void ConsoleOut::PlaceCursor(int col, int row) {
  col_ = col;
  if (terminal_) {
    os_ << "\x1b[" << row << ';' << col << 'H';
    os_.flush();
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
    os_.flush();
    return;
  }
  EmitRow(false);
  row_ = 1;
}

void ConsoleOut::ClearFromRow(int row) {
  col_ = 1;
  if (terminal_) {
    os_ << "\x1b[" << row << ";1H\x1b[J";
    os_.flush();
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
    os_.flush();
    return;
  }
  // The deleted row's text still goes to the log; the row that takes its
  // place starts empty, written from the cursor's column on.
  EmitRow(false);
}

void ConsoleOut::EndOpenRow() {
  if (terminal_) {
    if (!line_ended_) os_ << '\n';
    os_.flush();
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
