// morvcsv import of a CSV file from outside: every row read and checked,
// then the list written anew. Byte 0 holds the flags of input_layout.h
// (--replace, a list to create, the default list, the options that read a
// sheet, --lines and --name); the rest is the CSV, contact exports among the
// seeds.
// The header and the list's labels must stay in their records under their
// names, and without --replace as they were; every label the import wrote
// must be one morvek could have saved, by the format's tables (list_model.h):
// a name upper-cased and padded, known modes and justifications, each line
// aligned in its mode's width and padded, no picture. A refused import
// writes nothing.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/list/list_file.h"
#include "common/toolkit/kit_reset.h"
#include "fuzz/harness.h"
#include "fuzz/input_layout.h"
#include "fuzz/list_model.h"
#include "tools/csv/morvcsv.h"

namespace morv {
namespace {

constexpr int kLabels = 3;

// A list of three labels and two free slots.
std::string SmallList() {
  LabelRecord header = BlankRecord();
  header.bytes[kFormatVersionOffset] = kFormatVersion;
  std::string bytes(reinterpret_cast<const char*>(header.bytes.data()), kRecordSize);
  for (const char* name : {"ALPHA", "BETA", "GAMMA", "", ""}) {
    LabelRecord r = BlankRecord();
    r.SetName(name + std::string(kNameMax - std::string(name).size(), ' '));
    r.SetLine(1, name);
    r.SetGraphicFlag(2);
    bytes.append(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
  }
  return bytes;
}

LabelRecord RecordOf(std::string_view list, int k) {
  LabelRecord r;
  std::copy_n(list.begin() + static_cast<std::ptrdiff_t>(k) * kRecordSize, kRecordSize, r.bytes.begin());
  return r;
}

bool LabelsKept(std::string_view before, std::string_view after, bool replace) {
  if (after.size() < before.size() || after.substr(0, kRecordSize) != before.substr(0, kRecordSize)) return false;
  for (int k = 1; k <= kLabels; ++k) {
    const LabelRecord old = RecordOf(before, k), now = RecordOf(after, k);
    if (replace ? now.Name() != old.Name() : now.bytes != old.bytes) return false;
  }
  return true;
}

// A label as morvek saves one: without a picture, or with one (a qr cell's).
bool SavedForm(std::string_view record) {
  using namespace model;
  const std::string_view name = Text(record, kName);
  const uint8_t flag = Byte(record, kFlag.offset);
  if (Byte(record, kName.offset) != 20 || Trimmed(name).empty() || name.front() == ' ' ||
      name.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos || (flag != 1 && flag != 2))
    return false;
  // A line beside a picture holds fewer characters.
  const int layout = flag == 1 ? 1 : 0;
  for (int i = 0; i < kLines; ++i) {
    const uint8_t mode = Byte(record, kModes.offset + i), justification = Byte(record, kJustifications.offset + i);
    if (mode < 1 || mode > 4 || justification < 1 || justification > 3 || Byte(record, kLine[i].offset) != 56) return false;
    const std::string_view line = Text(record, kLine[i]);
    const std::string aligned = Aligned(Trimmed(line), justification, kFieldWidth[layout][mode]);
    if (line != aligned + std::string(56 - aligned.size(), ' ')) return false;
    for (char c : line)
      if (static_cast<uint8_t>(c) < 32) return false;
  }
  return true;
}

// Every label written anew in saved form, under a name of its own; the list
// has grown only by labels.
bool WrittenLabelsSaved(std::string_view before, std::string_view after) {
  using namespace model;
  if (after.size() < before.size() || after.size() % kV8Size) return false;
  std::set<std::string_view> names;
  for (int k = 1; k <= LabelCount(after); ++k) {
    const std::string_view r = Record(after, k);
    if (!names.insert(Trimmed(Text(r, kName))).second) return false;
    if (r != Record(before, k) && !SavedForm(r)) return false;
  }
  return true;
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  if (size == 0) return 0;
  static const std::string kList = SmallList();
  const uint8_t flags = data[0];
  const std::string list = flags & kDefaultName ? "MORVEK.LST" : "FUZZ.LST";
  ResetToolkit();
  Files().Clear();
  if (!(flags & kMissingList)) Files().Put(list, kList);
  Files().Put("IN.CSV", Bytes(data + 1, size - 1));
  std::vector<std::string> args{"import"};
  if (flags & kReplace) args.push_back("--replace");
  if (flags & kTransliterate) args.push_back("--transliterate");
  if (flags & kIgnoreUnknown) args.push_back("--ignore-unknown");
  if (flags & kCp1252) args.insert(args.end(), {"--encoding", "cp1252"});
  if ((flags & kTemplates) == kTemplates)
    args.insert(args.end(), {"--lines", "{Firma}|{Kunde} {Ort}|{Stra\xC3\x9F" "e}|{3}", "--name", "{Kunde}"});
  else if (flags & kDataMatrix) args.push_back("--datamatrix");
  else if (flags & kMapColumns) args.insert(args.end(), {"--map", "name=Kunde", "--map", "line1=Firma"});
  args.insert(args.end(), {list, "IN.CSV"});
  std::ostringstream out, err;
  int code = -1;
  RunToEnd([&] { code = RunCsv(args, out, err); });
  const std::string before = flags & kMissingList ? std::string() : kList, after = Files().Get(list);
  if (code != 0) Expect(after == before);
  else Expect(WrittenLabelsSaved(before, after));
  if (!(flags & kMissingList)) Expect(LabelsKept(kList, after, flags & kReplace));
  return 0;
}
