#include "convert/lift.h"

#include <fcntl.h>

#include <string>

#include "common/contact.h"
#include "common/dos_files.h"
#include "common/list/list_access.h"
#include "common/list/list_io.h"
#include "common/list/list_names.h"
#include "common/platform/speaker.h"
#include "common/run_error.h"
#include "common/text/text.h"
#include "convert/v7_record.h"

namespace morv {
namespace {

constexpr std::string_view kBannerTitle = "MORVEK v6.x to v7.x List Conversion Program, ";

constexpr const char* kHelp =
    "Usage: morvlift [NAME]\n"
    "Converts the version 6 label list NAME.LST (default MORVEK.LST) in place to\n"
    "version 7; morvstep then brings it to version 8. Give NAME without \".LST\".\n"
    "\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "MORVEK_SOUND=off silences the closing chirp.";

constexpr int kBarWidth = 50;
constexpr uint8_t kShade = 176, kBlock = 219;  // ░ █
// 500 / 50 = 10. The bar fills exactly only while the label count is a multiple of the bar width.
constexpr int kRecordsPerBlock = kV6Labels / kBarWidth;

// A bar of 50 shade characters with its caption; `record` (1 to 500) gives
// each record of the phase, and a block covers the bar after every tenth.
template <typename RecordFor>
void BarPhase(ConsoleOut& out, RewriteFile& tmp, std::string_view caption, RecordFor record) {
  // Shades and caption go out first and the cursor returns to column 1, so each block written
  // below covers one shade and the caption stays.
  out.Write(std::string(kBarWidth, static_cast<char>(kShade)) + " " + std::string(caption));
  out.ColumnOne();
  for (int k = 1; k <= kV6Labels; ++k) {
    LabelRecord r = record(k);
    // Only the 7.x part of the record is written; a LabelRecord goes on after it with the picture.
    tmp.Append(r.bytes.data(), kV7RecordSize);
    if (k % kRecordsPerBlock == 0) out.Write(std::string(1, static_cast<char>(kBlock)));
  }
}

// False when the temporary file cannot be had (said).
bool LiftList(const ListAccess& list, ConsoleOut& out) {
  RewriteFile tmp;
  if (ListProblem p = tmp.Start(list.path(), {kTempName}); p != ListProblem::kNone) {
    Refuse(out, tmp.ProblemText(p));
    return false;
  }
  BufferedReader old(list.fd(), list.path());
  const LabelRecord blank = BlankRecord();
  uint8_t v6[kV6RecordSize];
  tmp.Append(blank.bytes.data(), kV7RecordSize);  // the header
  BarPhase(out, tmp, "Converting Old List", [&](int k) {
    // The old list has no header: label 1 is at offset 0 and label 500 at 330 * 499 = 164670.
    old.Read(v6, sizeof v6, int64_t{kV6RecordSize} * (k - 1));
    return LiftRecord(v6);
  });
  out.LineEnd();
  // Header, 500 converted and 500 blank records make the 1001 that kV7ListSize stands for.
  BarPhase(out, tmp, "Creating 500 Blank Labels", [&](int) { return blank; });
  if (int error = tmp.ReplaceList()) {
    RunError(error, "rename",
             tmp.path() + " to " + list.path() + " (" + list.path() + " is unchanged, the converted list is " +
                 tmp.Location() + ")");
  }
  return true;
}

}  // namespace

// The mode byte is a character, so '1' is matched as a digit and not as the value 1.
uint8_t LiftMode(uint8_t digit) {
  switch (digit) {
    case '1': return kEnlarged;
    case '2': return kCondensed;
    case '3': return kUnderlined;
    case '4': return kNormal;
    default: return 0;
  }
}

LabelRecord LiftRecord(const uint8_t* v6) {
  static const LabelRecord kBlank = BlankRecord();
  LabelRecord r = kBlank;
  std::string_view raw(reinterpret_cast<const char*>(v6), kV6NameSize);
  // Leading spaces go before the cut, so they use up none of the kNameMax places; the end is
  // trimmed last because the cut itself can leave a space there.
  std::string name = Trim(TrimMode::kEnd, ' ', FirstChars(kNameMax, Trim(TrimMode::kStart, ' ', raw)));
  if (!name.empty()) r.SetName(name);  // else the blank record's 20 spaces: a free slot
  for (int i = 1; i <= kLineCount; ++i) {
    const uint8_t* block = v6 + kV6LineBlock + kV6LineBlockSize * (i - 1);
    r.SetMode(i, LiftMode(block[0]));
    std::string_view text(reinterpret_cast<const char*>(block + 1), kLineMax);
    // A 6.x line was centred by spaces typed before it. They are dropped and justification 2 takes
    // their place; a line of spaces only becomes an empty one.
    bool centred = text[0] == ' ';
    r.SetLine(i, centred ? Trim(TrimMode::kStart, ' ', text) : std::string(text));
    r.SetJustification(i, centred ? 2 : 1);
  }
  return r;
}

void Chirp() {
  Speaker& s = TheSpeaker();
  s.Tone(200, 2);
  s.Tone(400, 1);
  s.Tone(300, 4);
  s.Tone(100, 2);
  s.Silence();
}

int RunLift(const ProgramArgs& args, ConsoleOut& out) {
  if (AnswerInfoOption(args, out, "morvlift", kHelp)) return 0;
  out.ClearScreen();
  out.Write(std::string(kBannerTitle) + std::string(kLiftCredit));
  out.LineEnd();
  out.LineEnd();
  const std::string base = args.empty() ? "MORVEK" : args[0];
  const std::string list = base + ".LST";
  // Locked from the first read to the rename.
  ListAccess old;
  if (ListProblem p = OpenLocked(old, LookUpOrStop(list).path, O_RDWR, false, LockKind::kExclusive);
      p != ListProblem::kNone)
    return Refuse(out, old, p);
  const int64_t size = old.Size();
  if (size != kV6ListSize) {
    out.Write(base + (size == kV7ListSize ? ".LST is already in v7.x format. Conversion Aborted!!"
                                          : ".LST is not a MORVEK list file. Conversion Aborted!!"));
    out.LineEnd();
    Chirp();
    return 0;
  }
  if (!LiftList(old, out)) return 1;
  Chirp();
  out.ClearFromRow(3);
  out.Write(base + ".LST Converted.");
  out.LineEnd();
  out.Write("You can now use " + base + ".LST in MORVEK v7.0");
  out.LineEnd();
  out.LineEnd();
  // The messages fill rows 3 and 4 and the line ends lead to row 6; this goes back to the row just
  // below the text.
  out.PlaceCursor(1, 5);
  return 0;
}

}  // namespace morv
