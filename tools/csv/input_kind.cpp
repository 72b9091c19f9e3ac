/*
 * Tells what an input is from its bytes alone, and reads the table out of the kinds that hold one.
 * SniffInput tries signatures first, then markup, vCard and binary data; what none of them claims
 * is taken as CSV. Zip archives and compound files go on to their own sniffers, which look at the
 * names inside. A sniffer that recognises nothing returns an empty Sniffed, which its caller tells
 * by the kind kCsv. Refusals carry two texts, what the file is and what to do about it.
 * ReadTableOf then takes the kind found and picks the reader.
 */
#include "tools/csv/input_kind.h"

#include <algorithm>

#include "tools/csv/columns.h"
#include "tools/csv/office_sheet.h"
#include "tools/csv/zip_archive.h"

namespace morv {
namespace {

constexpr const char* kSaveAs = "open it in the office program and save it as .ods, .xlsx or CSV";
constexpr const char* kUnpack = "unpack it and give the spreadsheet inside";
constexpr const char* kNoTable =
    "a mail merge takes the addresses from a table: save them from the program that made it as .ods, .xlsx or CSV";
constexpr const char* kImage = "a label's addresses are text, from a table (.ods, .xlsx or CSV); morvpic makes "
                               "pictures of images";

Sniffed NotRead(std::string what, std::string advice) { return {InputKind::kNotRead, std::move(what), std::move(advice)}; }

// The first bytes of a zip member, enough to tell a type by.
std::string Start(const ZipArchive& zip, std::string_view name, std::size_t size = 200) {
  // The reason for a failed read is dropped: the caller gets whatever came before the failure,
  // perhaps nothing, and its comparisons then simply do not match.
  std::string start, why;
  zip.Read(name, [&](std::string_view piece, bool) {
    // Cuts the last piece to fit: with a size of 200, pieces of 150 and 100 bytes give 150 and
    // then 50. As start never grows past size, the subtraction cannot wrap. Returning false asks
    // for no more pieces.
    start += piece.substr(0, size - start.size());
    return start.size() < size;
  }, why);
  return start;
}

// An OpenDocument file with a password keeps its parts enciphered, as its
// manifest says.
bool Enciphered(const ZipArchive& zip) {
  // Only the first 65536 bytes of the manifest are searched.
  return Start(zip, "META-INF/manifest.xml", 65536).find("encryption-data") != std::string::npos;
}

// Goes by the declared mimetype first and by the names of the members after that, so an archive
// without a mimetype, or with one that is not OpenDocument, can still be recognised.
Sniffed SniffZip(std::string_view bytes) {
  const ZipArchive zip(bytes);
  if (!zip.error().empty())
    return NotRead("a zip archive that cannot be read (" + zip.error() + ")",
                   "if it is an .ods or .xlsx it is damaged: open it in the office program and save it again");
  if (zip.Has("mimetype")) {
    const std::string type = Start(zip, "mimetype");
    constexpr std::string_view kOpenDocument = "application/vnd.oasis.opendocument.";
    // Has to come before the plain spreadsheet test below, since the mimetype is the same with and
    // without a password.
    if ((type == "application/vnd.oasis.opendocument.spreadsheet" ||
         type == "application/vnd.oasis.opendocument.spreadsheet-template") && Enciphered(zip))
      return NotRead("an OpenDocument spreadsheet protected by a password",
                     "open it in the office program and save it without the password");
    if (type == "application/vnd.oasis.opendocument.spreadsheet" ||
        type == "application/vnd.oasis.opendocument.spreadsheet-template")
      return {InputKind::kOds, {}, {}};
    if (type.starts_with(kOpenDocument)) {
      // What follows the common prefix names the sort of document:
      // "application/vnd.oasis.opendocument.text" leaves "text". Templates and other sorts fall to
      // the last branch, which shows the whole type.
      const std::string_view kind = std::string_view(type).substr(kOpenDocument.size());
      return NotRead(kind == "text"           ? "an OpenDocument text (.odt), not a spreadsheet"
                     : kind == "presentation" ? "an OpenDocument presentation (.odp), not a spreadsheet"
                     : kind == "graphics"     ? "an OpenDocument drawing (.odg), not a spreadsheet"
                                              : "an OpenDocument file (" + Printable(type) + "), not a spreadsheet",
                     kNoTable);
    }
  }
  if (zip.Has("xl/workbook.xml")) return {InputKind::kXlsx, {}, {}};
  if (zip.Has("content.xml") && zip.Has("META-INF/manifest.xml")) return {InputKind::kOds, {}, {}};
  if (zip.Has("xl/workbook.bin"))
    return NotRead("an Excel binary workbook (.xlsb)", "save it from Excel as an Excel Workbook (.xlsx), or as CSV");
  if (zip.Has("word/document.xml")) return NotRead("a Word document (.docx), not a spreadsheet", kNoTable);
  if (zip.Has("ppt/presentation.xml")) return NotRead("a PowerPoint presentation (.pptx), not a spreadsheet", kNoTable);
  if (zip.Has("Index/Document.iwa"))
    return NotRead("an Apple Numbers file (.numbers)", "export it from Numbers (File, Export To) as Excel or CSV");
  // Asks for one name more than is shown: a fourth is never printed, it only decides whether "
  // ..." follows the three.
  const std::vector<std::string> names = zip.Names(4);
  std::string what = "a zip archive holding no spreadsheet";
  if (!names.empty()) {
    what += " (";
    for (std::size_t i = 0; i < std::min<std::size_t>(names.size(), 3); ++i)
      what += (i ? ", " : "") + Printable(names[i]);
    what += names.size() > 3 ? " ...)" : ")";
  }
  return NotRead(what, kUnpack);
}

// A name of the directory of a compound file, as it stands there: UTF-16.
bool HoldsName(std::string_view bytes, std::string_view ascii) {
  std::string wide;
  // Low byte first: "Book" is searched as B, 0, o, 0, o, 0, k, 0.
  for (char c : ascii) wide += {c, '\0'};
  return bytes.find(wide) != std::string_view::npos;
}

// The compound files of Office 97 to 2003, and of any Office file with a
// password.
Sniffed SniffCompound(std::string_view bytes) {
  // Tested first because the password hides what sort of Office file is inside.
  if (HoldsName(bytes, "EncryptedPackage"))
    return NotRead("an Office file protected by a password",
                   "open it in the office program and save it without the password, as .ods, .xlsx or CSV");
  // The search runs over the whole file, so a Word document with a workbook embedded may hold both
  // names; testing for Word first keeps it from being called a workbook.
  if (HoldsName(bytes, "WordDocument")) return NotRead("a Word 97-2003 document (.doc), not a spreadsheet", kNoTable);
  // The search minds letter case, so "Book" is not found within "Workbook" and needs its own test.
  if (HoldsName(bytes, "Workbook") || HoldsName(bytes, "Book"))
    return NotRead("an Excel 97-2003 workbook (.xls)", kSaveAs);
  return NotRead("a Microsoft Office 97-2003 file", kSaveAs);
}

// The word has to be given in lower case. What follows it is not looked at, so "<html" fits both
// "<html>" and "<html lang"; a text shorter than the word does not match.
bool StartsWithWord(std::string_view text, std::string_view word) {
  return LowerCase(text.substr(0, word.size())) == word;
}

// Text that is XML or HTML, from its first characters.
Sniffed SniffMarkup(std::string_view text) {
  const std::string_view head = text.substr(0, 4096);
  if (StartsWithWord(text, "<!doctype html") || StartsWithWord(text, "<html") ||
      (StartsWithWord(text, "<?xml") && head.find("<html") != std::string_view::npos))
    return NotRead("a web page (HTML; some programs save one under the name .xls)", kSaveAs);
  // Text that begins with neither an HTML tag nor an XML declaration is left to the later tests of
  // SniffInput, even if it starts with "<".
  if (!StartsWithWord(text, "<?xml")) return {};
  if (head.find("urn:oasis:names:tc:opendocument:xmlns:office:1.0") != std::string_view::npos) {
    if (head.find("application/vnd.oasis.opendocument.spreadsheet") != std::string_view::npos)
      return {InputKind::kFlatOds, {}, {}};
    return NotRead("an OpenDocument file in flat XML, not a spreadsheet", kNoTable);
  }
  if (head.find("urn:schemas-microsoft-com:office:spreadsheet") != std::string_view::npos)
    return NotRead("an Excel 2003 XML spreadsheet", kSaveAs);
  return NotRead("an XML file, not a table", kNoTable);
}

// Bytes that are no text: zero bytes, with many control codes no sheet holds.
Sniffed SniffBinary(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, 4096);
  // Zeros are counted apart by even and odd offset, since that is what tells the two byte orders
  // of UTF-16 from each other.
  std::size_t even_zeros = 0, odd_zeros = 0, controls = 0;
  for (std::size_t i = 0; i < head.size(); ++i) {
    const auto b = static_cast<unsigned char>(head[i]);
    if (b == 0) ++(i % 2 ? odd_zeros : even_zeros);
    else if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x0C && b != 0x1A) ++controls;
  }
  // UTF-16 of Latin text has a zero in every other byte.
  if (head.size() >= 4 && odd_zeros * 3 >= head.size() && even_zeros * 8 < head.size())
    return NotRead("UTF-16 text without its byte order mark", "give --encoding UTF-16LE");
  // "Name" with the high byte first is 0, N, 0, a, 0, m, 0, e: 4 even zeros in 8 bytes, and 12 >=
  // 8 holds, with no odd ones. Asking for a third and not a half leaves room for characters whose
  // high byte is not zero.
  if (head.size() >= 4 && even_zeros * 3 >= head.size() && odd_zeros * 8 < head.size())
    return NotRead("UTF-16 text without its byte order mark", "give --encoding UTF-16BE");
  // A stray control code in text is better said at its cell.
  if (even_zeros + odd_zeros > 0 && (even_zeros + odd_zeros + controls) * 10 > head.size())
    return NotRead("no text but binary data, of a kind morvcsv does not know", kSaveAs);
  // Also reached without any zero byte, however many control codes there are. With zeros, 10 such
  // bytes in 100 still pass as text and 11 do not.
  return {};
}

}  // namespace

