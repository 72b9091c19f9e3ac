/*
 * Keeps the text font's file, metrics, glyphs and ready-made subset in one text file, and reads
 * them back only if every part is as written. WriteTextFontCache puts a header line with a
 * checksum before the body that Body lays out; ReadTextFontCache walks the same layout with
 * Reader, so a change in one must be made in the other, in the same order. Identity ties the cache
 * to the font file: it is stored on writing and worked out afresh on reading. A failed read
 * returns false and leaves the caller's font untouched.
 */
#include "common/render/text_font_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/dos_files.h"
#include "common/file_ops.h"
#include "common/output_file.h"
#include "common/whole_file.h"

namespace morv {
namespace {

// The first line: what the file is, then a check of the rest.
constexpr std::string_view kHeader = "morvek text font 1 ";

// FNV-1a: a flipped byte anywhere in a font program would embed a broken font.
uint64_t Check(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325u;
  for (char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 0x100000001b3u;
  return h;
}

// What identifies the font file as it was.
std::string Identity(const std::string& file) {
  struct stat st;
  // Empty means there is no regular file to identify; the writer then keeps nothing and the reader
  // refuses.
  if (Ops().stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  char text[160];
  // The nanoseconds tell apart two writes within one second. Five numbers of at most 20 characters
  // and four spaces make 104, well within the buffer.
  std::snprintf(text, sizeof text, "%ju %ju %jd %jd %ld", static_cast<uintmax_t>(st.st_dev),
                static_cast<uintmax_t>(st.st_ino), static_cast<intmax_t>(st.st_size),
                static_cast<intmax_t>(st.st_mtim.tv_sec), static_cast<long>(st.st_mtim.tv_nsec));
  return text;
}

// Four bits a digit, the lowest code in the lowest bit: character 65 alone sets digit 16 (counted
// from 0) to 2. Reader::Bits undoes just this order.
std::string Hex(const std::bitset<256>& bits) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (std::size_t n = 0; n < 256; n += 4)
    text += kHex[bits[n] | bits[n + 1] << 1 | bits[n + 2] << 2 | bits[n + 3] << 3];
  return text;
}

// Exactly, as from_chars reads it back.
std::string Double(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::hex).ptr);
}

// The cache's text, read strictly as it is written.
class Reader {
 public:
  // Only a view: the text, and whatever Bytes and Line hand out of it, lasts no longer than the
  // caller's string.
  explicit Reader(std::string_view text) : text_(text) {}

  bool Skip(std::string_view literal) {
    if (!text_.starts_with(literal)) return false;
    text_.remove_prefix(literal.size());
    return true;
  }
  template <typename T>
  bool Number(T& n, int base = 10) {
    auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), n, base);
    // A number that does not parse or does not fit its type is refused, and the reading place
    // stays where it was.
    if (ec != std::errc() || end == text_.data()) return false;
    text_.remove_prefix(static_cast<std::size_t>(end - text_.data()));
    return true;
  }
  bool Double(double& d) {
    auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), d, std::chars_format::hex);
    if (ec != std::errc() || end == text_.data()) return false;
    text_.remove_prefix(static_cast<std::size_t>(end - text_.data()));
    return true;
  }
  bool Bytes(std::size_t size, std::string_view& bytes) {
    // Tested here because substr would quietly give a shorter piece, and a cut-off file would pass
    // for a whole one.
    if (size > text_.size()) return false;
    bytes = text_.substr(0, size);
    text_.remove_prefix(size);
    return true;
  }
  bool Line(std::string_view& line) {
    const std::size_t end = text_.find('\n');
    // The line is handed out without its newline, which is consumed too.
    return end != std::string_view::npos && Bytes(end, line) && Skip("\n");
  }
  bool Bits(std::bitset<256>& bits) {
    std::string_view hex;
    if (!Bytes(64, hex)) return false;
    for (std::size_t i = 0; i < 64; ++i) {
      unsigned nibble = 0;
      // Each digit is parsed alone, so that a character that is not hexadecimal fails at its own
      // place.
      if (std::from_chars(hex.data() + i, hex.data() + i + 1, nibble, 16).ec != std::errc()) return false;
      for (std::size_t b = 0; b < 4; ++b) bits[4 * i + b] = (nibble >> b) & 1;
    }
    return true;
  }
  bool AtEnd() const { return text_.empty(); }

 private:
  std::string_view text_;
};

