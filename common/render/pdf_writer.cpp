/*
 * Writes pages as PDF objects in one forward pass, for a new file or an update after an old one.
 * Put counts every byte in at_, Begin notes where each object starts, and Finish turns those notes
 * into the cross-reference section. The right edge of the page tree stays open in state_.edge,
 * lowest node first: MakeRoom writes a node once it is full, Finish writes the rest. A failed
 * write sticks in ok_, so calls in between may go unchecked; Finish must come last and its result
 * must be looked at.
 */
#include "common/render/pdf_writer.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace morv {
namespace {

std::string Number(int64_t n) { return std::to_string(n); }
std::string Ref(int number) { return Number(number) + " 0 R"; }

// A length in points, at most six digits.
std::string Points(double points) {
  // %g drops trailing zeros and rounds to six digits: 288.0 gives 288, 283.4645669 gives 283.465.
  char text[32];
  std::snprintf(text, sizeof text, "%g", points);
  return text;
}

// Cross-reference entries are 20 bytes each: ten digits of the offset, five
// of the generation, the kind.
std::string XrefEntry(int64_t offset, int generation, char kind) {
  // Digits are filled in from the right over the zeros, so offset 1234 gives "0000001234 00000 n "
  // and the line end. The fixed width matters, as readers find an entry by its position.
  std::string entry = "0000000000 00000 n \n";
  for (std::size_t i = 10; i-- > 0 && offset > 0; offset /= 10) entry[i] = static_cast<char>('0' + offset % 10);
  for (std::size_t i = 16; i-- > 11 && generation > 0; generation /= 10) entry[i] = static_cast<char>('0' + generation % 10);
  entry[17] = kind;
  return entry;
}

}  // namespace

// A count byte up to 127 is followed by that many bytes plus one to copy, one from 129 by a single
// byte to repeat 257 minus count times, and 128 ends the data. The bytes 5 5 5 7 8 become 254 5, 1
// 7 8, 128.
void RunLengthEncode(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) {
  static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
  constexpr std::size_t kLongest = 128;
  // At most two bytes for each: a lone byte between two runs takes its
  // count byte besides itself.
  out.resize(2 * bytes.size() + 1);
  uint8_t* o = out.data();
  const uint8_t* p = bytes.data();
  const uint8_t* const end = p + bytes.size();
  while (p < end) {
    // A count byte covers 128 bytes at most, so longer stretches are split: 300 equal bytes give
    // runs of 128, 128 and 44.
    const uint8_t* const limit = p + std::min<std::size_t>(kLongest, static_cast<std::size_t>(end - p));
    const uint8_t* q = p + 1;
    // A run of equal bytes, eight at a time where it is long (white rows).
    if (q + 8 <= limit && *q == *p) {
      uint64_t same;
      std::memset(&same, *p, sizeof same);
      // The comma expression loads the next eight bytes before comparing them; memcpy allows any
      // alignment.
      for (uint64_t eight; q + 8 <= limit && (std::memcpy(&eight, q, sizeof eight), eight == same);) q += 8;
    }
    while (q < limit && *q == *p) ++q;
    if (q - p >= 2) {
      *o++ = static_cast<uint8_t>(257 - (q - p));
      *o++ = *p;
      p = q;
      continue;
    }
    // Other bytes up to where two equal ones begin a run: eight pairs at a
    // time, the first equal pair the lowest zero byte of their difference.
    while (q + 8 <= limit && q + 9 <= end) {
      // Byte k of `d` is zero where q[k] equals q[k + 1]. The second load reaches q[8], hence the
      // loop's test against `end`.
      uint64_t here, next;
      std::memcpy(&here, q, sizeof here);
      std::memcpy(&next, q + 1, sizeof next);
      const uint64_t d = here ^ next;
      const uint64_t zero = (d - 0x0101010101010101u) & ~d & 0x8080808080808080u;
      if (zero != 0) {
        // A borrow can set marks above the first real zero byte but never below it, so only the
        // lowest is used. For 1 2 3 3 that is bit 23, and 23 / 8 moves q by 2, to the first 3.
        q += std::countr_zero(zero) / 8;
        break;
      }
      q += 8;
    }
    while (q < limit && !(q + 1 < end && q[1] == q[0])) ++q;
    *o++ = static_cast<uint8_t>(q - p - 1);
    std::memcpy(o, p, static_cast<std::size_t>(q - p));
    o += q - p;
    p = q;
  }
  *o++ = 128;
  out.resize(static_cast<std::size_t>(o - out.data()));
}

// The parameter is moved from at once, so the other initialisers read state_, which has to be
// declared ahead of them. A length of 0 means a new file, which gets its header here.
PdfWriter::PdfWriter(int fd, PdfState state) : state_(std::move(state)), out_(fd, state_.length), at_(state_.length) {
  if (state_.length == 0) Put(kPdfHeader);
}

