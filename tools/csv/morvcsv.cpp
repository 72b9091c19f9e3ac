#include "tools/csv/morvcsv.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "common/list/list_names.h"
#include "common/program_info.h"
#include "common/whole_file.h"
#include "tools/csv/address_template.h"
#include "tools/csv/export.h"
#include "tools/csv/import_check.h"
#include "tools/csv/import_write.h"
#include "tools/csv/input_kind.h"
#include "tools/csv/label_list.h"
#include "tools/csv/columns.h"
#include "tools/csv/sheet_encoding.h"

namespace morv {
namespace {

constexpr const char* kHelp =
    "Usage: morvcsv export [--bom] [LIST]\n"
    "       morvcsv import [OPTION ...] [LIST] FILE\n"
    "\n"
    "Labels to and from a spreadsheet. LIST is a label list (default MORVEK.LST);\n"
    "it is upper-cased and gets \".LST\" unless it holds it. The CSV has a header\n"
    "row naming the columns, then one row per label. The columns:\n"
    "  name, line1 ... line5, mode1 ... mode5, align1 ... align5, picture, qr\n"
    "with the modes normal, condensed, underlined, enlarged, the alignments left,\n"
    "centre (or center), right, picture yes or no, and in qr the text of a QR code\n"
    "that becomes the label's picture (import only).\n"
    "\n"
    "export  writes the labels of LIST in list order to standard output, UTF-8,\n"
    "        cells separated by commas.\n"
    "import  adds a label for each row of FILE, as morvek saves one. FILE is CSV or\n"
    "        a spreadsheet (.ods, .fods, .xlsx) or vCards (.vcf: one row a card,\n"
    "        its name, organisation and address in the columns Full Name,\n"
    "        Prefix, Given Name, Middle Name, Family Name, Suffix, Organization,\n"
    "        Department, PO Box, Extended Address, Street, City, Region, Postal\n"
    "        Code, Country), told apart by what it holds, not\n"
    "        by its name; of a spreadsheet the first table that is not hidden is\n"
    "        read, each cell as the office program shows it (a number in its\n"
    "        format, a formula's result). A file of another kind (.xls, PDF ...)\n"
    "        is named, with what to do, and FILE may be a pipe; one larger than\n"
    "        64 MB is refused. The header\n"
    "        may give the columns in any order, in any letter case; line1 is\n"
    "        needed, empty header cells are ignored. Cells are separated by what\n"
    "        the header row holds most of: commas, semicolons or tabs. The file is\n"
    "        UTF-8, or what its byte order mark says (UTF-8, UTF-16). An empty or\n"
    "        missing mode is normal, alignment left, picture no. Names are\n"
    "        upper-cased; without a name column each label is named from its\n"
    "        first line that is not empty, cut to 20 characters, with \" 2\", \" 3\"\n"
    "        ... after a name taken by an earlier row (or, without --replace, by\n"
    "        the list). A name the list holds is refused; with --replace the row\n"
    "        replaces that label. The file's encoding, the header and every row\n"
    "        are checked, and every problem said: a name over 20 characters, a\n"
    "        line longer than its mode holds (normal and underlined 34, condensed\n"
    "        56, enlarged 17; beside a picture 19, 32, 19, 9), a character code\n"
    "        page 437 lacks, an unknown value or column, a QR text longer than a\n"
    "        picture holds, more than 1000 labels; each kind once, with its row\n"
    "        and column, or with its count and first rows, and the total at the\n"
    "        end; then nothing is written. A CSV holds\n"
    "        no pictures but QR codes: yes keeps the picture of a label that\n"
    "        --replace replaces; attach pictures in morvek (Alt-G).\n"
    "        The list is written anew to MORVEK.TMP in the current directory,\n"
    "        synced and renamed over LIST. A missing LIST is created as morvek\n"
    "        creates one (1000 label records; its name at most 8 characters).\n"
    "        The exports of address books (Outlook, Google Contacts, Thunderbird)\n"
    "        and vCards, told by their header rows, need no line columns: each\n"
    "        contact with a postal address becomes its address block (name,\n"
    "        company, street lines, postcode and city, country; in the US and\n"
    "        Canada city, region and postcode). An export that is not UTF-8 is\n"
    "        read as cp1252, as Outlook saves it.\n"
    "\n"
    "  --replace            a row whose name the list holds replaces that label\n"
    "  --separator C        cells separated by C (one character, or tab)\n"
    "  --encoding NAME      the file's character set, any name iconv knows: cp1252\n"
    "                       (Excel's \"CSV (Comma delimited)\"), latin1, ...\n"
    "  --table NAME         the table of a spreadsheet read (letter case aside)\n"
    "  --address work|home  the address of each vCard read, where it has one of\n"
    "                       that type; else the one it prefers, else its first\n"
    "  --map FIELD=COLUMN   the column headed COLUMN holds FIELD (repeatable), as\n"
    "                       --map name=Company --map line2=Street\n"
    "  --lines TEMPLATE     the label's lines made of the sheet's columns: lines\n"
    "                       separated by |, each of text and {Column} fields, as\n"
    "                       '{Firma}|{Vorname} {Name}|{Straße}|{PLZ} {Ort}'; a line\n"
    "                       whose fields are all empty is left out, a cell of\n"
    "                       several lines makes that many; \\| \\{ \\} \\\\ write\n"
    "                       the character itself\n"
    "  --name TEMPLATE      the label's name so made, on one line\n"
    "  --ignore-unknown     columns that are no field are left out, and named\n"
    "  --transliterate      a character code page 437 lacks becomes its nearest\n"
    "                       ASCII (o for ø, L for Ł, EUR for €, - for —), each\n"
    "                       kind counted on standard error\n"
    "  --datamatrix         the qr column makes Data Matrix codes\n"
    "  --bom                export: a byte order mark first, which some\n"
    "                       spreadsheets need to read UTF-8\n"
    "  --help               this text\n"
    "  --version            the version\n"
    "\n"
    "Exit status: 0 done; 1 refused, nothing written; 2 command line not\n"
    "understood; a failing file operation stops with \"Runtime error N\", N its\n"
    "error number.\n";

// The code page of Windows in the west, in which its programs save text.
constexpr const char* kWindowsCodePage = "cp1252";

int Usage(std::ostream& err) {
  err << "Usage: morvcsv export [--bom] [LIST]\n       morvcsv import [OPTION ...] [LIST] FILE\n"
         "morvcsv --help tells more.\n";
  return kBadUsage;
}

// LIST as the other programs take it; MORVEK.LST without one.
std::string ListPath(const std::vector<std::string>& names) { return ListFromArguments(names).path; }

// A list that morvek can open by name: at most 8 characters before ".LST".
bool NameForNewList(const std::string& list) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, the start of the string.
  // "lists/ABC.LST" has 13 characters and base 6, which leaves 13 - 4 - 6 = 3 for the name. The
  // tests for length and ".LST" come first: after them no slash can stand in the last four
  // characters, so the unsigned subtraction cannot wrap.
  std::size_t base = list.rfind('/') + 1;
  return list.size() > 4 && list.ends_with(".LST") && list.size() - 4 - base >= 1 && list.size() - 4 - base <= 8;
}

// True means the message is out and the caller must stop. A missing list passes as false, so each
// caller handles that case itself.
bool RefusedList(const std::string& list, ListKind kind, std::ostream& err) {
  if (kind != ListKind::kOtherFormat) return false;
  err << "morvcsv: " << list << " is not a version 8 label list (morvstep converts version 7 lists).\n";
  return true;
}

struct Command {
  std::string name;
  std::vector<std::string> names;  // LIST and FILE
  ImportOptions import;
  char separator = 0;  // 0: found from the header row
  std::string encoding;
  ReadOptions read;
  bool bom = false;
};

// For an option whose value is wrong: it names the value instead of repeating the usage, with the
// same exit status.
int BadOption(std::ostream& err, const std::string& what) {
  err << "morvcsv: " << what << "\n";
  return kBadUsage;
}

// 0, or the exit code after saying what is wrong.
int ParseCommand(const std::vector<std::string>& args, Command& c, std::ostream& err) {
  c.name = args[0];
  const bool import = c.name == "import";
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool valued = a == "--separator" || a == "--encoding" || a == "--map" || a == "--table" ||
                        a == "--address" || a == "--lines" || a == "--name";
    if (valued && (!import || i + 1 == args.size())) return Usage(err);
    if (import && a == "--replace") {
      c.import.replace = true;
    } else if (import && a == "--ignore-unknown") {
      c.import.ignore_unknown = true;
    } else if (import && a == "--transliterate") {
      c.import.transliterate = true;
    } else if (import && a == "--datamatrix") {
      c.import.code = MatrixCode::kDataMatrix;
    } else if (a == "--separator") {
      const std::string& v = args[++i];
      if (v == "tab" || v == "\\t") c.separator = '\t';
      else if (v.size() == 1 && v != "\"" && v != "\n" && v != "\r") c.separator = v[0];
      else return BadOption(err, "--separator takes one character or tab, not \"" + v + "\"");
    } else if (a == "--lines" || a == "--name") {
      std::string why;
      std::optional<AddressTemplate> t = ParseTemplate(args[++i], why);
      if (t && a == "--name" && t->lines.size() > 1) why = "a name is one line: no |";
      if (!why.empty()) return BadOption(err, a + " '" + args[i] + "': " + why);
      (a == "--lines" ? c.import.lines : c.import.name) = std::move(t);
    } else if (a == "--encoding") {
      c.encoding = args[++i];
    } else if (a == "--table") {
      c.read.table = args[++i];
    } else if (a == "--address") {
      const std::string v = LowerCase(args[++i]);
      if (v == "work") c.read.address = AddressChoice::kWork;
      else if (v == "home") c.read.address = AddressChoice::kHome;
      else return BadOption(err, "--address takes work or home, not \"" + args[i] + "\"");
    } else if (a == "--map") {
      const std::string& v = args[++i];
      const std::size_t eq = v.find('=');
      const int field = eq == std::string::npos ? -1 : ColumnOf(v.substr(0, eq));
      if (field < 0 || TrimSpaces(v.substr(eq + 1)).empty())
        return BadOption(err, "--map takes FIELD=COLUMN, FIELD one of " + std::string(kFieldList) + ", not \"" + v +
                                  "\"");
      for (const ColumnMap& m : c.import.map)
        if (m.field == field) return BadOption(err, "--map gives " + ColumnHeader(field) + " twice");
      c.import.map.push_back({field, v.substr(eq + 1)});
    } else if (c.name == "export" && a == "--bom") {
      c.bom = true;
    } else if (a.starts_with("--")) {
      return Usage(err);
    } else {
      c.names.push_back(a);
    }
  }
  return 0;
}

