/*
 * Shows entries in a framed window and loops over draw, read key and move until an ending key
 * comes. The constructor fixes the geometry from the entries and Kit(); after that only the
 * highlight, the first visible entry and the tags change. Move keeps the visible range inside the
 * list, and Draw indexes the entries relying on that.
 */
#include "common/toolkit/pick_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"

namespace morv {
namespace {

constexpr int kFrameStyle = 1;
constexpr uint8_t kFrameSide = 179;  // the single-line frame's side
constexpr uint8_t kTagMark = 251;    // √
constexpr uint8_t kHighLeft = 16;    // ►
constexpr uint8_t kHighRight = 17;   // ◄
constexpr uint8_t kMoreAbove = 24;   // ↑
constexpr uint8_t kMoreBelow = 25;   // ↓
// The frame is six columns wider than the item width and fits in 80.
constexpr int kMaxItemWidth = kCols - 6;

class PickList {
 public:
  explicit PickList(std::span<const std::string> entries)
      : entries_(entries), count_(static_cast<int>(entries.size())), tags_(entries.size(), false) {
    std::size_t longest = 0;
    for (const std::string& e : entries) longest = std::max(longest, e.size());
    // One blank follows the longest entry unless the cap applies. A longest entry of 10 gives item
    // width 11, frame width 17 and columns 32 to 48.
    item_width_ = std::min(static_cast<int>(longest) + 1, kMaxItemWidth);
    int frame_width = item_width_ + 6;
    left_ = 40 - frame_width / 2;
    right_ = left_ + frame_width - 1;
    top_ = std::clamp(Kit().pick_top_row, 1, kRows - 2);
    // A short list shows only its entries; the frame never passes row 25.
    rows_ = std::min({Kit().pick_rows, count_, kRows - top_ - 1});
    // A pick_rows of 0 or less still shows one row; Move's final clamp needs at least one to keep
    // its bounds in order.
    rows_ = std::max(rows_, 1);
  }

  PickResult Run() {
    OpenWindow(left_, top_, right_, top_ + rows_ + 1, Kit().pick_frame_fg, Kit().pick_frame_bg, kFrameStyle);
    SetCursorShape(CursorShape::kHidden);
    int key;
    for (;;) {
      Draw();
      key = ReadKey();
      // The range check comes first because bitset's test throws on an index outside the set. End
      // keys are tested before Move, so Space or an arrow among them ends the list instead of
      // acting.
      if (key == kEnter || key == kEsc || (key >= 0 && key < 256 && Kit().pick_end_keys.test(key))) break;
      Move(key);
    }
    CloseWindow();
    return {pos_ + 1, key};
  }

 private:
  bool AllVisible() const { return count_ <= rows_; }

  // Up and Down wrap around only when the whole list is visible; a scrolling list stops at its
  // ends.
  void Move(int key) {
    int last = count_ - 1;
    switch (key) {
      case kUp: pos_ = pos_ > 0 ? pos_ - 1 : AllVisible() ? last : pos_; break;
      case kDown: pos_ = pos_ < last ? pos_ + 1 : AllVisible() ? 0 : pos_; break;
      case kHome: pos_ = 0; break;
      case kEnd: pos_ = last; break;
      case kPgUp:
        if (AllVisible()) {
          pos_ = 0;
        } else {
          pos_ = std::max(0, pos_ - rows_);
          first_ = std::max(0, first_ - rows_);
        }
        break;
      case kPgDn:
        if (AllVisible()) {
          pos_ = last;
        } else {
          pos_ = std::min(last, pos_ + rows_);
          // Highlight and view move together, so the highlight keeps its row until the view
          // reaches the end. With 25 entries, 10 rows and the highlight at 3, PgDn gives 13 with
          // first 10, then 23 with first 15.
          first_ = std::min(count_ - rows_, first_ + rows_);
        }
        break;
      case kSpace: tags_[static_cast<std::size_t>(pos_)] = !tags_[static_cast<std::size_t>(pos_)]; break;
      default: break;
    }
    // Scrolls just far enough to show the highlight, which also covers Home, End and single steps.
    first_ = std::clamp(first_, pos_ - rows_ + 1, pos_);
  }

  void Draw() const {
    for (int i = 0; i < rows_; ++i) {
      int entry = first_ + i;
      bool high = entry == pos_;
      std::string line;
      line += static_cast<char>(high ? kHighLeft : ' ');
      line += static_cast<char>(tags_[static_cast<std::size_t>(entry)] ? kTagMark : ' ');
      line += ' ';
      line += PadRight(FirstChars(item_width_, entries_[static_cast<std::size_t>(entry)]), item_width_, ' ');
      line += static_cast<char>(high ? kHighRight : ' ');
      PutText(left_ + 1, top_ + 1 + i, high ? Kit().pick_high_fg : Kit().pick_item_fg,
              high ? Kit().pick_high_bg : Kit().pick_item_bg, line);
    }
    // The sides are redrawn first to erase old arrows. With a single row both arrows share one
    // cell and the lower one wins.
    PutMark(top_ + 1, kFrameSide);
    PutMark(top_ + rows_, kFrameSide);
    if (first_ > 0) PutMark(top_ + 1, kMoreAbove);
    if (first_ + rows_ < count_) PutMark(top_ + rows_, kMoreBelow);
  }

  void PutMark(int row, uint8_t ch) const {
    PutText(right_, row, Kit().pick_frame_fg, Kit().pick_frame_bg, std::string(1, static_cast<char>(ch)));
  }

  // Refers to the caller's strings without copying them, so they must outlive the list.
  std::span<const std::string> entries_;
  int count_;
  std::vector<bool> tags_;
  int item_width_, left_, right_, top_, rows_;
  int pos_ = 0, first_ = 0;
};

}  // namespace

PickResult PickFromList(std::span<const std::string> entries) {
  // Nothing to pick from: the list is not shown and counts as left with Esc.
  if (entries.empty()) {
    // No key is read here, so last_key is set by hand to agree with the returned key.
    Kit().last_key = kEsc;
    return {0, kEsc};
  }
  return PickList(entries).Run();
}

}  // namespace morv
