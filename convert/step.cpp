#include "convert/step.h"

#include <fcntl.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "common/dos_files.h"
#include "common/list/list_access.h"
#include "common/list/list_io.h"
#include "common/list/list_names.h"
#include "convert/v7_record.h"

namespace morv {
namespace {

constexpr const char* kHelp =
    "Usage: morvstep [LIST]\n"
    "Converts the version 7 label list LIST (default MORVEK.LST) in place to the\n"
    "version 8 format that morvek reads. LIST is upper-cased and gets \".LST\"\n"
    "unless it holds it. Version 6 lists go through morvlift first.\n"
    "\n"
    "  --help     this text\n"
    "  --version  the version";

void Say(ConsoleOut& out, const std::string& line) {
  out.Write(line);
  out.LineEnd();
}

bool InV8Format(BufferedReader& in) {
  uint8_t version = 0;
  // A file too short to hold the byte is not in the 8.x format; the size
  // test refuses it next.
  return in.ReadUpTo(&version, 1, kFormatVersionOffset) == 1 && version == kFormatVersion;
}

// Records 0 to n of the list, read through `old`, into MORVEK.TMP beside
// it, then over it. The rename's error, 0 when done; -1 when the temporary
// file cannot be had (said).
int StepList(ConsoleOut& out, BufferedReader& old, int32_t n, std::string& location) {
  RewriteFile tmp;
  if (ListProblem p = tmp.Start(old.path(), {kTempName}); p != ListProblem::kNone) {
    out.LineEnd();
    Refuse(out, tmp.ProblemText(p));
    return -1;
  }
  // 64 records at a time, each 8.x record made in place.
  constexpr int32_t kPiece = 64;
  uint8_t v7[kV7RecordSize * kPiece];
  LabelRecord v8[kPiece];
  for (int32_t k = 0; k <= n; k += kPiece) {
    const int32_t count = std::min(kPiece, n + 1 - k);
    old.Read(v7, static_cast<std::size_t>(count) * kV7RecordSize, int64_t{kV7RecordSize} * k);
    for (int32_t i = 0; i < count; ++i) StepRecordInto(v7 + kV7RecordSize * i, v8[i]);
    if (k == 0) v8[0].bytes[kFormatVersionOffset] = kFormatVersion;
    tmp.Append(v8, sizeof(LabelRecord) * static_cast<std::size_t>(count));
  }
  location = tmp.Location();
  return tmp.ReplaceList();
}

}  // namespace

void StepRecordInto(const uint8_t* v7, LabelRecord& r) {
  std::memcpy(r.bytes.data(), v7, kV7RecordSize);
  std::memset(r.bytes.data() + kV7RecordSize, 0, kRecordSize - kV7RecordSize);
  r.bytes[kNameOffset] = std::min<uint8_t>(r.bytes[kNameOffset], kNameMax);
  for (int i = 1; i <= kLineCount; ++i) {
    uint8_t& length = r.bytes[LabelRecord::LineOffset(i)];
    length = std::min<uint8_t>(length, kLineMax);
  }
}

LabelRecord StepRecord(const uint8_t* v7) {
  LabelRecord r;
  StepRecordInto(v7, r);
  return r;
}

int RunStep(const ProgramArgs& args, ConsoleOut& out) {
  if (AnswerInfoOption(args, out, "morvstep", kHelp)) return 0;
  Say(out, "MORVSTEP, Convert MORVEK v7.x lists to MORVEK v8.x lists");
  Say(out, "");
  const NamedList name = ListFromArguments(args);
  if (!FileExists(name.path)) {
    Say(out, "Cannot find: " + name.shown);
    return 0;
  }
  // Opened for writing, as the list programs open lists: a list that
  // cannot be written is refused. Locked from the first read to the rename.
  ListAccess list;
  if (ListProblem p = OpenLocked(list, LookUpOrStop(name.path).path, O_RDWR, false, LockKind::kExclusive);
      p != ListProblem::kNone)
    return Refuse(out, list, p);
  // One reader for all of it: the list is read once.
  BufferedReader in(list.fd(), list.path());
  if (InV8Format(in)) {
    Say(out, name.shown + " already in v8.x format.");
    return 0;
  }
  const int64_t size = list.Size();
  if (size < kV7ListSize) {
    Say(out, "Must convert using MORVLIFT first, to put it into Ver 7 format.");
    return 0;
  }
  const int64_t need = int64_t{2} * size;
  if (FreeSpace() < need) {
    Say(out, "Not enough disk space available.");
    Say(out, "need at least " + std::to_string(need) + " bytes free.");
    return 0;
  }
  out.Write("Converting " + name.shown + " to MORVEK v8.0 data format. Please Wait...");
  std::string location;
  const int32_t records = static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX) / kV7RecordSize);
  if (int error = StepList(out, in, records - 1, location)) {
    if (error < 0) return 1;
    Say(out, "ERROR: Could not rename");
    Say(out, name.shown + " is unchanged; the converted list is " + location);
    return 1;
  }
  out.DeleteRow();
  Say(out, "Done. " + name.shown + " in Morvek v8.0 format.");
  return 0;
}

}  // namespace morv
