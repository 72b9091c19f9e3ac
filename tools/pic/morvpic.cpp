/*
 * Carries out the five morvpic commands and turns each outcome into an exit status. RunPic parses
 * the arguments into a Command and calls a handler only with the number of operands it indexes.
 * add and qr each make a name and a picture and meet in Append, which checks the library, adds to
 * it and reports; show and extract meet in ReadPicture, which checks the number; list reads the
 * two record files itself. NameOf and ReadPicture have already printed the reason when they return
 * false, so their callers just return kPicRefused.
 */
#include "tools/pic/morvpic.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "common/graphics/frame_terminal.h"
#include "common/graphics/graphics_screen.h"
#include "common/graphics/png_file.h"
#include "common/program_info.h"
#include "common/render/paper.h"
#include "common/text/cp437.h"
#include "tools/pic/fit_picture.h"
#include "tools/pic/library_append.h"
#include "tools/pic/picture_frame.h"
#include "tools/pic/picture_name.h"
#include "tools/qr/code_picture.h"

namespace morv {
namespace {

constexpr const char* kHelp =
    "Usage: morvpic add LIB IMAGE [--name NAME] [--dither]\n"
    "       morvpic qr LIB TEXT [--name NAME] [--datamatrix]\n"
    "       morvpic list LIB\n"
    "       morvpic show LIB N\n"
    "       morvpic extract LIB N OUT.png\n"
    "\n"
    "Picture libraries for morvek's labels. LIB is a library: the files LIB.SHP\n"
    "(the pictures) and LIB.SDR (their names), found without regard to case; a\n"
    "new one is made in upper case. Pictures are numbered from 1, as list shows.\n"
    "\n"
    "add      makes IMAGE, a PNG or a PBM (P1 or P4), a picture of 88 x 52 dots\n"
    "         and puts it after the last picture of LIB, named NAME: up to 16\n"
    "         characters of code page 437, by default the image's file name\n"
    "         without its extension. The image is scaled to the largest size that\n"
    "         fits as it prints (a dot is 1/120 inch wide and 1/72 inch high, the\n"
    "         image's pixels square) and centred; what is transparent is white.\n"
    "         Darker than half grey is black; with --dither greys become patterns\n"
    "         of dots (error diffusion, for photographs). A missing LIB is created\n"
    "         (its name 1 to 8 characters). Both files are written anew as\n"
    "         LIB.SHP.TMP and LIB.SDR.TMP, synced and renamed over them.\n"
    "         An image that cannot be read, a name with a control character or a\n"
    "         character code page 437 lacks, or a library whose LIB.SHP holds\n"
    "         fewer pictures than LIB.SDR names is refused, and nothing changes.\n"
    "qr       puts a QR code of TEXT (UTF-8) after the last picture of LIB, as add\n"
    "         does, named NAME or the first 16 characters of TEXT. A module is 3\n"
    "         dots wide and 2 high (1/40 x 1/36 inch), centred in the 88 x 52 dots:\n"
    "         the smallest version that holds TEXT (1 or 2), at the strongest error\n"
    "         correction that keeps that version. Up to 32 characters of any text,\n"
    "         47 of capitals, digits and space $%*+-./:, 77 digits; a longer TEXT\n"
    "         is refused. --datamatrix makes a Data Matrix code instead: up to\n"
    "         26 x 26 modules, 44 characters of any text, 64 capitals, 88 digits.\n"
    "list     the numbers and names of the pictures of LIB.\n"
    "show     picture N in the terminal at its printed proportions until a key is\n"
    "         pressed: pixels where the terminal has sixel, kitty or iTerm2\n"
    "         images, else character symbols (MORVEK_GRAPHICS chooses: kitty,\n"
    "         iterm2, sixel or symbols).\n"
    "extract  writes picture N to OUT.png at its size on the label: 3 x 5 pixels\n"
    "         a dot, 360 pixels to the inch. add takes it back dot for dot.\n"
    "\n"
    "In morvek, Alt-G attaches a picture of a library to the label.\n"
    "\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Exit status: 0 done; 1 refused, nothing changed; 2 command line not\n"
    "understood; a failing file operation stops with \"Runtime error N\", N its\n"
    "error number.\n";

int Usage(std::ostream& err) {
  err << "Usage: morvpic add LIB IMAGE [--name NAME] [--dither]\n"
         "       morvpic qr LIB TEXT [--name NAME] [--datamatrix]\n"
         "       morvpic list LIB\n"
         "       morvpic show LIB N\n"
         "       morvpic extract LIB N OUT.png\n"
         "morvpic --help tells more.\n";
  return kPicBadUsage;
}

// A message's text as the terminal shows it: control characters (of a file
// name, say) as their code page 437 glyphs or "?", never as a sequence.
std::string Shown(std::string_view utf8) {
  // Bytes that are not valid UTF-8 cannot be sorted by code point, so they take the way through
  // code page 437 instead.
  std::optional<std::vector<CodePoint>> cps = DecodeUtf8(utf8);
  if (!cps) return Cp437ToUtf8(Utf8ToCp437(utf8));
  std::string out;
  for (const CodePoint& c : *cps) {
    // ESC (0x1B) comes out as the arrow at that place in code page 437. Newline and tab are
    // replaced too, so a message stays on one line. The controls from 0x80 to 0x9F become "?"
    // below, because those bytes are unrelated letters and signs in code page 437.
    if (c.cp < 0x20 || c.cp == 0x7F) out += Cp437ToUtf8(static_cast<uint8_t>(c.cp));
    else if (c.cp >= 0x80 && c.cp < 0xA0) out += '?';
    else out += c.utf8;
  }
  return out;
}

// Callers pass raw text, file names included: it is filtered here, and filtering it earlier as
// well is not needed.
int Refuse(std::ostream& err, const std::string& why) {
  err << "morvpic: " << Shown(why) << "\n";
  return kPicRefused;
}

// LIB without the extension of either of its files, if it was given one.
std::string LibraryName(std::string lib) {
  for (std::string_view ext : {kPictureFileExtension, kNameFileExtension}) {
    // A name that is nothing but an extension is kept, as cutting it would leave no name.
    if (lib.size() <= ext.size()) continue;
    std::string end = lib.substr(lib.size() - ext.size());
    // The lambda takes unsigned char because toupper is undefined for negative values, which bytes
    // above 0x7F can be as plain char.
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::toupper(c); });
    if (end == ext) {
      lib.resize(lib.size() - ext.size());
      // One extension at most is cut: "A.SDR.SHP" becomes "A.SDR", where going on would make it
      // "A".
      break;
    }
  }
  return lib;
}

