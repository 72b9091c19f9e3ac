#include "tools/csv/sheet_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "common/run_error.h"

namespace morv {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Converts through iconv to the end, each unit it cannot take (a byte, two
// in UTF-16) as U+FFFD.
void Convert(std::string_view bytes, SheetText& text) {
  iconv_t cd = iconv_open("UTF-8", text.charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    if (errno != EINVAL) RunError(errno, "convert", text.charset);
    text.unknown_charset = true;
    return;
  }
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  std::string& out = text.utf8;
  out.resize(bytes.size() + 16);
  std::size_t done = 0;
  while (in_left > 0) {
    char* at = out.data() + done;
    std::size_t out_left = out.size() - done;
    const std::size_t rc = iconv(cd, &in, &in_left, &at, &out_left);
    done = static_cast<std::size_t>(at - out.data());
    if (rc != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG || out.size() - done < kReplacement.size()) {
      out.resize(out.size() * 2);
      continue;
    }
    // EILSEQ, or EINVAL: a character cut off by the end of the file.
    if (text.bad_bytes == 0) text.bad_byte = static_cast<std::size_t>(in - bytes.data());
    const std::size_t unit = std::min(in_left, text.charset == "UTF-16" ? std::size_t{2} : std::size_t{1});
    in += unit;
    in_left -= unit;
    out.replace(done, kReplacement.size(), kReplacement);
    done += kReplacement.size();
    ++text.bad_bytes;
  }
  iconv_close(cd);
  out.resize(done);
}

}  // namespace

SheetText DecodeSheet(std::string_view bytes, const std::string& encoding) {
  SheetText text;
  text.charset = encoding.empty() ? "UTF-8" : encoding;
  // A mark says what the file is, whatever --encoding says.
  if (bytes.starts_with(kUtf8Mark)) {
    text.charset = "UTF-8";
    text.marked = true;
    bytes.remove_prefix(kUtf8Mark.size());
  } else if (bytes.starts_with(kUtf16LittleMark) || bytes.starts_with(kUtf16BigMark)) {
    text.charset = "UTF-16";  // iconv reads the mark and drops it
    text.marked = true;
  }
  Convert(bytes, text);
  return text;
}

}  // namespace morv
