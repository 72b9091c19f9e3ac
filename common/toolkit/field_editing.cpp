#include "common/toolkit/field_editing.h"

#include <algorithm>

#include "common/platform/speaker.h"
#include "common/text/text.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"

namespace morv {
namespace {

constexpr int kBeepHz = 500;
constexpr int kBeepMs = 50;

// The field's cells always hold `width` characters: the text, then fill.
// "The text" is the cells without their trailing fill characters, so with a
// space as fill, trailing spaces do not count. The cursor ranges over
// 0 .. min(text length, width - 1): one past the text, or the last cell of a
// full field. It stands on the last character when it is at text length - 1
// of a non-empty text; in a full field that is the last cell, which is where
// typing the character that fills the field leaves it.
class Field {
 public:
  Field(int col, int row, int width, std::string_view initial)
      : col_(col), row_(row), width_(width), pad_(static_cast<char>(Kit().pad_char)) {
    cells_ = PadRight(FirstChars(width, initial), width, pad_);
    pos_ = MaxPos();
  }

  std::string Text() const { return cells_.substr(0, static_cast<std::size_t>(Length())); }
  bool OnLastChar() const { return Length() > 0 && pos_ == Length() - 1; }

  void Draw() const {
    PutText(col_, row_, Kit().edit_fg, Kit().edit_bg, cells_);
    PlaceCursor(col_ + pos_, row_);
    SetCursorShape(Kit().insert_mode ? CursorShape::kInsert : CursorShape::kNormal);
  }

  void DrawPlain() const { PutText(col_, row_, kLightGrey, kBlack, PadRight(Text(), width_, ' ')); }

  // False for a refused key.
  bool Apply(int key, FieldFilter filter) {
    switch (key) {
      case kLeft: pos_ = std::max(0, pos_ - 1); return true;
      // After typed trailing spaces the cursor stands past MaxPos: Right keeps it there.
      case kRight: pos_ = std::max(pos_, std::min(MaxPos(), pos_ + 1)); return true;
      case kHome: pos_ = 0; return true;
      case kEnd: pos_ = MaxPos(); return true;
      case kIns: Kit().insert_mode = !Kit().insert_mode; return true;
      case kBackspace:
        if (pos_ > 0) Erase(--pos_);
        return true;
      case kDel:
        if (pos_ < Length()) Erase(pos_);
        return true;
      case kAltL: Realign(PadRight(Core(), width_, pad_)); return true;
      case kAltR: Realign(RightAlign(Core(), width_, ' ')); return true;
      case kAltC: {
        std::string core = Core();
        int before = (width_ - static_cast<int>(core.size())) / 2;
        Realign(PadRight(std::string(static_cast<std::size_t>(before), ' ') + core, width_, pad_));
        return true;
      }
      case kAltD:
        cells_.assign(static_cast<std::size_t>(width_), pad_);
        pos_ = 0;
        return true;
      case kTab: return true;  // ignored
      default: return Type(filter(key, pos_));
    }
  }

 private:
  int Length() const {
    std::size_t end = cells_.find_last_not_of(pad_);
    return end == std::string::npos ? 0 : static_cast<int>(end) + 1;
  }
  int MaxPos() const { return std::min(Length(), width_ - 1); }

  void Erase(int at) {
    cells_.erase(static_cast<std::size_t>(at), 1);
    cells_.push_back(pad_);
  }

  // The text without spaces at either end, for the alignment keys.
  std::string Core() const { return Trim(TrimMode::kBoth, ' ', Text()); }
  void Realign(std::string cells) {
    cells_ = std::move(cells);
    pos_ = std::min(pos_, MaxPos());
  }

  bool Type(int ch) {
    if (ch < 0) return false;
    if (Kit().insert_mode) {
      // Inserting into a full field would push its last character out.
      if (Length() == width_) return false;
      cells_.insert(static_cast<std::size_t>(pos_), 1, static_cast<char>(ch));
      cells_.pop_back();
    } else {
      cells_[static_cast<std::size_t>(pos_)] = static_cast<char>(ch);
    }
    pos_ = std::min(pos_ + 1, width_ - 1);
    return true;
  }

  int col_, row_, width_;
  char pad_;
  std::string cells_;
  int pos_ = 0;
};

}  // namespace

bool InEndKeys(int key) { return key >= 0 && key < 256 && Kit().end_keys.test(static_cast<std::size_t>(key)); }

int FitStart(int col, int prompt_len, int width) {
  if (col + prompt_len + width - 1 > kCols) col = kCols + 1 - prompt_len - width;
  return std::max(1, col);
}

void SetEndingKey(int key) { Kit().last_key = key == kBackspace ? kBackspaceEnded : key; }

void Beep() { TheSpeaker().Tone(kBeepHz, kBeepMs); }

std::string EditField(const FieldPlace& place, std::string_view initial, FieldFilter filter) {
  const ScreenBuffer& s = TheScreen();
  const int saved_col = s.cursor_col, saved_row = s.cursor_row;
  const CursorShape saved_shape = s.cursor_shape;

  int width = std::clamp(place.width, 1, kCols);
  int prompt_len = static_cast<int>(place.prompt.size());
  int start = FitStart(place.col, prompt_len, width);
  int field_col = start + prompt_len;
  if (place.box_style != 0)
    DrawBox(start - 1, place.row - 1, field_col + width, place.row + 1, Kit().prompt_fg, Kit().prompt_bg,
            place.box_style);
  PutText(start, place.row, Kit().prompt_fg, Kit().prompt_bg, place.prompt);

  Kit().insert_mode = false;
  Field field(field_col, place.row, width, initial);
  int key;
  for (;;) {
    field.Draw();
    key = ReadKey();
    if (key == kEnter || InEndKeys(key)) break;
    if (!field.Apply(key, filter)) Beep();
    // Any key but Left, refused and ignored ones too.
    if (key != kLeft && field.OnLastChar()) break;
  }

  field.DrawPlain();
  PlaceCursor(saved_col, saved_row);
  SetCursorShape(saved_shape);
  SetEndingKey(key);
  return field.Text();
}

}  // namespace morv
