#include "editor/list_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/dos_files.h"
#include "common/file_ops.h"
#include "common/list/list_io.h"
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
  explicit SettingsFile(int flags) : path_(LookUpOrStop(kDefaultList).path) {
    fd_ = Ops().open(path_.c_str(), flags, 0);
    if (fd_ < 0) RunError(errno, "open", path_);
  }
  ~SettingsFile() {
    if (fd_ >= 0) close(fd_);
  }
  uint8_t Read(int offset) {
    uint8_t b = 0;
    int64_t n = ReadAt(fd_, &b, 1, offset);
    if (n != 1) RunError(n < 0 ? errno : EIO, "read", path_);
    return b;
  }
  void Write(int offset, uint8_t b) {
    if (!WriteAt(fd_, &b, 1, offset)) RunError(errno, "write", path_);
  }
  // After writes: the bytes on the disk, the file closed.
  void Sync() {
    if (Ops().fdatasync(fd_) != 0) RunError(errno, "sync", path_);
    int fd = fd_;
    fd_ = -1;
    if (Ops().close(fd) != 0) RunError(errno, "close", path_);
  }

 private:
  std::string path_;
  int fd_;
};

void ShowReading(int k) {
  PutBetween(10, 70, 22, kLightGrey, kBlack, "Reading Label #" + NumberToText(k));
  RefreshWhileBusy();
}

void ReadNames() {
  ListState& l = g_list;
  NamesRead read = morv::ReadNames(l.fd, l.path, l.NameTable, ShowReading);
  l.LabelCount = read.count;
  // After a cut-off last record the buffer keeps the last label.
  if (read.got_record) l.LabelBuffer = read.last;
  // The name table is full; the labels after it stay in the file untouched.
  if (read.more)
    MessageBox(11, kWhite, kRed, 2, " This list holds more than 1000 labels: only the first 1000 are shown ", true);
}

void OpenListWindow() {
  OpenWindow(10, 21, 70, 23, kWhite, kBlack, 1);
  PutText(13, 21, kBlack, kLightGrey, " Morvek v8.4 ");
}

// The list file open from now on, and which file it is.
void KeepOpen(int fd, const std::string& path) {
  ListState& l = g_list;
  l.fd = fd;
  l.path = path;
  struct stat st;
  if (fstat(fd, &st) == 0) {
    l.device = st.st_dev;
    l.inode = st.st_ino;
  }
}

void ReadList(const std::string& path) {
  int fd = Ops().open(path.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) RunError(errno, "open", path);
  KeepOpen(fd, path);
  ReadNames();
}

void CreateList(const std::string& path, NewList created) {
  ListState& l = g_list;
  PutBetween(10, 70, 22, kLightGrey + kBlink, kBlack, "...Creating " + UpperCase(l.ListName) + ".LST List...");
  Refresh();
  l.LabelBuffer = BlankRecord();
  const std::vector<uint8_t> bytes = NewListBytes(l.ListSize, created);
  KeepOpen(CreateWhole(path, bytes), path);
  l.LabelCount = 0;
  l.ListSize = static_cast<int16_t>(static_cast<int64_t>(bytes.size()) / kRecordSize - 1);
}

}  // namespace

ListState& List() { return g_list; }

void ResetList() {
  CloseList();
  g_list = ListState{};
}

void OpenList(NewList created) {
  ListState& l = g_list;
  l.LabelCount = 0;
  OpenListWindow();
  DosName list = LookUpOrStop(l.ListName + ".Lst");
  if (list.presence == Presence::kFound)
    ReadList(list.path);
  else
    CreateList(list.path, created);
  CloseWindow();
}

void CloseList() {
  ListState& l = g_list;
  if (l.fd < 0) return;
  int fd = l.fd;
  l.fd = -1;
  if (Ops().close(fd) != 0) RunError(errno, "close", l.path);
}

bool ReopenListIfReplaced() {
  ListState& l = g_list;
  if (l.fd < 0) return false;
  DosName now = LookUpOrStop(l.ListName + ".Lst");
  struct stat st;
  if (Ops().stat(now.path.c_str(), &st) == 0 && st.st_dev == l.device && st.st_ino == l.inode) return false;
  LabelRecord editing = l.LabelBuffer;
  CloseList();
  for (std::string& n : l.NameTable) n.clear();
  l.LabelCount = 0;
  OpenListWindow();
  ReadList(now.path);  // a list no longer there at all is the run-time stop
  CloseWindow();
  l.LabelBuffer = editing;
  return true;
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
  if (Ops().fdatasync(g_list.fd) != 0) RunError(errno, "sync", g_list.path);
}

int FindName(const std::string& name) { return morv::FindName(g_list.NameTable, g_list.LabelCount, name); }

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
  f.Sync();
}

}  // namespace morv
