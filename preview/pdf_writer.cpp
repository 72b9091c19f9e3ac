#include "preview/pdf_writer.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace morv {
namespace {

std::string Number(int64_t n) { return std::to_string(n); }
std::string Ref(int number) { return Number(number) + " 0 R"; }

// `dots` at `per_inch` as points, at most six digits.
std::string Points(int dots, int per_inch) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", dots * 72.0 / per_inch);
  return text;
}

// Cross-reference entries are 20 bytes each.
std::string XrefEntry(int64_t offset, int generation, char kind) {
  char entry[24];
  std::snprintf(entry, sizeof entry, "%010lld %05d %c \n", static_cast<long long>(offset), generation, kind);
  return entry;
}

// Bit j set where byte j of `d` is zero.
unsigned ZeroBytes(uint64_t d) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  const uint64_t high = ~(((d & kLow7) + kLow7) | d | kLow7);  // bit 7 of each zero byte
  // Bits 0, 8 ... 56 gathered into bits 49 ... 56, no two products alike.
  return static_cast<unsigned>((((high >> 7) * 0x0002040810204081u) >> 49) & 0xFF);
}

// Bit i set where byte i of `bytes` equals the byte after it.
std::vector<uint64_t> SameAsNext(std::span<const uint8_t> bytes) {
  const std::size_t n = bytes.size();
  std::vector<uint64_t> same((n + 63) / 64 + 1, 0);
  std::size_t i = 0;
  for (; i + 65 <= n; i += 64) {
    uint64_t word = 0;
    for (std::size_t j = 0; j < 64; j += 8) {
      uint64_t here, next;
      std::memcpy(&here, bytes.data() + i + j, sizeof here);
      std::memcpy(&next, bytes.data() + i + j + 1, sizeof next);
      word |= uint64_t{ZeroBytes(here ^ next)} << j;
    }
    same[i / 64] = word;
  }
  for (; i + 1 < n; ++i)
    if (bytes[i] == bytes[i + 1]) same[i / 64] |= uint64_t{1} << (i % 64);
  return same;
}

// How many bits from `at` on, up to `most`, equal `bit`.
std::size_t RunOf(const std::vector<uint64_t>& bits, std::size_t at, bool bit, std::size_t most) {
  std::size_t count = 0;
  while (count < most) {
    const std::size_t i = at + count;
    uint64_t word = bits[i / 64] >> (i % 64);
    if (!bit) word = ~word;
    const std::size_t in_word = 64 - i % 64;
    const auto ones = static_cast<std::size_t>(std::countr_one(word));
    count += std::min(ones, in_word);
    if (ones < in_word) break;
  }
  return std::min(count, most);
}

}  // namespace

void RunLengthEncode(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) {
  static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
  constexpr std::size_t kLongest = 128;
  // Where each byte equals the next, found eight bytes at a time: the runs
  // and the stretches between them are then counted a word at a time.
  const std::vector<uint64_t> same = SameAsNext(bytes);
  const std::size_t n = bytes.size();
  // At most two bytes for each: a lone byte between two runs takes its
  // count byte besides itself.
  out.resize(2 * n + 1);
  uint8_t* o = out.data();
  for (std::size_t i = 0; i < n;) {
    const std::size_t most = std::min(kLongest, n - i);
    const std::size_t run = 1 + RunOf(same, i, true, most - 1);
    if (run >= 2) {
      *o++ = static_cast<uint8_t>(257 - run);
      *o++ = bytes[i];
      i += run;
      continue;
    }
    // Other bytes up to where two equal ones begin a run.
    const std::size_t other = 1 + RunOf(same, i + 1, false, most - 1);
    *o++ = static_cast<uint8_t>(other - 1);
    std::memcpy(o, bytes.data() + i, other);
    o += other;
    i += other;
  }
  *o++ = 128;
  out.resize(static_cast<std::size_t>(o - out.data()));
}

// state_ is declared before out_ and at_, so it is already filled when they read its length; the
// parameter has been moved from by then.
PdfWriter::PdfWriter(int fd, PdfState state) : state_(std::move(state)), out_(fd, state_.length), at_(state_.length) {
  if (state_.length == 0) Put(kPdfHeader);
}

// After a failure nothing more is appended and ok_ stays false, so callers may ignore the results
// in between and check the last one.
bool PdfWriter::Put(std::string_view text) {
  ok_ = ok_ && out_.Append(text.data(), text.size());
  at_ += static_cast<int64_t>(text.size());
  return ok_;
}

