/*
 * Recovers from a finished file the PdfState that PdfWriter needs to continue it. ReadPdfState
 * finds the last cross-reference section from the file's tail, has ReadXref collect the offsets of
 * that update, and walks from the catalogue down the last kids with ReadNode. The text is matched
 * literally, spaces included, so a change to what PdfWriter puts out for nodes, pages, the
 * catalogue or the trailer has to be made here too. The caller's state is set only when all of it
 * matched.
 */
#include "common/render/pdf_state.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

namespace morv {
namespace {

// Our own objects are short; the last cross-reference section is three
// entries a page of the last update.
constexpr std::size_t kLongestObject = 4096;
// 64 MiB. The limit is checked before the section is read, so it also bounds the memory taken for
// it.
constexpr int64_t kLongestXref = 64 << 20;
constexpr std::size_t kDeepestTree = 32;

// Up to `size` bytes at `offset`.
std::string ReadAt(int fd, int64_t offset, std::size_t size) {
  // Returns fewer bytes at the end of the file or on an error. Callers don't ask which: a short
  // text fails to match what they look for.
  std::string bytes(size, '\0');
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = pread(fd, bytes.data() + got, size - got, offset + static_cast<int64_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// The text we write, read strictly: every space where we put it.
class Text {
 public:
  // Only a view is kept, so the string behind it must outlive this object.
  explicit Text(std::string_view text) : text_(text) {}

  // Moves on only when the literal matches, which lets callers try optional parts such as " /Prev
  // ".
  bool Skip(std::string_view literal) {
    if (!text_.substr(at_).starts_with(literal)) return false;
    at_ += literal.size();
    return true;
  }
  // Decimal digits; at most `digits` of them, at least one.
  bool Number(int64_t& n, std::size_t digits = 18) {
    // Eighteen digits always fit an int64_t. Digits beyond the limit are left in place, where the
    // next Skip fails on them.
    const std::size_t from = at_;
    n = 0;
    while (at_ < text_.size() && at_ - from < digits && text_[at_] >= '0' && text_[at_] <= '9')
      n = n * 10 + (text_[at_++] - '0');
    return at_ > from;
  }
  bool Ref(int& number) {
    int64_t n = 0;
    // Nine digits always fit an int. Unlike Skip, a failed Ref may have moved past the number.
    if (!Number(n, 9) || !Skip(" 0 R")) return false;
    number = static_cast<int>(n);
    return true;
  }
  bool AtEnd() const { return at_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

using Offsets = std::map<int, int64_t>;

// The last update's cross-reference section and trailer, from `xref` to the end.
bool ReadXref(std::string_view bytes, int64_t xref, Offsets& offsets, PdfState& state) {
  Text t(bytes);
  if (!t.Skip("xref\n")) return false;
  while (!t.Skip("trailer\n")) {
    int64_t first = 0, count = 0;
    if (!t.Number(first, 9) || !t.Skip(" ") || !t.Number(count, 9) || !t.Skip("\n")) return false;
    for (int64_t k = 0; k < count; ++k) {
      int64_t offset = 0, generation = 0;
      if (!t.Number(offset, 10) || !t.Skip(" ") || !t.Number(generation, 5) || !t.Skip(" ")) return false;
      if (t.Skip("n \n")) {
        // Objects are written ahead of the section that lists them, so an entry pointing at or
        // past it is refused.
        if (offset >= xref) return false;
        offsets[static_cast<int>(first + k)] = offset;
      } else if (!t.Skip("f \n")) {
        return false;
      }
    }
  }
  int64_t size = 0, prev = 0, end = 0;
  if (!t.Skip("<< /Size ") || !t.Number(size, 9) || !t.Skip(" /Root 1 0 R")) return false;
  state.size = static_cast<int>(size);
  state.last_xref = xref;
  // AtEnd makes this strict: any bytes added after the final %%EOF line mean the file is not read
  // as ours. Every number in use must be below /Size, so a size of 8 allows objects 1 to 7.
  return (!t.Skip(" /Prev ") || (t.Number(prev) && prev < xref)) && t.Skip(" >>\nstartxref\n") && t.Number(end) &&
         end == xref && t.Skip("\n%%EOF\n") && t.AtEnd() &&
         std::all_of(offsets.begin(), offsets.end(), [&](auto& o) { return o.first > 0 && o.first < size; });
}

// Object `number` of the last update, from its "obj" to its end.
std::string ObjectOf(int fd, const Offsets& offsets, int number) {
  auto at = offsets.find(number);
  // The bytes may run on into whatever follows the object; the callers match as far as "endobj"
  // and ignore the rest.
  return at == offsets.end() ? "" : ReadAt(fd, at->second, kLongestObject);
}

bool ReadNode(std::string_view object, int number, PageTreeNode& node) {
  Text t(object);
  if (!t.Skip(std::to_string(number) + " 0 obj\n<< /Type /Pages /Kids [")) return false;
  node = PageTreeNode{number, 0, {}, 0};
  // At least one kid is required, and ReadPdfState relies on it when it calls kids.back(). Each
  // kid holds a page or more, so the count can't be smaller than the number of kids.
  do {
    int kid = 0;
    if (!t.Ref(kid)) return false;
    node.kids.push_back(kid);
  } while (t.Skip(" "));
  return t.Skip("] /Count ") && t.Number(node.count) && (!t.Skip(" /Parent ") || t.Ref(node.parent)) &&
         t.Skip(" >>\nendobj\n") && node.count >= static_cast<int64_t>(node.kids.size());
}

}  // namespace

bool ReadPdfState(int fd, PdfState& state) {
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ReadAt(fd, 0, kPdfHeader.size()) != kPdfHeader) return false;
  PdfState read;
  read.length = st.st_size;
  const std::string tail = ReadAt(fd, std::max<int64_t>(0, read.length - 48), 48);
  const std::size_t mark = tail.rfind("startxref\n");
  int64_t xref = 0;
  // Without a mark the text is empty and Number fails.
  Text t(std::string_view(tail).substr(mark == std::string::npos ? tail.size() : mark + 10));
  if (!t.Number(xref) || xref < static_cast<int64_t>(kPdfHeader.size()) || xref >= read.length ||
      read.length - xref > kLongestXref)
    return false;
  Offsets offsets;
  const std::string xref_section = ReadAt(fd, xref, static_cast<std::size_t>(read.length - xref));
  if (!ReadXref(xref_section, xref, offsets, read)) return false;

  // The catalogue and the tree's right edge are in every update.
  const std::string catalog_object = ObjectOf(fd, offsets, kCatalogObject);
  Text catalog(catalog_object);
  int root = 0;
  if (!catalog.Skip("1 0 obj\n<< /Type /Catalog /Pages ") || !catalog.Ref(root) ||
      !catalog.Skip(" >>\nendobj\n"))
    return false;
  PageTreeNode node;
  if (!ReadNode(ObjectOf(fd, offsets, root), root, node) || node.parent != 0) return false;
  std::vector<PageTreeNode> down{node};
  // Down the last kids while they are nodes of this update; pages end it.
  while (down.size() < kDeepestTree) {
    const int last = down.back().kids.back();
    const std::string object = ObjectOf(fd, offsets, last);
    // A page, or a kid that this update didn't write, ends the walk. The space after "/Page" keeps
    // a "/Pages" node from matching.
    if (object.empty() || object.starts_with(std::to_string(last) + " 0 obj\n<< /Type /Page ")) break;
    if (!ReadNode(object, last, node) || node.parent != down.back().number) return false;
    down.push_back(node);
  }
  // Also stops a tree whose nodes lead round in a circle.
  if (down.size() == kDeepestTree) return false;
  // The walk went from the root downwards; PdfWriter wants the lowest node first and the root
  // last.
  read.edge.assign(down.rbegin(), down.rend());
  state = std::move(read);
  return true;
}

}  // namespace morv