int Export(const Command& c, std::ostream& out, std::ostream& err) {
  if (c.names.size() > 1) return Usage(err);
  const std::string list = ListPath(c.names);
  ListAccess file;
  ListKind kind;
  if (!OpenCsvList(list, LockKind::kShared, file, kind, err)) return kRefused;
  // Unlike an import, an export has nothing to do without a list.
  if (kind == ListKind::kMissing) {
    err << "morvcsv: cannot find " << list << "\n";
    return kRefused;
  }
  if (RefusedList(list, kind, err)) return kRefused;
  const std::vector<LabelRecord> labels = ReadLabels(file);
  // The labels are in memory by now, so the list need not stay open while the output is written.
  file.Close();
  // The mark has to be the very first bytes of the output, ahead of the header row.
  if (c.bom) out << "\xEF\xBB\xBF";
  WriteLabelsCsv(labels, out);
  return 0;
}

// An option given for a kind of file other than this one's, or "".
std::string UnusedOption(const Command& c, InputKind input) {
  const bool sheet = input == InputKind::kOds || input == InputKind::kFlatOds || input == InputKind::kXlsx;
  if (!c.read.table.empty() && !sheet) return "--table chooses a table of an .ods or .xlsx file";
  if (c.read.address != AddressChoice::kPreferred && input != InputKind::kVcard)
    return "--address chooses the address of a vCard";
  if (c.separator && input != InputKind::kCsv) return "--separator is for CSV text";
  if (!c.encoding.empty() && sheet) return "--encoding is for CSV text: a spreadsheet's text is Unicode";
  return {};
}