bool PdfWriter::Begin(int number) {
  offsets_.emplace_back(number, at_);
  return Put(Number(number) + " 0 obj\n");
}

bool PdfWriter::Stream(int number, const std::string& dictionary, const std::vector<uint8_t>& data) {
  Begin(number);
  Put("<<" + (dictionary.empty() ? "" : " " + dictionary) + " /Length " + Number(static_cast<int64_t>(data.size())) + " >>\nstream\n");
  Put(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  return Put("\nendstream\nendobj\n");
}

bool PdfWriter::PutNode(const PageTreeNode& node) {
  std::string kids;
  for (int kid : node.kids) kids += (kids.empty() ? "" : " ") + Ref(kid);
  Begin(node.number);
  return Put("<< /Type /Pages /Kids [" + kids + "] /Count " + Number(node.count) +
             (node.parent ? " /Parent " + Ref(node.parent) : "") + " >>\nendobj\n");
}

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
  // The level above comes first, because a full node is written with its /Parent. At the 33rd page
  // of a new file the only node is full: the call makes a root that holds it with a count of 32,
  // the old node is written, and an empty sibling joins the root as its second kid.
  if (!MakeRoom(level + 1) || !PutNode(edge[level])) return false;
  PageTreeNode sibling{NewObject(), edge[level + 1].number, {}, 0};
  edge[level + 1].kids.push_back(sibling.number);
  edge[level] = sibling;
  return ok_;
}

bool PdfWriter::AddPage(const LabelPage& page) {
  if (!MakeRoom(0)) return false;
  // The dots, a set bit painted black.
  RunLengthEncode(page.bits, encoded_);
  const int image = NewObject(), content = NewObject(), number = NewObject();
  const std::string width = Points(page.width, kDotsAcross), height = Points(page.height, kDotsDown);
  Stream(image,
         "/Type /XObject /Subtype /Image /Width " + Number(page.width) + " /Height " + Number(page.height) +
             " /ImageMask true /BitsPerComponent 1 /Decode [1 0] /Filter /RunLengthDecode",
         encoded_);
  const std::string draw = "q " + width + " 0 0 " + height + " 0 0 cm /D Do Q\n";
  Stream(content, "", std::vector<uint8_t>(draw.begin(), draw.end()));
  Begin(number);
  Put("<< /Type /Page /Parent " + Ref(state_.edge[0].number) + " /MediaBox [0 0 " + width + " " + height +
      "] /Resources << /XObject << /D " + Ref(image) + " >> >> /Contents " + Ref(content) + " >>\nendobj\n");
  state_.edge[0].kids.push_back(number);
  for (PageTreeNode& node : state_.edge) ++node.count;
  return ok_;
}

bool PdfWriter::Finish() {
  if (state_.edge.empty()) MakeRoom(0);  // a file of no pages still has its tree
  // A node that an earlier update wrote is written again under its old number, as is the
  // catalogue; readers take the newer entry.
  for (const PageTreeNode& node : state_.edge) PutNode(node);
  Begin(kCatalogObject);
  Put("<< /Type /Catalog /Pages " + Ref(state_.edge.back().number) + " >>\nendobj\n");

  // Subsections of consecutive numbers; a new file's begins with the head
  // of the free list, object 0.
  const int64_t xref = at_;
  // Objects are not written in the order of their numbers, the catalogue (1) coming last, and the
  // grouping below needs them sorted.
  std::sort(offsets_.begin(), offsets_.end());
  if (state_.last_xref < 0) offsets_.insert(offsets_.begin(), {0, -1});
  Put("xref\n");
  // Appending one page to a file of one page writes objects 1, 2, 6, 7 and 8, which gives the
  // subsections "1 2" and "6 3".
  for (std::size_t i = 0; i < offsets_.size();) {
    std::size_t j = i + 1;
    while (j < offsets_.size() && offsets_[j].first == offsets_[j - 1].first + 1) ++j;
    std::string section = Number(offsets_[i].first) + " " + Number(static_cast<int64_t>(j - i)) + "\n";
    for (; i < j; ++i)
      section += offsets_[i].first == 0 ? XrefEntry(0, 65535, 'f') : XrefEntry(offsets_[i].second, 0, 'n');
    Put(section);
  }
  Put("trailer\n<< /Size " + Number(state_.size) + " /Root " + Ref(kCatalogObject) +
      (state_.last_xref >= 0 ? " /Prev " + Number(state_.last_xref) : "") + " >>\nstartxref\n" + Number(xref) +
      "\n%%EOF\n");
  return ok_ && out_.Flush();
}

}  // namespace morv
