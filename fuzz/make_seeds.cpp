// Writes the seed corpus of every harness into DIR/<harness>/: a few inputs
// of each reader's format, made from the formats' own code (records, the
// converters' old layouts, morvek's print streams), so the fuzzers start
// from inputs that reach deep.
//   make_seeds DIR
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/graphics/png_file.h"
#include "common/list/list_file.h"
#include "common/list/picture_library.h"
#include "common/platform/headless.h"
#include "common/printer/channel.h"
#include "common/printer/picture_print.h"
#include "common/printer/printer_port.h"
#include "common/render/pdf_pages.h"
#include "editor/list_ops.h"
#include "editor/print_runs.h"
#include "fuzz/input_layout.h"
#include "fuzz/office_model.h"
#include "tests/convert/convert_fixture.h"

namespace morv {
namespace {

namespace fs = std::filesystem;

// Root of the corpus. main sets it before it calls a seed maker, since Seed builds its paths from
// it. PdfSeeds and ImageSeeds also keep their working file directly in it, beside the harness
// directories.
fs::path g_dir;

// `bytes` has to be built with care by the callers: a plain literal would end at its first zero
// byte. A leading byte 0 is therefore made as std::string(1, 0), one zero character, and joined to
// the rest. A second seed of the same name under one harness overwrites the first.
void Seed(const std::string& harness, const std::string& name, const std::string& bytes) {
  fs::create_directories(g_dir / harness);
  // Binary, so that line ends and 0x1A reach the file as they are. The stream is a temporary,
  // closed when the statement ends.
  std::ofstream(g_dir / harness / name, std::ios::binary) << bytes;
}

// The list reader and the session read the same MORVEK.LST.
void ListSeed(const std::string& name, const std::string& bytes) {
  // The list goes in without a choosing byte in front, because list_fuzz takes its whole input as
  // MORVEK.LST.
  Seed("list_fuzz", name, bytes);
  Seed("session_fuzz", name, bytes);
}

// The size is given because a record holds zero bytes, at which a string made from the pointer
// alone would stop.
std::string Of(const LabelRecord& r) { return std::string(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize); }

// A label as morvek saves it; `picture` gives it a picture and graphic mode.
LabelRecord Label(const std::string& name, int variant, bool picture) {
  LabelRecord r = BlankRecord();
  // The name is filled with spaces to its full width. It must not be longer than kNameMax, as the
  // subtraction is unsigned and would wrap round to a huge count; the same holds for each line
  // below and kLineMax.
  r.SetName(name + std::string(kNameMax - name.size(), ' '));
  for (int i = 1; i <= kLineCount; ++i) {
    std::string line = name + " line " + std::to_string(i);
    r.SetLine(i, line + std::string(kLineMax - line.size(), ' '));
    r.SetMode(i, static_cast<uint8_t>(1 + (i + variant) % 4));
    r.SetJustification(i, static_cast<uint8_t>(1 + (i + variant) % 3));
  }
  if (picture) {
    // Bytes 0 to 3 stay as BlankRecord left them. The others get a pattern cut to a byte, which
    // differs from label to label: with variant 1, byte 4 is 149 and byte 7 is 260 - 256 = 4.
    for (int b = 4; b < kPictureSize; ++b) r.Picture()[b] = static_cast<uint8_t>(b * 37 + variant);
    r.SetGraphicFlag(1);
  } else {
    // 2 is written out, not left 0: list_fuzz switches the layout on flags 1 and 2, and any other
    // value keeps the layout of the label before.
    r.SetGraphicFlag(2);
  }
  return r;
}

// Header with these settings bytes 1 to 10, the labels, then `free` free slots.
std::string ListBytes(const std::vector<uint8_t>& settings, const std::vector<LabelRecord>& labels, int free) {
  LabelRecord header = BlankRecord();
  // settings[k] lands in header byte k + 1. The copy checks no length, so the list must fit the
  // record behind byte 0.
  std::copy(settings.begin(), settings.end(), header.bytes.begin() + 1);
  // Written after the copy, so the version is right whatever `settings` holds at that place.
  header.bytes[kFormatVersionOffset] = kFormatVersion;
  std::string bytes = Of(header);
  for (const LabelRecord& r : labels) bytes += Of(r);
  for (int k = 0; k < free; ++k) bytes += Of(BlankRecord());
  return bytes;
}

// Entry 0 is header byte 1. As list_fuzz reads them: next label 5, screen mode 1, overlay screen
// 1, sound off, erase on exit off, and in the last entry, byte 10, no setup run. The 8 falls on
// byte 9, the version.
const std::vector<uint8_t> kSettings{5, 1, 1, 0, 0, 1, 1, 1, 8, 0};

// The index is the variant, and every second label gets a picture: of ALPHA, BRAVO and CHARLIE
// only BRAVO has one. A list of two or more names so covers both layouts.
std::vector<LabelRecord> Labels(const std::vector<std::string>& names) {
  std::vector<LabelRecord> labels;
  for (std::size_t k = 0; k < names.size(); ++k) labels.push_back(Label(names[k], static_cast<int>(k), k % 2 == 1));
  return labels;
}

void ListSeeds() {
  const std::vector<LabelRecord> labels = Labels({"ALPHA", "BRAVO", "CHARLIE"});
  ListSeed("three-labels", ListBytes(kSettings, labels, 2));
  // The other values of the settings: screen mode and overlay 2, sound and erase on, and byte 10
  // set to 1 for the setup run.
  ListSeed("setup-screen-shade-mono", ListBytes({0, 2, 2, 1, 1, 1, 1, 1, 8, 1}, labels, 1));
  // As morvtidy blanks records, and as morvstep converts them.
  LabelRecord blanked = labels[0];
  // Zeros are outside the ranges Label uses. By the rules of list_model.h mode 0 is laid out as
  // Normal, and justification 0 leaves the text unaligned.
  for (int i = 1; i <= kLineCount; ++i) {
    blanked.SetMode(i, 0);
    blanked.SetJustification(i, 0);
  }
  blanked.SetGraphicFlag(0);
  ListSeed("modes-zero", ListBytes(kSettings, {blanked, labels[1]}, 1));
  // Three whole labels and 400 of the 894 bytes of a fourth. The model counts whole records only,
  // so this list has three labels and no free slot.
  ListSeed("cut-off-record", ListBytes(kSettings, labels, 0) + Of(labels[2]).substr(0, 400));
  // Bytes 0 to 10 of the header: just enough for the last setting at byte 10, and not one whole
  // record.
  ListSeed("settings-only", ListBytes(kSettings, {}, 0).substr(0, 11));
}

void TidySeeds() {
  // The names are out of order so that sorting has something to move. The settings are spaces
  // here, but for the version at byte 9.
  const std::string list = ListBytes({' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 8, ' '},
                                Labels({"DELTA", "ALPHA", "CHARLIE", "BRAVO"}), 2);
  Seed("tidy_fuzz", "only-sort", std::string(1, kOnlySort) + list);
  Seed("tidy_fuzz", "delete", std::string(1, kDelete) + list);
  Seed("tidy_fuzz", "delete-and-sort", std::string(1, kDeleteAndSort) + list);
  Seed("tidy_fuzz", "no-labels", std::string(1, kDelete) + ListBytes(kSettings, {}, 3));
}

void StepSeeds() {
  Seed("step_fuzz", "full-list", std::string(1, kFullList) + V7List(5));
  // 2 here; any value but kAsIs and kFullList chooses the conversion record by record.
  Seed("step_fuzz", "records", std::string(1, kFullList + 1) + V7List(4));
  Seed("step_fuzz", "too-short", std::string(1, kAsIs) + V7List(4));
  Seed("step_fuzz", "version-8", std::string(1, kAsIs) + ListBytes(kSettings, {}, 1));
}

void LiftSeeds() {
  std::string list;
  // The names try a plain one, one with leading spaces to be dropped, and a blank one. The digits
  // 1, 2, 3 and 4 stand for modes 4, 2, 3 and 1, and 7 is none of them, so mode 0. The space
  // before Springfield makes that line centred.
  for (const char* name : {"SMITH", "  JONES", ""})
    list += V6Record(name, {{{'1', "12 High Street"}, {'2', " Springfield"}, {'3', "x"}, {'4', ""}, {'7', "y"}}});
  // The harness fills these records up with spaces to 500 records of 330 characters, 165000 bytes.
  // The same records under kAsIs stay short of that size, and LiftRight then expects the list to
  // come out unchanged.
  Seed("lift_fuzz", "full-list", std::string(1, kFullList) + list);
  Seed("lift_fuzz", "records", std::string(1, kFullList + 1) + list);
  Seed("lift_fuzz", "too-short", std::string(1, kAsIs) + list);
}

void AnsiSeeds() {
  Seed("ansi_fuzz", "colours",
       "\x1b[2J\x1b[1;33;44mMORVEK\x1b[0m \x1b[5;31mblink\x1b[7m reverse\x1b[8mhidden\x1b[m\r\n\xb0\xb1\xb2\xdb");
  Seed("ansi_fuzz", "cursor",
       "\x1b[10;20Hhere\x1b[s\x1b[3A\x1b[5Cup\x1b[u\x1b[2Bdown\x1b[4Dleft\x1b[K\x1b[1K\x1b[0J\x1b[H\x1b[f");
  // Both runs of 100 characters are wider than 80 columns: the first with line wrapping switched
  // off, the second with it on again.
  Seed("ansi_fuzz", "wrap", "\x1b[?7l" + std::string(100, '#') + "\x1b[?7h" + std::string(100, '=') + "\n\n\n");
  // 0x1A is the DOS end-of-file mark, so the text after it lies behind the end of the picture.
  Seed("ansi_fuzz", "end-of-file", "picture\r\n\x1a" "SAUCE00 after the end");
}

void KeySeeds() {
  Seed("keys_fuzz", "xterm", std::string(1, 0) + "\x1bOP\x1b[15~\x1b[24~\x1b[A\x1bOB\x1b[1;2C\x1b[5~\x1b[3~\x1b[Z");
  // A pause after every second byte. The eight bytes are Esc g, Esc Esc, [ Esc, O Esc, so three of
  // the pauses come right after an Esc, and the [ and the O arrive cut off from theirs.
  Seed("keys_fuzz", "alt-and-esc", std::string(1, 2) + "\x1bg\x1b\x1b[\x1bO\x1b");
  // Each of the four sequences is four bytes long, so a pause after every fourth byte falls
  // exactly between them. The three single bytes at the end are followed only by the harness's
  // last timeout.
  Seed("keys_fuzz", "linux-console", std::string(1, 4) + "\x1b[[A\x1b[[E\x1b[1~\x1b[4~\x7f\x08\r");
  // The first reply lists attribute 4, which stands for sixel, the second does not and has a typed
  // x behind it, and the third is empty.
  Seed("keys_fuzz", "device-attributes", std::string(1, 0) + "\x1b[?63;1;2;4;6;9c\x1b[?1;2cx\x1b[?c");
  // Characters of two, three and four bytes, then two malformed ones, an overlong form (C0 AF) and
  // a surrogate (ED A0 80), between plain letters.
  Seed("keys_fuzz", "utf8", std::string(1, 0) + "a\xc3\xa9\xe2\x94\x80\xf0\x9f\x98\x80\xc0\xaf\xed\xa0\x80z");
}

// Byte 0 the number of names, the names, then the pictures: picture n has
// its number in its first dots and a black dot at row n, column n.
std::string Library(const std::vector<std::string>& names, int pictures) {
  // One byte holds the count, so at most 255 names. PutLibrary multiplies it by the size of a name
  // to find where the pictures begin.
  std::string bytes(1, static_cast<char>(names.size()));
  for (const std::string& n : names) {
    const PictureNameRecord r = NameRecord(n);
    bytes.append(r.begin(), r.end());
  }
  for (int n = 1; n <= pictures; ++n) {
    PictureImage p{};
    // Makes each picture different from its neighbours, so that library_fuzz's comparison notices
    // a picture read from the wrong place.
    p[kPictureDotsOffset] = static_cast<uint8_t>(n);
    SetPictureDot(p, n, n, true);
    bytes.append(p.begin(), p.end());
  }
  return bytes;
}

// The same libraries for the chooser and for the reader alone.
void PictureSeeds() {
  for (const char* harness : {"picture_fuzz", "library_fuzz"}) {
    // `pictures` may differ from the number of names. With four names and two pictures,
    // LibraryInput holds only records 0 and 1 whole, and the reader has to stop there.
    Seed(harness, "three-pictures", Library({"Heart", "Star", "Bell"}, 3));
    // A name that is not listed, and fewer pictures than names.
    Seed(harness, "short-pictures", Library({"One", "\x01hidden", "Three", "Four"}, 2));
    Seed(harness, "no-names", Library({}, 1));
    // More than PgDn's ten pictures.
    Seed(harness, "twelve-pictures", Library({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, 12));
  }
}

// The printer's bytes of one print command.
class CapturedPrinter : public PrinterChannel {
 public:
  // The channel reports itself open and ready, and takes every write whole into `bytes`, from
  // which StreamSeeds reads the stream back.
  bool Open() override { return true; }
  bool IsOpen() const override { return true; }
  void Close() override {}
  uint8_t Status() override { return kStatusReady; }
  std::size_t Write(std::string_view b) override {
    bytes.append(b);
    return b.size();
  }
  bool Reset() override { return false; }
  bool AlwaysReady() const override { return true; }
  std::string Name() const override { return "the seeds"; }
  std::uint64_t Delivered() const override { return bytes.size(); }
  std::string bytes;
};

// morvek's own print streams: text labels in every mode, a blank label, and
// labels with a picture.
void StreamSeeds() {
  HeadlessBackend backend;
  SetBackend(&backend);
  auto owned = std::make_unique<CapturedPrinter>();
  // Taken before the move, after which `owned` is null. The reference is good only as long as the
  // channel set below stays in place, so the streams are read before it is replaced at the end.
  CapturedPrinter& printer = *owned;
  SetPrinterChannel(std::move(owned));
  List().Settings.NextLabel = 1;
  for (const LabelRecord& label : Labels({"ALPHA", "BRAVO"})) {
    // PrintLabelText takes no argument; the label to print is passed in the shared LabelBuffer.
    List().LabelBuffer = label;
    PrintLabelText();
  }
  BlankLabel();
  Seed("stream_fuzz", "text-labels", printer.bytes);
  // Without this the second seed would begin with the text labels. ResetPrinter comes after it, so
  // anything it sends belongs to the second seed.
  printer.bytes.clear();
  const LabelRecord pictured = Label("PICTURE", 1, true);
  ResetPrinter();
  PrintPicture(std::span<const uint8_t, kPictureSize>(pictured.Picture(), kPictureSize), BuildPrintRows(pictured), 2,
               5);
  Seed("stream_fuzz", "picture-labels", printer.bytes);
  SetPrinterChannel(nullptr);
  // `backend` lives on this function's stack, so the global pointer to it must be cleared before
  // the return.
  SetBackend(nullptr);
}

// PDFs as the pdf: printer leaves them, in either look: one written new,
// and the same with an update after it.
void PdfSeeds() {
  const std::string bytes = "ONE\r\n\x1B\x02\nTWO\r\n\x1B\x02\n";
  const LabelPages pages(bytes, 34 * 12);
  const fs::path pdf = g_dir / "labels.pdf";
  std::string error;
  // Copies the PDF as it stands at that moment, so it has to run between the two appends to catch
  // the file before its update.
  auto seed = [&](const char* name) {
    std::ifstream in(pdf, std::ios::binary);
    Seed("pdf_fuzz", name, std::string(std::istreambuf_iterator<char>(in), {}));
  };
  for (Look look : {Look::kDots, Look::kText}) {
    const std::string in = look == Look::kDots ? "dots-" : "text-";
    // The file does not exist yet for this look, so the first append writes it new; the second
    // finds it there and adds an update. An append that fails leaves its seed out.
    if (AppendPdf(pdf.string(), LabelPageSet(pages, look), error)) seed((in + "new").c_str());
    if (AppendPdf(pdf.string(), LabelPageSet(pages, look), error)) seed((in + "updated").c_str());
    // Gives the next look a fresh start; otherwise its "new" seed would be an update of this one.
    fs::remove(pdf);
  }
}

// Images as morvpic takes them: PNG in grey and with a palette, PBM plain and raw.
void ImageSeeds() {
  const fs::path png = g_dir / "image.png";
  auto write = [&](const char* name, const PngFormat& format) {
    {
      // The writer has a block of its own, so it is destroyed, and done with the file, before the
      // file is read back.
      PngWriter writer(png.string(), format);
      std::vector<uint8_t> row(static_cast<std::size_t>(format.width));
      for (int y = 0; y < format.height; ++y) {
        // One byte a pixel, with values 0 to 3 only, so each is a valid index into the palette of
        // four colours below: x = 1, y = 2 gives 3.
        for (int x = 0; x < format.width; ++x) row[static_cast<std::size_t>(x)] = static_cast<uint8_t>((x ^ y) & 3);
        writer.Row(row.data());
      }
      writer.Finish();
    }
    std::ifstream in(png, std::ios::binary);
    Seed("image_fuzz", name, std::string(std::istreambuf_iterator<char>(in), {}));
  };
  write("grey.png", {30, 20, {}, 0});
  write("palette.png", {7, 5, {0x000000, 0xFF0000, 0x00FF00, 0xFFFFFF}, 0});
  fs::remove(png);
  Seed("image_fuzz", "plain.pbm", "P1\n# a comment\n3 2\n1 0 1\n010\n");
  // The header is 8 bytes. A row of 10 dots takes two bytes, of which the last six bits are
  // filling, so two rows make 4 bytes and the whole 12.
  Seed("image_fuzz", "raw.pbm", std::string("P4 10 2\n\x80\x40\xFF\xC0", 12));
}

void CsvSeeds() {
  Seed("csv_import_fuzz", "new-labels",
       std::string(1, 0) +
           "name,line1,line2,mode1,align1,mode2,align2,picture\r\n"
           "DELTA,12 High Street,Springfield,normal,left,condensed,centre,no\r\n"
           "\"ECHO, FOX\",\"a \"\"quoted\"\" line\",,enlarged,right,underlined,left,yes\r\n");
  // Begins with the UTF-8 byte order mark, has the columns in another order than usual, and an
  // empty line between the records.
  Seed("csv_import_fuzz", "replace", std::string(1, kReplace) + "\xef\xbb\xbfline1,name\nnew text,beta\n\nx,ALPHA\n");
  Seed("csv_import_fuzz", "new-default-list",
       std::string(1, kMissingList | kDefaultName) + "name,line1,line5,mode5\nONE,caf\xc3\xa9,last,condensed\n");
  // Several things wrong at once: a column line9 where a label has five lines, a name of 30
  // characters where 20 fit, and a quote left open at the end.
  Seed("csv_import_fuzz", "refused", std::string(1, kMissingList) + "name,line9\n" + std::string(30, 'N') + ",x\n\"");
  // The flags add up to 184, hence the cast to char. The text is cp1252, and the literal is split
  // after \xDF because the e that follows would be read as one more hex digit. The header ends in
  // columns without names.
  Seed("csv_import_fuzz", "office-sheet",
       std::string(1, static_cast<char>(kMapColumns | kCp1252 | kIgnoreUnknown | kTransliterate)) +
           "Kunde;Firma;Stra\xDF" "e;;\r\nm\xFCller;\x84M\xFCller\x93 GmbH;x;;\r\n");
  Seed("csv_import_fuzz", "qr-codes",
       std::string(1, 0) + "line1,qr,align1\nShelf A-12,https://example.org/A12,center\nShelf A-12,\xC5\x81\xC3\xB3" "d\xC5\xBA,\n");
  Seed("csv_import_fuzz", "data-matrix", std::string(1, kDataMatrix) + "name\tline1\tqr\nB7\tBin 7\t0123456789\n");
  // The first record has a line break inside quotes, which stays in the field. In the second the
  // breaks are unquoted, so it falls apart into three rows of 3, 1 and 3 fields.
  Seed("csv_import_fuzz", "templates",
       std::string(1, static_cast<char>(kTemplates)) +
           "Kunde;Firma;Stra\xC3\x9F" "e;Ort;3\n"
           "Anna M\xC3\xBCller;;\"c/o B\xC3\xA4" "ckerei\nAm Markt 1\";50667 K\xC3\xB6ln;\n"
           "Anna M\xC3\xBCller;Korn & Co;1\n2\n3;;x\n");
  // The header rows of the contact exports read as address blocks.
  Seed("csv_import_fuzz", "outlook",
       std::string(1, 0) +
           "\"Title\",\"First Name\",\"Middle Name\",\"Last Name\",\"Suffix\",\"Company\",\"Business Street\","
           "\"Business Street 2\",\"Business City\",\"Business State\",\"Business Postal Code\","
           "\"Business Country/Region\",\"Home Street\",\"Home City\",\"Home State\",\"Home Postal Code\"\r\n"
           "\"Dr.\",\"J\xFCrgen\",\"\",\"M\xFCller\",\"\",\"M\xFCller GmbH\",\"Hauptstra\xDF" "e 5\",\"\",\"Berlin\",\"\","
           "\"10115\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"\",\"Ann\",\"\",\"Lee\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"12 Elm St\r\nApt 4\",\"Springfield\",\"IL\","
           "\"62704\"\r\n");
  Seed("csv_import_fuzz", "google",
       std::string(1, 0) +
           "First Name,Middle Name,Last Name,File As,Organization Name,Labels,Address 1 - Label,Address 1 - Street,"
           "Address 1 - City,Address 1 - PO Box,Address 1 - Region,Address 1 - Postal Code,Address 1 - Country,"
           "Address 1 - Extended Address\n"
           "Kim,,Lee,,Tech Ltd,* myContacts,* Work,\"1 Long Lane\nFloor 2\",London,,,EC1A 9PN,United Kingdom,\n");
  // The header and the row end in a comma, which makes a last column without a name. The contact
  // has both a home and a work address.
  Seed("csv_import_fuzz", "thunderbird",
       std::string(1, kReplace) +
           "First Name,Last Name,Display Name,Primary Email,Home Address,Home Address 2,Home City,Home State,"
           "Home ZipCode,Home Country,Work Address,Work City,Work ZipCode,Organization,\r\n"
           "Anna,Neri,Anna Neri,a@example.it,Via Roma 1,,Prato,,59100,Italia,Via Larga 3,Firenze,50123,Studio,\r\n");
  Seed("csv_import_fuzz", "vcards",
       std::string(1, kMissingList) +
           "Full Name,Prefix,Given Name,Middle Name,Family Name,Suffix,Organization,Department,PO Box,Extended Address,"
           "Street,City,Region,Postal Code,Country\n"
           "Alpha Beta,,Alpha,,Beta,,,,Box 12,c/o X,Main St 1,Cheyenne,WY,82001,USA\n");
  const std::vector<LabelRecord> labels = Labels({"ALPHA", "BRAVO", "CHARLIE"});
  Seed("csv_export_fuzz", "three-labels", ListBytes({' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 8, ' '}, labels, 1));
  Seed("csv_export_fuzz", "version-7", V7List(3));
}

// Drawn workbooks and cards start from these bytes; members and files are
// made by the model's writers, and the workbook LibreOffice saved is one.
void OfficeSeeds() {
  const std::string drawn = "\x03\x01\x41\x42\x02\x01\x03\x05\x61\x62\x63\x20\x0a\x04\x13\x37\x02\x42"
                            "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10";
  // The seeds are named by their flags in decimal: drawn-0, drawn-1, drawn-20 (first table hidden,
  // the second asked for) and drawn-41 (a table that is not there, members deflated).
  for (uint8_t flags : {kOdsModel, kXlsxModel, uint8_t(kOdsModel | kFirstHidden | 4), uint8_t(kXlsxModel | 8 | kDeflated)})
    Seed("office_sheet_fuzz", "drawn-" + std::to_string(flags), std::string(1, static_cast<char>(flags)) + drawn);
  Draw draw(reinterpret_cast<const uint8_t*>(drawn.data()), drawn.size());
  // Both tables come from the one Draw, so their order matters: exchanging them would change what
  // each is drawn from.
  model::Table first = model::DrawTable(draw, "Erste"), second = model::DrawTable(draw, "Zweite");
  const auto members = [](const std::vector<ZipMember>& m) {
    std::string bytes(1, static_cast<char>(kZipMembers));
    // The zeros are added as characters; a literal "\0" would add nothing. As a zero ends each
    // part, the names and bytes of the members must not contain one.
    for (const ZipMember& member : m) bytes += member.name + '\0' + member.bytes + '\0';
    return bytes;
  };
  Seed("office_sheet_fuzz", "ods-members", members(model::OdsMembers(first, second)));
  Seed("office_sheet_fuzz", "xlsx-members", members(model::XlsxMembers(first, second)));
  Seed("office_sheet_fuzz", "ods-file", std::string(1, kRawFile) + ZipOf(model::OdsMembers(first, second)));
  std::ifstream calc(MORV_SOURCE_DIR "/tests/tools/office/addresses.xlsx", std::ios::binary);
  // If the workbook cannot be opened, this seed is just its first byte.
  Seed("office_sheet_fuzz", "calc-xlsx",
       std::string(1, kRawFile) + std::string(std::istreambuf_iterator<char>(calc), std::istreambuf_iterator<char>()));
  // A flat XML spreadsheet, not a zip. Its repeat counts stand for three rows of two cells, each
  // "x", two spaces and "y", with an annotation inside the cell.
  Seed("office_sheet_fuzz", "fods",
       std::string(1, kRawFile) +
           "<?xml version=\"1.0\"?><office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"><office:body><office:spreadsheet>"
           "<table:table table:name=\"A\"><table:table-row><table:table-cell><text:p>line1</text:p>"
           "</table:table-cell></table:table-row><table:table-row table:number-rows-repeated=\"3\">"
           "<table:table-cell table:number-columns-repeated=\"2\"><text:p>x<text:s text:c=\"2\"/>y</text:p>"
           "<office:annotation><text:p>n</text:p></office:annotation></table:table-cell></table:table-row>"
           "</table:table></office:spreadsheet></office:body></office:document>");

  // Flags 1, 131 and 5: no address asked for, the work address with CR LF line ends, and the home
  // address.
  for (uint8_t flags : {kCardsModel, uint8_t(kCardsModel | 2 | kCardsCrlf), uint8_t(kCardsModel | 4)})
    Seed("vcard_fuzz", "drawn-" + std::to_string(flags), std::string(1, static_cast<char>(flags)) + drawn);
  // Byte 2 asks for the work address of a file taken as it is. The card mixes quoted-printable
  // text with a soft line break and an encoded one, a folded cp1252 line, and a second card nested
  // in AGENT.
  Seed("vcard_fuzz", "v21",
       std::string(1, 2) +
           "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen;;;\r\n"
           "ADR;HOME;PREF;ENCODING=QUOTED-PRINTABLE:;;Hauptstra=C3=9Fe=\r\n 5=0D=0AHof;Berlin;;10115;\r\n"
           "ADR;WORK;CHARSET=Windows-1252:;;Am Markt 1;K\xF6ln\r\n Innenstadt;;50667;\r\n"
           "AGENT:\r\nBEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\nEND:VCARD\r\n");
  // Asks for the home address while the card marks the work one as preferred. It also has a folded
  // name, escaped commas and line breaks, and properties with a group in front.
  Seed("vcard_fuzz", "v30",
       std::string(1, 4) + "BEGIN:VCARD\nVERSION:3.0\nFN:Tim\n  Cook\nORG:Apple\\, Inc.;Ops\n"
                           "item1.ADR;type=HOME:;;1 Main St;Palo Alto;CA;94301;USA\n"
                           "item2.ADR;type=WORK;type=pref:;;One\\nPark;Cupertino;CA;95014;USA\nEND:VCARD\n");
  // The quoted parameters hold a comma, a colon and semicolons, which must not be taken for the
  // separators of the property.
  Seed("vcard_fuzz", "v40",
       std::string(1, kCardCp1252) + "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Li\r\nN:Li;Wei;;;\r\n"
                                     "ADR;TYPE=\"home,postal\";PREF=1;LABEL=\"a: b;\":;x;7 High St;Leeds;;LS2;UK\r\n"
                                     "END:VCARD\r\n");
}

// Sheet template files: glabels-data's own where it is installed, cut at
// template boundaries into pieces a fuzzer takes whole, and a few of our own
// for what its files lack (names spelled by references, UTF-16, equivalents
// that lead nowhere).
void TemplateSeeds() {
  constexpr std::size_t kPiece = 6000;
  const std::string kRoot = "<Glabels-templates>", kEnd = "</Glabels-templates>", kTemplate = "<Template ";
  std::error_code ec;
  // With the error code, a missing directory gives an empty loop instead of an exception, and only
  // the seeds made below are written.
  for (const auto& f : fs::directory_iterator("/usr/share/libglabels-3.0/templates", ec)) {
    const std::string name = f.path().filename().string();
    if (!name.ends_with("-templates.xml")) continue;
    std::ifstream in(f.path(), std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    // The closing tag goes, since each piece gets its own. If there is none, rfind gives npos and
    // the text stays whole.
    text = text.substr(0, text.rfind(kEnd));
    std::string piece;
    int n = 0;
    // What stands before the first template is dropped, and what stands between two goes with the
    // one before. At the last template `next` is npos, which takes the rest and ends the loop.
    for (std::size_t at = text.find(kTemplate); at != std::string::npos;) {
      const std::size_t next = text.find(kTemplate, at + 1);
      const std::string one = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
      // Templates of 2500, 3000 and 1000 bytes give a piece of 5500 and then one of 1000. The test
      // for an empty piece lets a template longer than kPiece through as a piece by itself, uncut.
      if (!piece.empty() && piece.size() + one.size() > kPiece) {
        Seed("template_fuzz", name + "-" + std::to_string(++n), kRoot + piece + kEnd);
        piece.clear();
      }
      piece += one;
      at = next;
    }
    // The templates gathered since the last write; the numbering goes on from the loop.
    if (!piece.empty()) Seed("template_fuzz", name + "-" + std::to_string(++n), kRoot + piece + kEnd);
  }
  // The reference &#76; is an L, so the first part is L7160, which E1 names as its equivalent. E2
  // and E3 name each other and so lead to no real template.
  Seed("template_fuzz", "own",
       "<?xml version=\"1.0\"?>\n<Glabels-templates xmlns=\"http://glabels.org/xmlns/3.0/\">\n"
       "<Template brand=\"Own\" part=\"&#76;7160\" size=\"Other\" width=\"4in\" height=\"6in\" description=\"Roll\">"
       "<Label-ellipse id=\"0\" width=\"3in\" height=\"2in\"><Markup-margin size=\"2pt\"/>"
       "<Layout nx=\"1\" ny=\"2\" x0=\"0.5in\" y0=\"0.5in\" dy=\"3in\"/></Label-ellipse></Template>\n"
       "<Template brand=\"Own\" part=\"E1\" equiv=\"L7160\"/><Template brand=\"Own\" part=\"E2\" equiv=\"E3\"/>"
       "<Template brand=\"Own\" part=\"E3\" equiv=\"E2\"/></Glabels-templates>\n");
  // The little-endian UTF-16 byte order mark. The text is plain ASCII, so a zero after each
  // character makes it UTF-16.
  std::string wide = "\xFF\xFE";
  for (char c : std::string("<Glabels-templates><Template brand=\"W\" part=\"1\" size=\"A4\"><Label-round "
                            "id=\"0\" radius=\"1in\"><Layout nx=\"0x3\" ny=\"04\" dx=\"2in\" dy=\"2in\"/>"
                            "</Label-round></Template></Glabels-templates>"))
    wide += std::string{c, '\0'};
  Seed("template_fuzz", "utf-16", wide);
}

}  // namespace
}  // namespace morv

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds DIR\n");
    return 2;
  }
  morv::g_dir = argv[1];
  morv::ListSeeds();
  morv::TidySeeds();
  morv::StepSeeds();
  morv::LiftSeeds();
  morv::AnsiSeeds();
  morv::KeySeeds();
  morv::PictureSeeds();
  morv::StreamSeeds();
  morv::CsvSeeds();
  morv::PdfSeeds();
  morv::ImageSeeds();
  morv::OfficeSeeds();
  morv::TemplateSeeds();
  return 0;
}
