// Label pages written as PDF objects of our own: a page's dots are one
// 1-bit image mask (a dot 1/120 by 1/72 inch, 0.6 by 1 point), run-length
// encoded (the PDF's RunLengthDecode: white rows and margins take a byte or
// two, and a page costs a few microseconds where deflate took tens); a
// drawn page (pdf_canvas.h) is its operators, its masks so encoded, and the
// fonts of a FontSubset, copied once into each update.
// A file takes its pages in updates: each appends the new pages, the right
// edge of the page tree, the catalogue, a cross-reference section and a
// trailer pointing to the one before, so no earlier page is read or written
// again. The tree's nodes hold at most kPageTreeKids kids, so an update
// rewrites a few short nodes however many pages the file holds.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/list/list_io.h"
#include "common/render/font_subset.h"
#include "common/render/label_pages.h"
#include "common/render/pdf_canvas.h"

namespace morv {

constexpr std::size_t kPageTreeKids = 32;
constexpr int kCatalogObject = 1;
// What every file begins with; a file that does not is none of ours.
constexpr std::string_view kPdfHeader = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";

// A node of the page tree on its right edge.
struct PageTreeNode {
  int number = 0;
  int parent = 0;  // 0 for the root
  std::vector<int> kids;
  int64_t count = 0;  // pages under it
};

// What an update needs of the file before it; a new file has no bytes.
struct PdfState {
  int64_t length = 0;
  int size = kCatalogObject + 1;  // the next object number
  int64_t last_xref = -1;         // none in a new file
  std::vector<PageTreeNode> edge;  // from the parent of the last page up to the root
};

class PdfWriter {
 public:
  // Writes into `fd` after `state`'s bytes (a new file from its start, with its header).
  PdfWriter(int fd, PdfState state);
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  // False (errno set) when a write failed; nothing more is written then.
  bool AddPage(const LabelPage& page);
  // The fonts of `subset` copied into the file, for the drawn pages after
  // it that show characters.
  bool EmbedFonts(const FontSubset& subset);
  bool AddDrawnPage(const DrawnPage& page);
  // The next page takes the place of the file's last page (a sheet that
  // took more labels), under its number; in a file of no pages it is added.
  void ReplaceLastPage() { replace_last_ = true; }
  // The tree's edge, the catalogue, the cross-reference section and the
  // trailer, all written out.
  bool Finish();
  // What a further update would need, once finished.
  const PdfState& state() const { return state_; }

 private:
  int NewObject() { return state_.size++; }
  // Starts object `number` where the writing stands.
  bool Begin(int number);
  bool Put(std::string_view text);
  bool Stream(int number, std::string_view dictionary, std::string_view data);
  // A page's dots as image mask `number`.
  bool Mask(int number, const LabelPage& dots);
  // A page object of the tree's right edge: its size in points, its
  // resources and contents.
  bool Page(std::string_view width, std::string_view height, std::string_view resources, int content);
  bool PutNode(const PageTreeNode& node);
  // The edge node at `level` has room for a kid: a full one is written and
  // a new sibling takes its place, under a new root where the root was full.
  bool MakeRoom(std::size_t level);

  PdfState state_;
  BufferedWriter out_;
  int64_t at_;
  bool ok_ = true;
  bool replace_last_ = false;
  std::vector<std::pair<int, int64_t>> offsets_;  // of the objects written now
  std::vector<uint8_t> encoded_;                   // the page being written
  std::vector<int> fonts_;                         // the embedded fonts' objects
  // The last page size in points, as text: pages of a stream are mostly alike.
  std::pair<int, std::string> width_points_{-1, {}}, height_points_{-1, {}};
};

// `bytes` as RunLengthDecode reads them: a run of 2 to 128 equal bytes as
// 257 - n and the byte, up to 128 other bytes as n - 1 and the bytes, then
// the end mark 128.
void RunLengthEncode(std::span<const uint8_t> bytes, std::vector<uint8_t>& out);

}  // namespace morv
