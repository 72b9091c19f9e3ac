/*
 * Feeds an archive member to an XML stream piece by piece and words the messages the spreadsheet
 * readers share, with the names they quote passed through Printable first.
 */
#include "tools/csv/office_sheet.h"

#include "common/text/cp437.h"
#include "tools/csv/columns.h"

namespace morv {

bool ReadXmlMember(const ZipArchive& zip, std::string_view name, XmlStream& stream, std::string& why) {
  bool fed = true;
  // The lambda hands Feed's result back, so a false from the stream ends the inflating early.
  if (!zip.Read(name, [&](std::string_view piece, bool last) { return fed = stream.Feed(piece, last); }, why)) {
    why = "damaged: " + Printable(why);
    return false;
  }
  // A false with an empty error is a handler's own Stop(""), which counts as success here; callers
  // look at their table for a failure.
  if (!fed && !stream.Error().empty()) {
    why = "damaged: " + Printable(name) + " is not XML (" + stream.Error() + ")";
    return false;
  }
  return true;
}

bool SameTableName(std::string_view name, std::string_view asked) { return LowerCase(name) == LowerCase(asked); }

std::string NoSuchTable(const std::string& asked, const std::vector<std::string>& names) {
  std::string text = asked.empty() ? "no table that is not hidden" : "no table \"" + Printable(asked) + "\"";
  if (names.empty()) return text;
  text += " (--table NAME chooses one: ";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", \"" : "\"") + Printable(names[i]) + "\"";
  return text + ")";
}

std::string Printable(std::string_view text) {
  std::string shown;
  const std::optional<std::vector<CodePoint>> cps = DecodeUtf8(text);
  // Text that does not decode becomes one "?" as a whole, not one for each bad byte.
  if (!cps) return "?";
  for (const CodePoint& c : *cps) shown += c.cp < 0x20 || (c.cp >= 0x7F && c.cp < 0xA0) ? "?" : std::string(c.utf8);
  return shown;
}

}  // namespace morv
