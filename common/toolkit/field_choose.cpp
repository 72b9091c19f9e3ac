/*
 * Lets the user pick one word of a space-separated list on a single row and returns its number
 * from 1, or 0 when there are no words. The spans are measured once; the loop then redraws the
 * list, highlights the current span and reads a key until one ends the choice. The cursor is
 * hidden meanwhile and put back afterwards.
 */
#include <string>
#include <vector>

#include "common/toolkit/field_editing.h"
#include "common/toolkit/fields.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"

namespace morv {
namespace {

struct Span {
  int offset, length;
};

// The list is shown as it stands, "_" as a space; each word is highlighted
// over its own span.
std::vector<Span> WordSpans(std::string_view words) {
  std::vector<Span> spans;
  for (std::size_t i = 0; i < words.size();) {
    if (words[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = std::min(words.find(' ', i), words.size());
    spans.push_back({static_cast<int>(i), static_cast<int>(end - i)});
    i = end;
  }
  return spans;
}

}  // namespace

int FieldChoose(int col, int row, std::string_view prompt, std::string_view words, int initial) {
  std::vector<Span> spans = WordSpans(words);
  if (spans.empty()) return 0;
  const int count = static_cast<int>(spans.size());
  std::string shown(words);
  // Replaced byte for byte, so the spans measured on `words` still fit; "New_file" stays one
  // choice of length 8.
  for (char& c : shown)
    if (c == '_') c = ' ';

  const ScreenBuffer& s = TheScreen();
  const int saved_col = s.cursor_col, saved_row = s.cursor_row;
  const CursorShape saved_shape = s.cursor_shape;
  int prompt_len = static_cast<int>(prompt.size());
  int start = FitStart(col, prompt_len, static_cast<int>(shown.size()));
  int words_col = start + prompt_len;
  PutText(start, row, Kit().prompt_fg, Kit().prompt_bg, prompt);
  SetCursorShape(CursorShape::kHidden);

  int current = initial >= 1 && initial <= count ? initial - 1 : 0;
  int key;
  for (;;) {
    const Span& w = spans[static_cast<std::size_t>(current)];
    PutText(words_col, row, Kit().edit_fg, Kit().edit_bg, shown);
    Recolour(words_col + w.offset, row, words_col + w.offset + w.length - 1, row, Kit().edit_bg,
             Kit().edit_fg & 0x0F);
    key = ReadKey();
    // The moving keys come first: the programs' end-key sets hold Up and Down.
    if (key == kTab || key == kSpace || key == kRight || key == kDown) {
      current = (current + 1) % count;
    } else if (key == kShiftTab || key == kLeft || key == kUp) {
      // Adding count keeps the remainder from going negative: with 3 words, index 0 goes to (0 + 3
      // - 1) % 3 = 2, the last.
      current = (current + count - 1) % count;
    } else if (key == kEnter || key == kEsc || InEndKeys(key)) {
      break;
    } else {
      Beep();
    }
  }

  PutText(words_col, row, kLightGrey, kBlack, shown);
  PlaceCursor(saved_col, saved_row);
  SetCursorShape(saved_shape);
  SetEndingKey(key);
  // Esc returns the highlighted word too, not `initial`; Kit().last_key tells how the choice
  // ended.
  return current + 1;
}

}  // namespace morv