// Closes the message of a refused import with the state of the list, and returns the status for
// the caller to pass on.
int NothingWritten(const std::string& list, ListKind kind, std::ostream& err) {
  err << "Nothing was written: " << list << (kind == ListKind::kMissing ? " was not created.\n" : " is as it was.\n");
  return kRefused;
}

// "rows 4, 7, 9 and 12 more".
std::string RowList(const std::vector<int>& rows) {
  constexpr std::size_t kShown = 5;
  std::string text = rows.size() == 1 ? "row " : "rows ";
  for (std::size_t i = 0; i < std::min(rows.size(), kShown); ++i) text += (i ? ", " : "") + std::to_string(rows[i]);
  if (rows.size() > kShown) text += " and " + std::to_string(rows.size() - kShown) + " more";
  return text;
}

// How the sheet was read, on standard error, whether it is refused or not.
void ReadingNotes(const std::string& file, const ImportPlan& plan, std::ostream& err) {
  if (!plan.left_out.empty()) {
    err << file << ": left out:";
    for (std::size_t i = 0; i < plan.left_out.size(); ++i) err << (i ? ", " : " ") << plan.left_out[i];
    err << "\n";
  }
  if (!plan.export_name.empty())
    err << file << ": " << plan.export_name
        << ": each label is a contact's address block (--lines makes other lines)\n";
  if (!plan.without_address.empty())
    err << file << ": " << plan.without_address.size()
        << (plan.without_address.size() == 1 ? " contact has" : " contacts have")
        << " no postal address, and no label: " << RowList(plan.without_address) << "\n";
  if (!plan.without_lines.empty())
    err << file << ": --lines makes no line of " << RowList(plan.without_lines) << ": no label for "
        << (plan.without_lines.size() == 1 ? "it" : "them") << "\n";
}

