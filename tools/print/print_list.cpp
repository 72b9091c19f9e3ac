#include "tools/print/print_list.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "common/dos_files.h"
#include "common/list_io.h"

namespace morv {
namespace {

constexpr int kFirstStartNextLabel = 5;
constexpr int kMostNextLabel = 216;

// The file a list name stands for, or "" when neither it nor NAME.LST is there.
std::string ListFile(const std::string& name) {
  for (const std::string& n : {name, name + ".LST"}) {
    const DosName found = LookUpDosName(n);
    if (found.presence == Presence::kFound) return found.path;
  }
  return "";
}

}  // namespace

bool ReadPrintList(const std::string& name, std::vector<LabelRecord>& labels, std::string& refusal) {
  const std::string path = ListFile(name);
  struct stat st{};
  if (path.empty() || stat(path.c_str(), &st) != 0) {
    refusal = "cannot find " + name;
    return false;
  }
  // A FIFO or device would hang the read, or never end.
  if (!S_ISREG(st.st_mode)) {
    refusal = path + " is not a file";
    return false;
  }
  BufferedReader list(path, O_RDONLY);
  LabelRecord r;
  if (list.ReadUpTo(r.bytes.data(), kRecordSize, 0) != kRecordSize || r.bytes[kFormatVersionOffset] != kFormatVersion) {
    refusal = path + " is not a version 8 label list (morvstep converts version 7 lists)";
    return false;
  }
  // The records in one read; the labels end at the first free slot.
  const int64_t records = std::clamp<int64_t>(list.Size() / kRecordSize - 1, 0, kMaxLabels);
  labels.resize(static_cast<std::size_t>(records));
  list.Read(labels.data(), labels.size() * kRecordSize, kRecordSize);
  labels.erase(std::find_if(labels.begin(), labels.end(), IsFreeSlot), labels.end());
  return true;
}

int NextLabelSetting() {
  const std::string path = ListFile("MORVEK.LST");
  struct stat st{};
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= kNextLabelByte)
    return kFirstStartNextLabel;
  BufferedReader settings(path, O_RDONLY);
  uint8_t next = 0;
  settings.Read(&next, 1, kNextLabelByte);
  return std::min<int>(next, kMostNextLabel);
}

}  // namespace morv
