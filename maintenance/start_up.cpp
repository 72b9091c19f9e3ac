#include "maintenance/start_up.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "common/contact.h"
#include "common/dos_files.h"
#include "common/list/list_file.h"
#include "common/text/text.h"
#include "common/toolkit/console.h"
#include "common/toolkit/screen.h"
#include "maintenance/tidy_exit.h"
#include "maintenance/tidy_table.h"

namespace morv {
namespace {

void SayAndEnd(std::string_view line1, std::string_view line2 = {}) {
  ConWrite(line1);
  ConLineEnd();
  if (!line2.empty()) {
    ConWrite(line2);
    ConLineEnd();
  }
  throw TidyExit{0};
}

// A drive letter ("A:...") names no place on Linux: such a list never exists.
bool HasDriveLetter(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

bool ListExists(std::string_view name) { return !HasDriveLetter(name) && FileExists(name); }

// The table holds 1000 labels; a list whose labels go on past slot 1000
// would lose them in the rewrite. Only a list longer than that is read here.
bool LabelsPastLastSlot(int64_t size) {
  if (size / kRecordSize - 1 <= kMaxLabels) return false;
  ReadList(LockKind::kShared);
  LabelRecord r;
  bool past = true;
  for (int k = 1; k <= kMaxLabels + 1 && past; ++k) past = ReadRecord(Tidy().as_read, k, r) && !IsFreeSlot(r);
  return past;
}

}  // namespace

std::string ListNameFrom(std::string_view arg) {
  std::string name(arg);
  std::replace(name.begin(), name.end(), '\\', '/');
  std::size_t base = name.rfind('/') + 1;  // 0 when there is no directory part
  std::size_t upper_from = HasDriveLetter(name) ? 0 : base;
  name = name.substr(0, upper_from) + UpperCase(name.substr(upper_from));
  if (UpperCase(name).find(".LST") == std::string::npos) name += ".LST";
  return name;
}

void StartUp(const std::vector<std::string>& args) {
  SetTextColours(kWhite, kBlack);
  ClearArea(1, 1, kCols, kRows, kWhite, kBlack);
  PutText(1, 1, kWhite, kBlue, "MORVTIDY " + std::string(kTidyVersion) + " - " + std::string(kAuthorCredit));
  Recolour(1, 1, kCols, 1, kWhite, kBlue);
  PlaceCursor(1, 3);

  TidyState& t = Tidy();
  t.ListName = args.empty() ? std::string(kDefaultList) : ListNameFrom(args[0]);
  if (!ListExists(t.ListName)) {
    t.ListName = kDefaultList;
    if (!FileExists(t.ListName)) SayAndEnd(t.ListName + " does not exist");
  }

  // A list that is there but cannot be opened stops here with the reason;
  // one that is not a file, or too short to be a list, is refused. It is
  // read once the questions are answered.
  OpenList();
  const int64_t size = t.list.Size();
  t.SlotCount = static_cast<int16_t>(std::min<int64_t>(size / kRecordSize - 1, kMaxLabels));
  if (LabelsPastLastSlot(size))
    SayAndEnd(t.ListName + " holds more than 1000 labels, more than MORVTIDY can keep.",
              "Nothing was changed.");

  int64_t needed = 2 * static_cast<int64_t>(size);
  if (FreeSpace() < needed)
    SayAndEnd("Not enough space to create temporary file.",
              "Need at least " + std::to_string(needed) + " bytes free.");
}

}  // namespace morv
