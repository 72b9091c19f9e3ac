// A sheet's bytes as UTF-8 text: read as the byte order mark at its start
// says (UTF-8, or UTF-16 as Excel's "Unicode Text" saves it), else in the
// character set given with --encoding (any name iconv knows: cp1252,
// latin1 ...), else as UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace morv {

struct SheetText {
  // Without a byte order mark; bytes that are no text of the character set
  // as U+FFFD, one for each byte (each pair in UTF-16).
  std::string utf8;
  std::size_t bad_bytes = 0;
  // The first of them, from the start of the bytes after a mark; npos when
  // there is none.
  std::size_t bad_byte = std::string::npos;
  std::string charset;  // what the bytes were read as
  bool marked = false;  // as their byte order mark says
  bool unknown_charset = false;
};

// `encoding` empty: UTF-8.
SheetText DecodeSheet(std::string_view bytes, const std::string& encoding);

}  // namespace morv