// After a failure nothing more is appended, though at_ goes on counting.
bool PdfWriter::Put(std::string_view text) {
  ok_ = ok_ && out_.Append(text.data(), text.size());
  at_ += static_cast<int64_t>(text.size());
  return ok_;
}

bool PdfWriter::Begin(int number) {
  // The offset is taken before anything of the object is written. Every object has to start
  // through here, or the cross-reference section won't list it.
  offsets_.emplace_back(number, at_);
  return Put(Number(number) + " 0 obj\n");
}

bool PdfWriter::Stream(int number, std::string_view dictionary, std::string_view data) {
  Begin(number);
  Put("<<");
  if (!dictionary.empty()) {
    Put(" ");
    Put(dictionary);
  }
  // The length leaves out the line end put before "endstream".
  Put(" /Length " + Number(static_cast<int64_t>(data.size())) + " >>\nstream\n");
  Put(data);
  return Put("\nendstream\nendobj\n");
}

// ReadNode matches this text exactly. A parent of 0 marks the root, which has no /Parent.
bool PdfWriter::PutNode(const PageTreeNode& node) {
  std::string kids;
  for (int kid : node.kids) kids += (kids.empty() ? "" : " ") + Ref(kid);
  Begin(node.number);
  return Put("<< /Type /Pages /Kids [" + kids + "] /Count " + Number(node.count) +
             (node.parent ? " /Parent " + Ref(node.parent) : "") + " >>\nendobj\n");
}

// Makes sure edge[level] can take one more kid. A level above the root gets a new root, with the
// old one as its first kid and its count carried over.
bool PdfWriter::MakeRoom(std::size_t level) {
  std::vector<PageTreeNode>& edge = state_.edge;
  if (level == edge.size()) {
    PageTreeNode root{NewObject(), 0, {}, 0};
    if (!edge.empty()) {
      edge.back().parent = root.number;
      root.kids.push_back(edge.back().number);
      root.count = edge.back().count;
    }
    edge.push_back(root);
    return ok_;
  }
  if (edge[level].kids.size() < kPageTreeKids) return ok_;
  // Room above comes first because it may give this node its parent, which must be known when the
  // node is written.
  if (!MakeRoom(level + 1) || !PutNode(edge[level])) return false;
  // The full node is finished, and an empty one takes its place under the parent that is now open.
  // The counts above stay, since they cover the finished node's pages too.
  PageTreeNode sibling{NewObject(), edge[level + 1].number, {}, 0};
  edge[level + 1].kids.push_back(sibling.number);
  edge[level] = sibling;
  return ok_;
}

bool PdfWriter::Mask(int number, const LabelPage& dots) {
  // The dots, a set bit painted black.
  RunLengthEncode(dots.bits, encoded_);
  return Stream(number,
                "/Type /XObject /Subtype /Image /Width " + Number(dots.width) + " /Height " + Number(dots.height) +
                    " /ImageMask true /BitsPerComponent 1 /Decode [1 0] /Filter /RunLengthDecode",
                std::string_view(reinterpret_cast<const char*>(encoded_.data()), encoded_.size()));
}

bool PdfWriter::Page(std::string_view width, std::string_view height, std::string_view resources, int content) {
  // A page in place of the last keeps its number, its place and the counts.
  const bool replacing = replace_last_ && !state_.edge.empty() && !state_.edge[0].kids.empty();
  replace_last_ = false;
  const int number = replacing ? state_.edge[0].kids.back() : NewObject();
  Begin(number);
  Put("<< /Type /Page /Parent " + Ref(state_.edge[0].number) + " /MediaBox [0 0 ");
  Put(width);
  Put(" ");
  Put(height);
  Put("] /Resources << ");
  Put(resources);
  Put(" >> /Contents " + Ref(content) + " >>\nendobj\n");
  if (replacing) return ok_;
  state_.edge[0].kids.push_back(number);
  // Every node on the edge is an ancestor of the new page, so each count grows by one.
  for (PageTreeNode& node : state_.edge) ++node.count;
  return ok_;
}

bool PdfWriter::AddPage(const LabelPage& page) {
  // Page reads edge[0], which may not exist or may be full before this call.
  if (!MakeRoom(0)) return false;
  const int image = NewObject(), content = NewObject();
  // The text is made again only when the size in dots differs from the page before.
  if (width_points_.first != page.width) width_points_ = {page.width, Points(page.width * 72.0 / kDotsAcross)};
  if (height_points_.first != page.height) height_points_ = {page.height, Points(page.height * 72.0 / kDotsDown)};
  const std::string& width = width_points_.second;
  const std::string& height = height_points_.second;
  Mask(image, page);
  // An image fills a unit square, so the matrix stretches it to the width and height of the page.
  Stream(content, "", "q " + width + " 0 0 " + height + " 0 0 cm /D Do Q\n");
  return Page(width, height, "/XObject << /D " + Ref(image) + " >>", content);
}