// `named` tells whether --name was given, so an empty name given on purpose is judged as it is and
// not replaced by the default.
struct Command {
  std::string name;
  std::vector<std::string> operands;
  std::string picture_name;
  bool named = false, dither = false, data_matrix = false;
};

// False for options the command does not take.
bool ParseCommand(const std::vector<std::string>& args, Command& c) {
  // Needs at least one argument; RunPic tests for that first.
  c.name = args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool adds = c.name == "add" || c.name == "qr";
    // The next argument is the name whatever it looks like: "--name --dither" names the picture
    // "--dither". A second --name, or one with nothing after it, falls through to the refusal of
    // unknown options.
    if (adds && a == "--name" && i + 1 < args.size() && !c.named) {
      c.picture_name = args[++i];
      c.named = true;
    } else if (c.name == "add" && a == "--dither") {
      c.dither = true;
    } else if (c.name == "qr" && a == "--datamatrix") {
      c.data_matrix = true;
    } else if (a.starts_with("--")) {
      // Only two dashes mark an option, so "-x" is an operand. A file whose name begins with "--"
      // can be given as "./--x.png".
      return false;
    } else {
      c.operands.push_back(a);
    }
  }
  return true;
}

// The picture's name: --name, else what the picture is made from gives.
// False after saying why not.
bool NameOf(const Command& c, const std::string& given, const char* what, PictureNameRecord& name,
            std::ostream& err) {
  std::string reason;
  // A --name that cannot be used is an error and never falls back to `given`. For a default name
  // the message also says where it came from, since the user did not type it.
  if (PictureNameOf(c.named ? c.picture_name : given, name, reason)) return true;
  Refuse(err, reason + (c.named ? "" : std::string(" (") + what + "; give one with --name)"));
  return false;
}