// What the import did besides its labels, on standard error.
void Notes(const std::string& file, const ImportPlan& plan, std::ostream& err) {
  if (plan.named_from_lines) err << file << ": no name column: each label is named from its first line\n";
  for (const Transliterations::Kind& kind : plan.transliterated.kinds()) err << file << ": " << KindText(kind) << "\n";
}

int Import(const Command& c, std::ostream& out, std::ostream& err) {
  if (c.names.empty() || c.names.size() > 2) return Usage(err);
  const std::string list = ListPath(std::vector<std::string>(c.names.begin(), c.names.end() - 1));
  const std::string& file = c.names.back();
  // Locked from the labels' first read to the rename: a label another
  // program saves meanwhile waits, and is never written over.
  ListAccess locked;
  ListKind kind;
  if (!OpenCsvList(list, LockKind::kExclusive, locked, kind, err)) return kRefused;
  if (RefusedList(list, kind, err)) return kRefused;
  if (kind == ListKind::kMissing && !NameForNewList(list)) {
    err << "morvcsv: " << list << " does not exist, and a new list needs a name morvek opens:\n"
        << "1 to 8 characters before .LST.\n";
    return kRefused;
  }
  std::string bytes;
  if (std::string why; !ReadWholeFile(file, bytes, why)) {
    err << "morvcsv: " << why << "\n";
    return kRefused;
  }
  const Sniffed input = SniffInput(bytes, !c.encoding.empty());
  if (input.kind == InputKind::kNotRead) {
    err << "morvcsv: " << file << " is " << input.what << ", which morvcsv does not read: " << input.advice << ".\n";
    return NothingWritten(list, kind, err);
  }
  if (std::string unused = UnusedOption(c, input.kind); !unused.empty()) {
    err << "morvcsv: " << unused << "; " << file << " is " << KindName(input.kind) << ".\n";
    return NothingWritten(list, kind, err);
  }
  CsvText table;
  SheetCharset charset;  // a CSV file's: the other readers give UTF-8
  if (input.kind != InputKind::kCsv) {
    TableRead read = ReadTableOf(input.kind, bytes, c.read, c.encoding);
    if (!read.refusal.empty()) {
      err << TableRefusalText(file, read) << "\n";
      return NothingWritten(list, kind, err);
    }
    table = std::move(read.table);
  } else {
    SheetText text = DecodeSheet(bytes, c.encoding);
    if (text.unknown_charset)
      return BadOption(err, "--encoding " + c.encoding + ": iconv knows no such character set (iconv --list names them)");
    table = ReadCsv(text.utf8, c.separator ? c.separator : FindSeparator(text.utf8));
    // Outlook and Thunderbird on Windows save their exports in its code page.
    const ContactExport* known = table.rows.empty() ? nullptr : ExportOf(table.rows.front().cells, c.import);
    if (known && text.bad_bytes && c.encoding.empty() && !text.marked) {
      text = DecodeSheet(bytes, kWindowsCodePage);
      table = ReadCsv(text.utf8, c.separator ? c.separator : FindSeparator(text.utf8));
      err << file << ": not UTF-8: read as " << kWindowsCodePage << ", as " << ExportName(*known)
          << " saves it on Windows (--encoding NAME reads it as another)\n";
    }
    charset = {text.charset, !c.encoding.empty() || text.charset == kWindowsCodePage, text.bad_bytes > 0};
  }
  bytes = std::string();  // what was read is in the table
  const std::vector<LabelRecord> existing = kind == ListKind::kVersion8 ? ReadLabels(locked) : std::vector<LabelRecord>();
  ImportPlan plan = PlanImport(table, existing, c.import, charset);
  ReadingNotes(file, plan, err);
  if (!plan.problems.empty()) {
    for (const std::string& line : ProblemReport(plan.problems)) err << file << ": " << line << "\n";
    return NothingWritten(list, kind, err);
  }
  if (kind == ListKind::kMissing) {
    // The plan's records are those of an empty list: never written into
    // one another program made meanwhile.
    if (CreateListAsMorvek(list, plan.labels) == EEXIST) {
      err << list << " was made by another program while morvcsv read " << file << ".\n";
      return NothingWritten(list, kind, err);
    }
  } else if (std::string why = WriteLabels(locked, plan.labels); !why.empty()) {
    err << why;
    return kRefused;
  }
  Notes(file, plan, err);
  out << plan.labels.size() << (plan.labels.size() == 1 ? " label" : " labels") << " imported into " << list << ": "
      << plan.added << " added, " << plan.replaced << " replaced.\n";
  return 0;
}

}  // namespace

// Requests for information are answered first, so they need no valid command. The test for empty
// arguments must come before ParseCommand, which reads the first one.
int RunCsv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (auto text = InfoAnswer(args, "morvcsv", kHelp)) {
    out << *text;
    return 0;
  }
  if (args.empty()) return Usage(err);
  Command c;
  // A status of 0 counts as false and goes on to the command; any other is returned at once.
  if (int rc = ParseCommand(args, c, err)) return rc;
  if (c.name == "export") return Export(c, out, err);
  if (c.name == "import") return Import(c, out, err);
  // Reached by an unknown command whose arguments held no option, such as "print LIST".
  return Usage(err);
}

}  // namespace morv