bool PdfWriter::EmbedFonts(const FontSubset& subset) {
  // The fonts and all they refer to, each given a number of this file.
  const PdfDocument& doc = subset.document;
  std::map<int, int> numbers;
  std::vector<int> pending(subset.fonts.begin(), subset.fonts.end());
  while (!pending.empty()) {
    const int old = pending.back();
    pending.pop_back();
    const PdfDocument::Object* o = doc.Find(old);
    // An object can be referred to several times, or in a circle; one that already has a number is
    // passed over, and this ends the loop.
    if (numbers.count(old)) continue;
    if (!o) {
      // No system call failed here, but callers such as WritePdfTo take their message from errno.
      errno = EINVAL;
      return ok_ = false;
    }
    // All numbers are given out before any object is written, because an object may refer to one
    // that comes later.
    numbers[old] = NewObject();
    for (int ref : ReferencesIn(o->body)) pending.push_back(ref);
  }
  std::string body;
  for (const auto& [old, number] : numbers) {
    const PdfDocument::Object& o = *doc.Find(old);
    // The result needs no check: the loop above gave a number to everything these bodies refer to.
    Renumbered(o.body, numbers, body);
    Begin(number);
    Put(body);
    if (o.is_stream) {
      Put("\nstream\n");
      // The data is copied as it stands, still compressed, so its dictionary goes on describing
      // it.
      Put(o.stream);
      Put("\nendstream");
    }
    Put("\nendobj\n");
  }
  fonts_.clear();
  // The order of subset.fonts is kept, since AddDrawnPage names the fonts by position: the first
  // is /F0.
  for (int font : subset.fonts) fonts_.push_back(numbers[font]);
  return ok_;
}

bool PdfWriter::AddDrawnPage(const DrawnPage& page) {
  if (!MakeRoom(0)) return false;
  std::string resources;
  if (!page.masks.empty()) {
    resources += "/XObject <<";
    for (std::size_t k = 0; k < page.masks.size(); ++k) {
      const int image = NewObject();
      Mask(image, page.masks[k]);
      // Masks are named by position, so the page's content has to call the first one /I0.
      resources += " /I" + Number(static_cast<int64_t>(k)) + " " + Ref(image);
    }
    resources += " >> ";
  }
  if (page.shows_text && !fonts_.empty()) {
    resources += "/Font <<";
    for (std::size_t k = 0; k < fonts_.size(); ++k) resources += " /F" + Number(static_cast<int64_t>(k)) + " " + Ref(fonts_[k]);
    resources += " >>";
  }
  const int content = NewObject();
  Stream(content, "", page.content);
  return Page(Points(page.width), Points(page.height), resources, content);
}

bool PdfWriter::Finish() {
  if (state_.edge.empty()) MakeRoom(0);  // a file of no pages still has its tree
  // In an update these nodes are written again under their old numbers, and the new section's
  // entries take precedence over the earlier ones.
  for (const PageTreeNode& node : state_.edge) PutNode(node);
  Begin(kCatalogObject);
  Put("<< /Type /Catalog /Pages " + Ref(state_.edge.back().number) + " >>\nendobj\n");

  // Subsections of consecutive numbers; a new file's begins with the head
  // of the free list, object 0.
  const int64_t xref = at_;
  std::sort(offsets_.begin(), offsets_.end());
  // The -1 is never written: object 0 gets a fixed entry below. Inserting it in front keeps the
  // list sorted.
  if (state_.last_xref < 0) offsets_.insert(offsets_.begin(), {0, -1});
  Put("xref\n");
  for (std::size_t i = 0; i < offsets_.size();) {
    // Finds where consecutive numbers stop: 0 1 2 5 6 gives the subsections "0 3" and "5 2".
    std::size_t j = i + 1;
    while (j < offsets_.size() && offsets_[j].first == offsets_[j - 1].first + 1) ++j;
    std::string section = Number(offsets_[i].first) + " " + Number(static_cast<int64_t>(j - i)) + "\n";
    for (; i < j; ++i)
      section += offsets_[i].first == 0 ? XrefEntry(0, 65535, 'f') : XrefEntry(offsets_[i].second, 0, 'n');
    Put(section);
  }
  // /Prev leads to the section before this one, through which readers find the objects this update
  // didn't write. ReadXref expects exactly this text.
  Put("trailer\n<< /Size " + Number(state_.size) + " /Root " + Ref(kCatalogObject) +
      (state_.last_xref >= 0 ? " /Prev " + Number(state_.last_xref) : "") + " >>\nstartxref\n" + Number(xref) +
      "\n%%EOF\n");
  // Set only now, as the old value was needed for /Prev. WritePages passes both on as the PdfMark.
  state_.last_xref = xref;
  state_.length = at_;
  return ok_ && out_.Flush();
}

}  // namespace morv