// A given encoding turns off the binary test alone; signatures, markup and vCards are recognised
// regardless.
Sniffed SniffInput(std::string_view bytes, bool encoding_given) {
  const auto starts = [&](std::string_view magic) { return bytes.starts_with(magic); };
  using namespace std::string_view_literals;
  // The second signature is the end record, with which an archive without members begins.
  if (starts("PK\x03\x04") || starts("PK\x05\x06")) return SniffZip(bytes);
  if (starts("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return SniffCompound(bytes);
  // Entries with a zero byte need the sv suffix: a plain literal would end at the zero, and
  // "MM\0*" would match any text starting with MM. Some literals are split so that a hex escape
  // does not swallow the digit or letter after it, as \x7F would the E of ELF.
  static const struct {
    std::string_view magic;
    const char* what;
    const char* advice;
  } kKnown[] = {
      {"%PDF-", "a PDF document", kNoTable},
      {"\x89PNG\r\n\x1A\n", "a PNG image", kImage},
      {"\xFF\xD8\xFF", "a JPEG image", kImage},
      {"GIF87a", "a GIF image", kImage},
      {"GIF89a", "a GIF image", kImage},
      {"II*\0"sv, "a TIFF image", kImage},
      {"MM\0*"sv, "a TIFF image", kImage},
      {"{\\rtf", "an RTF document, not a spreadsheet", kNoTable},
      {"\x1F\x8B", "a gzip archive", kUnpack},
      {"7z\xBC\xAF\x27\x1C", "a 7-Zip archive", kUnpack},
      {"Rar!\x1A\x07", "a RAR archive", kUnpack},
      {"\xFD" "7zXZ\0"sv, "an xz archive", kUnpack},
      {"\x7F" "ELF", "a program", kSaveAs},
      {"SQLite format 3\0"sv, "an SQLite database (Thunderbird keeps its address books in one)",
       "export the address book as CSV or vCard (.vcf)"},
  };
  for (const auto& k : kKnown)
    if (starts(k.magic)) return NotRead(k.what, k.advice);
  // The size is checked before substr, which throws when its start lies past the end.
  if (starts("RIFF") && bytes.size() >= 12 && bytes.substr(8, 4) == "WEBP") return NotRead("a WebP image", kImage);
  // A list of morvek: whole records of 894 bytes, the format's version at byte 9.
  if (bytes.size() >= 2 * 894 && bytes.size() % 894 == 0 && bytes[9] == 8)
    return NotRead("a label list of morvek, not a table", "morvcsv export writes a list's labels as CSV");

  std::string_view text = bytes;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // In blank or empty input nothing is found and npos comes back; the minimum turns that into
  // removing the whole text.
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
  if (Sniffed markup = SniffMarkup(text); markup.kind != InputKind::kCsv) return markup;
  if (BeginsVcard(bytes)) return {InputKind::kVcard, {}, {}};
  // A UTF-16 byte order mark explains the zero bytes; without this exception such a file would be
  // refused as lacking its mark.
  const bool marked = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  // Whoever follows the advice to give --encoding UTF-16LE comes back with the same bytes, which
  // must not be refused again.
  if (!encoding_given && !marked)
    if (Sniffed binary = SniffBinary(bytes); binary.kind != InputKind::kCsv) return binary;
  return {};
}

std::string_view KindName(InputKind kind) {
  switch (kind) {
    case InputKind::kCsv: return "CSV text";
    case InputKind::kOds: return "an .ods spreadsheet";
    case InputKind::kFlatOds: return "a .fods spreadsheet";
    case InputKind::kXlsx: return "an .xlsx workbook";
    case InputKind::kVcard: return "a vCard file";
    // Leaves the switch for the return below it, which also serves a value outside the
    // enumeration.
    case InputKind::kNotRead: break;
  }
  return "a file morvcsv does not read";
}

// For the kinds that hold a table only: whatever is not a vCard file, flat XML or .ods is read as
// .xlsx, so the caller has to deal with kCsv and kNotRead beforehand. The encoding matters to
// vCards alone.
TableRead ReadTableOf(InputKind kind, std::string_view bytes, const ReadOptions& options, const std::string& encoding) {
  if (kind == InputKind::kVcard) return ReadVcards(bytes, options.address, encoding);
  if (kind == InputKind::kFlatOds) return ReadFlatOds(bytes, options.table);
  const ZipArchive zip(bytes);
  return kind == InputKind::kOds ? ReadOds(zip, options.table) : ReadXlsx(zip, options.table);
}

}  // namespace morv
