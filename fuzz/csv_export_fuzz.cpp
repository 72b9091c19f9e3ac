// morvcsv export of a list from outside (the input): its kind, its labels up
// to the first free slot, each written as a CSV row; then that CSV imported
// with --replace into the same list. Where every label is one the CSV can
// carry (by the format's tables, list_model.h), the import must take it and
// each label must come back the same: its name, its lines' texts, modes and
// justifications, its picture. An import that refuses leaves the list as it
// was.
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "common/toolkit/kit_reset.h"
#include "fuzz/harness.h"
#include "fuzz/list_model.h"
#include "tools/csv/morvcsv.h"

namespace morv {
namespace {

using namespace model;

// Codes 0 to 31 are printer control codes, which no label line takes.
bool Printable(std::string_view text) {
  for (char c : text)
    if (static_cast<uint8_t>(c) < 32) return false;
  return true;
}

// A label the CSV carries whole: a name in upper case, each line's text
// fitting its mode beside the picture or without, modes, justifications
// and the graphic flag with names in the CSV.
bool Carried(std::string_view record) {
  const std::string_view name = Trimmed(Text(record, kName));
  if (!Printable(name) || name.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos) return false;
  const uint8_t flag = Byte(record, kFlag.offset);
  if (flag != 1 && flag != 2) return false;
  for (int i = 0; i < kLines; ++i) {
    const uint8_t mode = Byte(record, kModes.offset + i), justification = Byte(record, kJustifications.offset + i);
    const std::string_view line = Trimmed(Text(record, kLine[i]));
    if (mode < 1 || mode > 4 || justification < 1 || justification > 3 || !Printable(line) ||
        line.size() > static_cast<std::size_t>(kFieldWidth[flag == 1][mode]))
      return false;
  }
  return true;
}

bool EveryLabelCarried(std::string_view list) {
  std::set<std::string_view> names;
  for (int k = 1; k <= LabelCount(list); ++k)
    if (!Carried(Record(list, k)) || !names.insert(Trimmed(Text(Record(list, k), kName))).second) return false;
  return true;
}

bool SameLabel(std::string_view a, std::string_view b) {
  if (Trimmed(Text(a, kName)) != Trimmed(Text(b, kName)) || Byte(a, kFlag.offset) != Byte(b, kFlag.offset))
    return false;
  if (Byte(a, kFlag.offset) == 1 && a.substr(kPicture.offset, kPicture.width) != b.substr(kPicture.offset, kPicture.width))
    return false;
  for (int i = 0; i < kLines; ++i)
    if (Byte(a, kModes.offset + i) != Byte(b, kModes.offset + i) ||
        Byte(a, kJustifications.offset + i) != Byte(b, kJustifications.offset + i) ||
        Trimmed(Text(a, kLine[i])) != Trimmed(Text(b, kLine[i])))
      return false;
  return true;
}

// The header, each label the same, and every record after the labels as it was.
bool SameList(std::string_view before, std::string_view after) {
  const int count = LabelCount(before);
  if (after.size() != before.size() || Record(after, 0) != Record(before, 0)) return false;
  for (int k = 1; !Record(before, k).empty(); ++k)
    if (k <= count ? !SameLabel(Record(before, k), Record(after, k)) : Record(before, k) != Record(after, k))
      return false;
  return true;
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  ResetToolkit();
  Files().Clear();
  const std::string_view list = Bytes(data, size);
  Files().Put("FUZZ.LST", list);
  std::ostringstream csv, err;
  int exported = -1, imported = -1;
  RunToEnd([&] { exported = RunCsv({"export", "FUZZ"}, csv, err); });
  if (exported != 0) return 0;
  Files().Put("OUT.CSV", csv.str());
  std::ostringstream out;
  RunToEnd([&] { imported = RunCsv({"import", "--replace", "FUZZ", "OUT.CSV"}, out, err); });
  const std::string after = Files().Get("FUZZ.LST");
  if (EveryLabelCarried(list)) Expect(imported == 0 && SameList(list, after));
  else if (imported != 0) Expect(after == list);
  return 0;
}
