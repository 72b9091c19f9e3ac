// morvcsv import of a CSV file from outside: every row read and checked,
// then the list written anew. Byte 0 holds the flags of input_layout.h
// (--replace, a list to create, the default list, the options that read a
// sheet); the rest is the CSV.
// The header and the list's labels must stay in their records under their
// names, and without --replace as they were.
#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/list/list_file.h"
#include "common/toolkit/kit.h"
#include "fuzz/harness.h"
#include "fuzz/input_layout.h"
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
  if (flags & kDataMatrix) args.push_back("--datamatrix");
  if (flags & kMapColumns) args.insert(args.end(), {"--map", "name=Kunde", "--map", "line1=Firma"});
  args.insert(args.end(), {list, "IN.CSV"});
  std::ostringstream out, err;
  RunToEnd([&] { RunCsv(args, out, err); });
  if (!(flags & kMissingList)) Expect(LabelsKept(kList, Files().Get(list), flags & kReplace));
  return 0;
}