// The picture put after the last of the command's library, and said so.
int Append(const Command& c, const PictureImage& picture, const PictureNameRecord& name, const std::string& made_of,
           std::ostream& out, std::ostream& err) {
  const std::string library = LibraryName(c.operands[0]);
  LibraryFiles files;
  if (std::string reason; !CheckLibrary(library, files, reason)) return Refuse(err, reason);
  // AppendPicture looks at the library again and updates `files`, so the report below is right
  // even if another run added a picture after the check above.
  if (std::string failed = AppendPicture(library, files, picture, name); !failed.empty()) return Refuse(err, failed);
  // `exists` is still false after a new library has been made, which is how the report knows to
  // say so.
  const std::string made = files.exists ? "" : files.shp + " and " + files.sdr + " made; ";
  // `count` is the number before the addition: with 3 names there already, the new picture is
  // number 4.
  out << Shown(made + "\"" + ShownName(name) + "\" is picture " + std::to_string(files.count + 1) + " of " + library +
               " (" + made_of + ").")
      << "\n";
  return 0;
}

int Add(const Command& c, std::ostream& out, std::ostream& err) {
  const std::string& image_file = c.operands[1];
  PictureNameRecord name;
  // The name is settled before the image is opened, so a bad one is refused without decoding
  // anything.
  if (!NameOf(c, NameFromFile(image_file), "the image's file name", name, err)) return kPicRefused;
  ImageFile image(image_file);
  if (!image.error().empty()) return Refuse(err, image.error());
  DotGreys greys;
  std::string reason;
  const bool read = ReadImage(image, greys, reason);
  // Asked before `read` is: ImageBytes gives 0 bytes both at the end and on a read error, so a
  // reader may blame the image for a failing file. The file's own error is the true reason.
  if (!image.error().empty()) return Refuse(err, image.error());
  if (!read) return Refuse(err, image_file + ": " + reason);
  // The fitted size before centring, for the report; the picture itself is always the full 88 x 52
  // dots.
  const DotSize size = greys.size();
  return Append(c, FitPicture(greys, c.dither ? Conversion::kDither : Conversion::kThreshold), name,
                std::to_string(size.width) + " x " + std::to_string(size.height) + " dots", out, err);
}

int Qr(const Command& c, std::ostream& out, std::ostream& err) {
  const std::string& text = c.operands[1];
  const CodePicture code = MakeCodePicture(text, c.data_matrix ? MatrixCode::kDataMatrix : MatrixCode::kQr);
  // `code.text` has two uses: the reason when `ok` is false, and the description of the code for
  // the report when it is true.
  if (!code.ok) return Refuse(err, "the text: " + code.text);
  PictureNameRecord name;
  if (!NameOf(c, FirstNameCharacters(text), "the first characters of the text", name, err)) return kPicRefused;
  return Append(c, code.picture, name, code.text, out, err);
}

int List(const Command& c, std::ostream& out, std::ostream& err) {
  const std::string library = LibraryName(c.operands[0]);
  // Opened as two separate record files, so names whose pictures are missing can still be listed
  // and marked.
  RecordFile pictures(LibraryFile(library, kPictureFileExtension), kPictureSize);
  RecordFile names(LibraryFile(library, kNameFileExtension), kPictureNameSize);
  for (const RecordFile* f : {&pictures, &names})
    if (!f->ok()) return Refuse(err, f->problem().Text());
  const int count = names.Count(), held = pictures.Count();
  // As wide as the largest number, to line the names up: with 120 names the width is 3 and 7 is
  // printed as "  7".
  const int width = static_cast<int>(std::to_string(std::max(count, 1)).size());
  PictureNameRecord name;
  // A name that cannot be read ends the list at that point.
  for (int i = 0; i < count && names.Read(i, name.data()); ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%*d  ", width, i + 1);
    out << number << ShownName(name);
    // `i` counts from 0, so with 5 pictures held the first name marked is i = 5, shown as number
    // 6.
    if (i >= held) out << "  (no picture: " << Shown(pictures.problem().file) << " ends before it)";
    else if (name[0] < 0x20) out << "  (not listed by morvek: the name begins with a control character)";
    out << "\n";
  }
  if (count == 0) out << Shown(names.problem().file) << " names no pictures.\n";
  return 0;
}

