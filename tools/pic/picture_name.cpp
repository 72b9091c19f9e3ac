/*
 * Converts UTF-8 names to code page 437 records and back to readable text. PictureNameOf checks
 * each character and refuses a name that is too long, while NameFromFile and FirstNameCharacters
 * cut a long one. Cutting tests no characters, so a cut name can still be refused by
 * PictureNameOf.
 */
#include "tools/pic/picture_name.h"

#include <optional>
#include <vector>

#include "common/text/cp437.h"

namespace morv {

bool PictureNameOf(std::string_view utf8, PictureNameRecord& record, std::string& reason) {
  std::optional<std::vector<CodePoint>> cps = DecodeUtf8(utf8);
  if (!cps) {
    reason = "the name is not UTF-8 text";
    return false;
  }
  std::string text;
  for (const CodePoint& c : *cps) {
    const int code = UnicodeToCp437(c.cp);
    if (c.cp < 0x20 || c.cp == 0x7F) {
      reason = "the name holds control character " + UnicodeHex(c.cp);
    } else if (code < 0) {
      reason = "the name holds \"" + std::string(c.utf8) + "\" (" + UnicodeHex(c.cp) + "), which code page 437 lacks";
    } else if (code < 0x20) {
      reason = "the name holds \"" + std::string(c.utf8) + "\", code " + std::to_string(code) +
               " of code page 437, a control character";
    } else {
      text += static_cast<char>(code);
      // Only a character that was stored gets past the return below, which the three refusals
      // share.
      continue;
    }
    return false;
  }
  if (text.find_first_not_of(' ') == std::string::npos) {
    reason = "the name is empty";
    return false;
  }
  // One byte was stored per character, so this counts characters, not UTF-8 bytes; spaces at the
  // ends count too.
  if (text.size() > kPictureNameSize) {
    reason = "the name has " + std::to_string(text.size()) + " characters, more than the 16 of a picture name";
    return false;
  }
  record = NameRecord(text);
  return true;
}

std::string NameFromFile(std::string_view path) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0: the whole path is the name.
  std::string_view name = path.substr(path.rfind('/') + 1);
  // Only the last extension goes: "a.b.png" gives "a.b". A dot in front is kept, or ".png" would
  // give an empty name.
  if (std::size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return FirstNameCharacters(name);
}

std::string FirstNameCharacters(std::string_view utf8) {
  // Whole characters: a cut inside one would make the name no UTF-8.
  std::optional<std::vector<CodePoint>> cps = DecodeUtf8(utf8);
  if (cps && cps->size() > kPictureNameSize) {
    const CodePoint& last = (*cps)[kPictureNameSize - 1];
    utf8 = utf8.substr(0, static_cast<std::size_t>(last.utf8.data() + last.utf8.size() - utf8.data()));
  }
  return std::string(utf8);
}

std::string TrimmedName(const PictureNameRecord& record) {
  std::string text = RecordText(record);
  // For a name of spaces only, npos + 1 is 0 and everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ShownName(const PictureNameRecord& record) { return Cp437ToUtf8(TrimmedName(record)); }

}  // namespace morv
