/*
 * Runs the tagging browser over the table that Tidy() holds. Each turn of BrowseTags draws the
 * names and the preview, lays the bar on the current row, waits for a key and hands it to Act,
 * which moves the cursor or flips the tag. Nothing is redrawn after a key until the next turn. The
 * position lives in one shared BrowseState, whose last_key tells the caller how the browser ended.
 */
#include "maintenance/browse_tags.h"

#include <string>

#include "common/list/list_file.h"
#include "common/text/text.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/screen.h"
#include "maintenance/tidy_table.h"

namespace morv {
namespace {

BrowseState g_browse;

constexpr int kNameCol1 = 2, kNameCol2 = 23;
constexpr int kPreviewTop = 17, kPreviewFirstLine = 18, kPreviewBottom = 23;
constexpr int kPreviewTextCol = 10;
constexpr uint8_t kBoxLine = 196;

void DrawFrame() {
  DrawBoxClear(1, 2, 24, 15, kWhite, kBlack, 1);
  DrawBoxClear(1, kPreviewTop, kCols, kPreviewBottom, kWhite, kBlack, 1);
  PutText(30, 3, kWhite, kBlack, "Press:");
  PutText(30, 5, kWhite, kBlack, "   [Spacebar] ....to Tag/Untag Labels");
  PutText(30, 7, kWhite, kBlack, "   [Enter] .......to Start Delete Process");
  PutText(30, 9, kWhite, kBlack, "   [ESC] .........to Exit");
  PutText(30, 11, kWhite, kBlack, "Use Cursor keys to navigate thru the names");
  PutText(30, 12, kWhite, kBlack, "of the labels.");
  for (int i = 1; i <= kLineCount; ++i)
    PutText(2, kPreviewFirstLine + i - 1, kYellow, kBlack, "Line " + std::to_string(i) + ">");
}

void DrawNames() {
  const TidyState& t = Tidy();
  for (int r = kFirstNameRow; r <= kLastNameRow; ++r) {
    // Row 3 with top 0 is entry 1, and row 14 with top 987 is entry 999; BrowseTags uses the same
    // sum for the cursor.
    const TidyEntry& e = t.TidyTable[r + g_browse.top - 2];
    ClearArea(kNameCol1, r, kNameCol2, r, kWhite, kBlack);
    PutText(kNameCol1, r, e.tag ? kCyan : kWhite, kBlack, e.name);
  }
}

// Past the end of the list file there is no record: the lines show blank.
// Lines are padded so a short one never leaves another label's text behind.
void DrawPreview(int p) {
  TidyState& t = Tidy();
  // The table position serves as the record number, so name and preview belong together only while
  // the table is in the list's order.
  bool read = ReadRecord(t.as_read, p, t.RecordBuffer);
  for (int i = 1; i <= kLineCount; ++i)
    PutText(kPreviewTextCol, kPreviewFirstLine + i - 1, kWhite, kBlack,
            PadRight(read ? t.RecordBuffer.Line(i) : "", kLineMax, ' '));
  if (t.TidyTable[p].tag)
    PutCentred(kPreviewTop, kWhite, kRed, " Tagged ");
  else
    PutCentred(kPreviewTop, kWhite, kBlack, std::string(8, static_cast<char>(kBoxLine)));
  PutText(60, kPreviewBottom, kBlack, kLightGrey, PadRight(" Record: " + std::to_string(p), 15, ' '));
}

void Act(int key, TidyEntry& e) {
  BrowseState& b = g_browse;
  switch (key) {
    case kDown: ++b.row; break;
    case kUp: --b.row; break;
    case kSpace: e.tag = e.tag ? 0 : 1; break;
    case kPgDn: b.top += 12; b.row = kLastNameRow; break;
    case kPgUp: b.top -= 12; b.row = kFirstNameRow; break;
    case kHome: b.top = 0; b.row = kFirstNameRow; break;
    case kEnd: b.top = kMaxTop; b.row = kLastNameRow; break;
    default: break;
  }
  // Stepping off the column scrolls instead: Down on row 14 gives 15, which goes back to 14 with
  // top one higher. This comes before the limits on top, so Up on entry 1 stays there.
  if (b.row < kFirstNameRow) {
    b.row = kFirstNameRow;
    --b.top;
  }
  if (b.row > kLastNameRow) {
    b.row = kLastNameRow;
    ++b.top;
  }
  if (b.top < 0) b.top = 0;
  if (b.top > kMaxTop) b.top = kMaxTop;
}

}  // namespace

BrowseState& Browse() { return g_browse; }
void ResetBrowse() { g_browse = BrowseState{}; }

void BrowseTags() {
  static const KeySet kBrowseKeys = Keys({kEnter, kEsc, kSpace, kHome, kUp, kPgUp, kEnd, kDown, kPgDn});
  BrowseState& b = g_browse;
  b = BrowseState{};
  DrawFrame();
  do {
    int p = b.row + b.top - 2;
    // Taken before the key is read, so Space flips the entry under the bar.
    TidyEntry& e = Tidy().TidyTable[p];
    DrawNames();
    DrawPreview(p);
    Recolour(kNameCol1, b.row, kNameCol2, b.row, kBlack, kLightGrey);
    b.last_key = ReadKeyFrom(kBrowseKeys, false);
    // Takes the bar off; after Enter or Esc no further turn would redraw the names.
    Recolour(kNameCol1, b.row, kNameCol2, b.row, e.tag ? kCyan : kLightGrey, kBlack);
    Act(b.last_key, e);
  } while (b.last_key != kEnter && b.last_key != kEsc);
}

}  // namespace morv