// Picture N of the command's library; false after saying why not.
bool ReadPicture(const Command& c, PictureImage& picture, PictureNameRecord& name, std::ostream& err) {
  const std::string library = LibraryName(c.operands[0]);
  PictureLibrary files(library);
  if (!files.ok()) {
    Refuse(err, files.problem().Text());
    return false;
  }
  const std::string& n = c.operands[1];
  const int count = files.NameCount();
  int number = 0;
  // The order matters: stoi throws on an empty or non-numeric string, and runs only after those
  // tests. Nine digits are at most 999999999, which fits an int. "007" is taken as 7, while "+1"
  // and "-1" are refused for their signs.
  if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos ||
      (number = std::stoi(n)) < 1 || number > count) {
    Refuse(err, LibraryFile(library, kNameFileExtension) + " names " + std::to_string(count) +
                    (count == 1 ? " picture" : " pictures") + ", numbered from 1: there is no picture " + n);
    return false;
  }
  std::string text;
  // The number was checked against the names only, so the picture file may still end before it.
  if (!files.Read(number - 1, picture, text)) {
    Refuse(err, LibraryFile(library, kPictureFileExtension) + " ends before picture " + n);
    return false;
  }
  name = NameRecord(text);
  return true;
}

int Show(const Command& c, std::ostream& err) {
  PictureImage picture;
  PictureNameRecord name;
  if (!ReadPicture(c, picture, name, err)) return kPicRefused;
  // The caption is code page 437: the part from the command line is converted from UTF-8, and the
  // name is joined on as its record has it.
  const std::string caption = Utf8ToCp437(LibraryName(c.operands[0]) + "  picture " + c.operands[1] + "  ") +
                              TrimmedName(name) + "  (any key leaves)";
  // Set up only after the picture has been read, so that a refusal is printed on the terminal as
  // it was.
  FrameTerminal terminal("morvpic");
  if (!terminal.ok()) return kPicRefused;
  // The frame must be in place before the call below, which is handed only the caption.
  GraphicsFrame() = PictureFrame(picture);
  ShowFrameAndReadKey(caption);
  return 0;
}

int Extract(const Command& c, std::ostream& out, std::ostream& err) {
  PictureImage picture;
  PictureNameRecord name;
  if (!ReadPicture(c, picture, name, err)) return kPicRefused;
  const std::string& png = c.operands[2];
  // Uses the same PictureFrame as show does, here with the resolution passed along for the PNG.
  if (std::string error; !WritePng(PictureFrame(picture), png, error, kPixelsPerInch))
    return Refuse(err, png + ": " + error);
  out << Shown("\"" + ShownName(name) + "\" written to " + png + ".") << "\n";
  return 0;
}

}  // namespace

int RunPic(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Comes before parsing, which would refuse --help and --version as unknown options.
  if (auto text = InfoAnswer(args, "morvpic", kHelp)) {
    out << *text;
    return 0;
  }
  Command c;
  if (args.empty() || !ParseCommand(args, c)) return Usage(err);
  // The counts must match exactly, because the handlers index `operands` unchecked. An unknown
  // command or a wrong count, such as "add LIB" alone, ends at the usage text below.
  const std::size_t n = c.operands.size();
  if (c.name == "add" && n == 2) return Add(c, out, err);
  if (c.name == "qr" && n == 2) return Qr(c, out, err);
  if (c.name == "list" && n == 1) return List(c, out, err);
  if (c.name == "show" && n == 2) return Show(c, err);
  if (c.name == "extract" && n == 3) return Extract(c, out, err);
  return Usage(err);
}

}  // namespace morv
