#include "editor/list_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/dos_files.h"
#include "common/run_error.h"
#include "common/toolkit/message_box.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/text.h"
#include "common/toolkit/windows.h"

namespace morv {
namespace {

ListState g_list;

int64_t RecordOffset(int k) { return static_cast<int64_t>(kRecordSize) * k; }

// One byte of MORVEK.LST at a time, each transfer a stop when it fails.
class SettingsFile {
 public:
  explicit SettingsFile(int flags) : path_(ResolveDosName(kDefaultList)) {
    fd_ = open(path_.c_str(), flags);
    if (fd_ < 0) RunError(errno, "open", path_);
  }
  ~SettingsFile() { close(fd_); }
  uint8_t Read(int offset) {
    uint8_t b = 0;
    int64_t n = ReadAt(fd_, &b, 1, offset);
    if (n != 1) RunError(n < 0 ? errno : EIO, "read", path_);
    return b;
  }
  void Write(int offset, uint8_t b) {
    if (!WriteAt(fd_, &b, 1, offset)) RunError(errno, "write", path_);
  }

 private:
  std::string path_;
  int fd_;
};

void ReadNames() {
  ListState& l = g_list;
  for (;;) {
    if (l.LabelCount == kMaxLabels) {
      // The name table is full; the labels after it stay in the file untouched.
      if (ReadAt(l.fd, l.LabelBuffer.bytes.data(), kRecordSize, RecordOffset(kMaxLabels + 1)) == kRecordSize &&
          !IsFreeSlot(l.LabelBuffer))
        MessageBox(11, kWhite, kRed, 2, " This list holds more than 1000 labels: only the first 1000 are shown ",
                   true);
      ReadLabel(kMaxLabels);
      return;
    }
    ++l.LabelCount;
    PutBetween(10, 70, 22, kLightGrey, kBlack, "Reading Label #" + NumberToText(l.LabelCount));
    RefreshWhileBusy();
    LabelRecord r;
    int64_t n = ReadAt(l.fd, r.bytes.data(), kRecordSize, RecordOffset(l.LabelCount));
    if (n < 0) RunError(errno, "read", l.path);
    // A cut-off last record is no record: the buffer keeps the last label.
    if (n == kRecordSize) l.LabelBuffer = r;
    if (n == kRecordSize && !IsFreeSlot(l.LabelBuffer)) {
      l.NameTable[static_cast<std::size_t>(l.LabelCount)] = l.LabelBuffer.Name();
      continue;
    }
    --l.LabelCount;
    return;
  }
}

void CreateList() {
  ListState& l = g_list;
  l.fd = open(l.path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0666);
  if (l.fd < 0) RunError(errno, "create", l.path);
  PutBetween(10, 70, 22, kLightGrey + kBlink, kBlack, "...Creating " + UpperCase(l.ListName) + ".LST List...");
  Refresh();
  l.LabelBuffer = BlankRecord();
  int written = 0;
  for (int k = 0; k <= l.ListSize; ++k) {
    if (FreeSpace() <= kRecordSize) continue;
    if (!WriteAt(l.fd, l.LabelBuffer.bytes.data(), kRecordSize, RecordOffset(written)))
      RunError(errno, "write", l.path);
    ++written;
  }
  l.LabelCount = 0;
  l.ListSize = static_cast<int16_t>(FileSizeOf(l.path) / kRecordSize - 1);
  uint8_t version = kFormatVersion;
  if (!WriteAt(l.fd, &version, 1, kFormatVersionOffset)) RunError(errno, "write", l.path);
}

}  // namespace

ListState& List() { return g_list; }

void ResetList() {
  CloseList();
  g_list = ListState{};
}

void OpenList() {
  ListState& l = g_list;
  l.LabelCount = 0;
  OpenWindow(10, 21, 70, 23, kWhite, kBlack, 1);
  PutText(13, 21, kBlack, kLightGrey, " Morvek v8.4 ");
  std::string name = l.ListName + ".Lst";
  l.path = ResolveDosName(name);
  if (FileExists(name)) {
    l.fd = open(l.path.c_str(), O_RDWR);
    if (l.fd < 0) RunError(errno, "open", l.path);
    ReadNames();
  } else {
    CreateList();
  }
  CloseWindow();
}

void CloseList() {
  if (g_list.fd >= 0) close(g_list.fd);
  g_list.fd = -1;
}

bool ReadLabel(int k) {
  // Into a copy first: a failed read leaves the label being edited as it was.
  LabelRecord r;
  if (ReadAt(g_list.fd, r.bytes.data(), kRecordSize, RecordOffset(k)) != kRecordSize) return false;
  g_list.LabelBuffer = r;
  return true;
}

void ReadLabelOrStop(int k) {
  int64_t n = ReadAt(g_list.fd, g_list.LabelBuffer.bytes.data(), kRecordSize, RecordOffset(k));
  if (n != kRecordSize) RunError(n < 0 ? errno : ENODATA, "read", g_list.path);
}

void WriteLabel(int k) {
  if (!WriteAt(g_list.fd, g_list.LabelBuffer.bytes.data(), kRecordSize, RecordOffset(k)))
    RunError(errno, "write", g_list.path);
}

int FindName(const std::string& name) {
  std::string wanted = TrimSpaces(name);
  for (int k = 1; k <= g_list.LabelCount; ++k)
    if (TrimSpaces(g_list.NameTable[static_cast<std::size_t>(k)]) == wanted) return k;
  return 0;
}

void ReadSettings() {
  SettingsFile f(O_RDONLY);
  Settings& s = g_list.settings;
  s.NextLabel = f.Read(kNextLabelByte);
  if (s.NextLabel > 216) s.NextLabel = 216;
  s.ScreenMode = f.Read(kScreenModeByte);
  if (s.ScreenMode > 2) s.ScreenMode = 1;
  s.OverlayScreen = f.Read(kOverlayScreenByte);
  if (s.OverlayScreen > 2) s.OverlayScreen = 0;
  uint8_t sound = f.Read(kSoundToggleByte);
  if (sound <= 1) s.SoundToggle = sound == 1;
  // Any other value of these two leaves them as they were: off.
  uint8_t erase = f.Read(kEraseOnExitByte);
  if (erase <= 1) s.EraseOnExit = erase == 1;
  s.RunSetup = f.Read(kRunSetupByte) == 1;
}

void StoreSettings() {
  SettingsFile f(O_WRONLY);
  const Settings& s = g_list.settings;
  f.Write(kNextLabelByte, static_cast<uint8_t>(s.NextLabel & 0xFF));
  f.Write(kScreenModeByte, static_cast<uint8_t>(s.ScreenMode));
  f.Write(kOverlayScreenByte, static_cast<uint8_t>(s.OverlayScreen));
  f.Write(kSoundToggleByte, s.SoundToggle ? 1 : 0);
  f.Write(kEraseOnExitByte, s.EraseOnExit ? 1 : 0);
  f.Write(kRunSetupByte, 0);
}

void CreateDefaultSettings() {
  SettingsFile f(O_WRONLY);
  for (int b = 1; b <= 10; ++b) f.Write(b, 1);
  f.Write(kFormatVersionOffset, kFormatVersion);
  f.Write(kNextLabelByte, 5);
}

}  // namespace morv