// The body after the header line.
std::string Body(const RememberedFont& r, const std::string& identity) {
  const TextFont& f = r.font;
  // The path and the subset go in with their lengths before them, so they may hold spaces,
  // newlines or any other byte without confusing the reader.
  std::string body = "file " + std::to_string(f.file.size()) + " " + f.file + "\nindex " + std::to_string(f.index) +
                     "\nidentity " + identity + "\nmetrics " + Double(f.advance) + " " + Double(f.ascent) + " " +
                     Double(f.descent) + "\nglyphs";
  for (unsigned long glyph : f.glyphs) body += " " + std::to_string(glyph);
  body += "\ninked " + Hex(f.inked) + "\ncharacters " + Hex(r.characters) + "\nsubset " +
          std::to_string(r.subset.size()) + "\n" + r.subset;
  return body;
}

}  // namespace

std::string TextFontCachePath() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  // A relative path is passed over as if unset, so the cache never depends on the current folder.
  if (cache && *cache == '/') return std::string(cache) + "/morvek/text-font";
  if (home && *home == '/') return std::string(home) + "/.cache/morvek/text-font";
  return "";
}

bool ReadTextFontCache(const std::string& path, RememberedFont& remembered) {
  std::string bytes, why;
  if (!ReadWholeFile(path, bytes, why)) return false;
  Reader in(bytes);
  uint64_t check = 0;
  std::size_t file_size = 0, subset_size = 0;
  std::string_view file, identity, subset;
  RememberedFont r;
  TextFont& f = r.font;
  // The order matters: the newline is known to be there before the rest after it is checked, and
  // the checksum is compared before any of the body is parsed. The || chain stops at the first
  // step that fails.
  if (!in.Skip(kHeader) || !in.Number(check, 16) || !in.Skip("\n") ||
      check != Check(std::string_view(bytes).substr(bytes.find('\n') + 1)) || !in.Skip("file ") ||
      !in.Number(file_size) || !in.Skip(" ") || !in.Bytes(file_size, file) || !in.Skip("\nindex ") ||
      !in.Number(f.index) || !in.Skip("\nidentity ") || !in.Line(identity) || !in.Skip("metrics ") ||
      !in.Double(f.advance) || !in.Skip(" ") || !in.Double(f.ascent) || !in.Skip(" ") || !in.Double(f.descent) ||
      !in.Skip("\nglyphs"))
    return false;
  for (unsigned long& glyph : f.glyphs)
    if (!in.Skip(" ") || !in.Number(glyph)) return false;
  if (!in.Skip("\ninked ") || !in.Bits(f.inked) || !in.Skip("\ncharacters ") || !in.Bits(r.characters) ||
      !in.Skip("\nsubset ") || !in.Number(subset_size) || !in.Skip("\n") || !in.Bytes(subset_size, subset) ||
      !in.AtEnd())
    return false;
  // Copied out, as the views point into `bytes`, which ends with this function.
  f.file = file;
  r.subset = subset;
  // A font as LoadTextFont takes one, from the file it was found in.
  if (!f.file.starts_with('/') || f.index < 0 || f.glyphs['0'] == 0 || !(f.advance > 0) || !(f.ascent + f.descent > 0) || Identity(f.file) != identity ||
      identity.empty())
    return false;
  // Handed over only now, after the last test.
  remembered = std::move(r);
  return true;
}

bool WriteTextFontCache(const std::string& path, const RememberedFont& remembered) {
  const std::string identity = Identity(remembered.font.file);
  const std::size_t slash = path.rfind('/');
  if (identity.empty() || slash == std::string::npos || slash == 0) return false;
  // The cache folder, and the user's above it, are the user's alone.
  const std::string folder = path.substr(0, slash);
  const std::size_t parent = folder.rfind('/');
  // The result is not looked at: if this folder is still missing, the next mkdir fails with ENOENT
  // and the write is given up. No folder further up is made.
  if (parent != std::string::npos && parent > 0) mkdir(folder.substr(0, parent).c_str(), 0700);
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  const std::string body = Body(remembered, identity);
  char check[32];
  std::snprintf(check, sizeof check, "%jx\n", static_cast<uintmax_t>(Check(body)));
  // The header has no newline of its own, so the first one in the file ends the checksum, and the
  // reader checks exactly the bytes of `body`.
  const std::string bytes = std::string(kHeader) + check + body;
  OutputFile out;
  std::string reason;
  if (!out.Begin(path, reason)) return false;
  // Another run finds it whole or not at all; a cache needs no sync of its folder.
  return WriteAt(out.fd(), bytes.data(), bytes.size(), 0) && out.Commit(reason, false);
}

}  // namespace morv
