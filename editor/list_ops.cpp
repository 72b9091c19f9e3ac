#include "editor/list_ops.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/dos_files.h"
#include "common/file_ops.h"
#include "common/list/list_io.h"
#include "common/run_error.h"
#include "common/text/text.h"
#include "common/toolkit/message_box.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"
#include "editor/version_text.h"

namespace morv {
namespace {

ListState g_list;

// ReadLabel's records: 64 are 57 KB, read in a few microseconds.
constexpr std::size_t kReadAhead = 64;
constexpr auto kReadAheadLife = std::chrono::milliseconds(50);

std::string ListFileName() { return g_list.ListName + ".Lst"; }

void OpenListWindow() {
  OpenWindow(10, 21, 70, 23, kWhite, kBlack, 1);
  PutText(13, 21, kBlack, kLightGrey, " Morvek " + std::string(kMorvekVersion) + " ");
}

void ShowReading(int k) {
  PutBetween(10, 70, 22, kLightGrey, kBlack, "Reading Label #" + NumberToText(k));
  RefreshWhileBusy();
}

// The names of the locked list into the table. At the opening, as it is
// shown, the last record read is left in LabelBuffer; a command's reading
// keeps the label being edited.
void ReadNamesOfList(bool opening) {
  ListState& l = g_list;
  for (std::string& n : l.NameTable) n.clear();
  NamesRead read = ReadNames(l.File.fd(), l.File.path(), l.NameTable, opening ? ShowReading : nullptr);
  l.LabelCount = read.count;
  l.NamesOf = l.File.id();
  // After a cut-off last record the buffer keeps the last label.
  if (opening && read.got_record) l.LabelBuffer = read.last;
  // The name table is full; the labels after it stay in the file untouched.
  if (read.more)
    MessageBox(11, kWhite, kRed, 2, " This list holds more than 1000 labels: only the first 1000 are shown ", true);
}

void SayInBox(const std::string& text) { MessageBox(11, kWhite, kRed, 2, text, true); }

void ForgetNames() {
  ListState& l = g_list;
  for (std::string& n : l.NameTable) n.clear();
  l.LabelCount = 0;
  l.NamesOf = {};
}

// A problem met by a command: said (once, while it stays the same), and the
// list left alone; one that lasts leaves no names to show. Giving up a wait
// needs no word.
void SayProblem(ListProblem p) {
  ListState& l = g_list;
  std::string text;
  switch (p) {
    case ListProblem::kNone:
    case ListProblem::kGaveUp: return;
    case ListProblem::kCannotLock: SayInBox(l.File.ProblemText(p)); return;
    case ListProblem::kMissing:
      text = l.File.path() + " is no longer there. F9 S makes it anew; F2 opens another list.";
      break;
    case ListProblem::kNotAFile:
    case ListProblem::kTooShort: text = l.File.ProblemText(p) + ". F2 opens another list."; break;
    case ListProblem::kCannotOpen: text = l.File.ProblemText(p); break;
  }
  l.File.Close();
  ForgetNames();
  if (text == l.Unusable) return;
  l.Unusable = text;
  SayListUnusable();
}

}  // namespace

void SayListUnusable() { SayInBox(g_list.Unusable); }

namespace {

ListProblem OpenExisting(const std::string& path) {
  ListState& l = g_list;
  if (ListProblem p = OpenLocked(l.File, path, O_RDWR, true, LockKind::kShared); p != ListProblem::kNone) return p;
  ReadNamesOfList(true);
  l.File.Unlock();
  l.Unusable.clear();
  return ListProblem::kNone;
}

// Made whole beside its name, then named without replacing anything: a list
// another program made meanwhile is opened instead. A failure is the
// run-time stop.
ListProblem CreateList(const std::string& path, NewList created) {
  ListState& l = g_list;
  PutBetween(10, 70, 22, kLightGrey + kBlink, kBlack, "...Creating " + UpperCase(l.ListName) + ".LST List...");
  Refresh();
  const std::vector<uint8_t> bytes = NewListBytes(l.ListSize, created);
  if (int error = CreateWhole(path, bytes)) return error == EEXIST ? OpenExisting(path) : ListProblem::kGaveUp;
  // Only what fitted on the disk was written: it may be less than a record.
  if (ListProblem p = l.File.Open(path, O_RDWR, false); p != ListProblem::kNone) return p;
  l.LabelBuffer = BlankRecord();
  ForgetNames();
  l.NamesOf = l.File.id();
  l.Unusable.clear();
  l.ListSize = static_cast<int16_t>(static_cast<int64_t>(bytes.size()) / kRecordSize - 1);
  return ListProblem::kNone;
}

ListProblem OpenOrCreate(NewList created) {
  OpenListWindow();
  DosName list = LookUpOrStop(ListFileName());
  ListProblem p = list.presence == Presence::kFound ? OpenExisting(list.path) : CreateList(list.path, created);
  CloseWindow();
  return p;
}

// MORVEK.LST for its settings, locked as `kind`; a list that cannot be used
// ends the program here, at start-up.
ListAccess OpenSettings(int flags, LockKind kind) {
  ListAccess f;
  if (ListProblem p = OpenLocked(f, LookUpOrStop(kDefaultList).path, flags, true, kind); p != ListProblem::kNone)
    StopFor(f, p, "open");
  return f;
}

}  // namespace

ListState& List() { return g_list; }

void ResetList() {
  CloseList();
  g_list = ListState{};
}

void OpenList(NewList created) {
  if (ListProblem p = OpenOrCreate(created); p != ListProblem::kNone) StopFor(g_list.File, p, "open");
}

bool SwitchList(const std::string& name) {
  ListState& l = g_list;
  const LabelRecord editing = l.LabelBuffer;
  const std::string old_name = l.ListName;
  ListAccess old = std::move(l.File);
  l.ListName = name;
  ListProblem p;
  try {
    p = OpenOrCreate(NewList::kBlank);
  } catch (const RunErrorStop&) {
    // A new list the disk refused, within a command that goes on: the old
    // list and the label stay.
    l.ListName = old_name;
    l.File = std::move(old);
    l.LabelBuffer = editing;
    throw;
  }
  if (p != ListProblem::kNone) {
    if (p != ListProblem::kGaveUp) SayInBox(l.File.ProblemText(p));
    l.ListName = old_name;
    l.File = std::move(old);
    return false;
  }
  // The label being edited stays, so it can be saved into the new list.
  l.LabelBuffer = editing;
  return true;
}

void CloseList() {
  g_list.File.Close();
  g_list.ReadAhead.records.clear();
}

ListProblem LockList(LockKind kind, bool fresh_names) {
  ListState& l = g_list;
  ListProblem p = ListProblem::kNone;
  if (!l.File.is_open()) {
    DosName now = LookUpOrStop(ListFileName());
    p = now.presence == Presence::kFound ? l.File.Open(now.path, O_RDWR, true) : ListProblem::kMissing;
    if (p == ListProblem::kNone) l.Unusable.clear();
  }
  if (p == ListProblem::kNone) p = l.File.Lock(kind);
  if (p != ListProblem::kNone) {
    SayProblem(p);
    return p;
  }
  if (fresh_names || l.File.id() != l.NamesOf) ReadNamesOfList(false);
  return p;
}

void UnlockList() { g_list.File.Unlock(); }

ListProblem LockListForSave() {
  ListState& l = g_list;
  if (!l.File.is_open()) {
    DosName now = LookUpOrStop(ListFileName());
    if (now.presence != Presence::kFound) {
      // The label being edited is the one to save into it, and stays when
      // the list cannot be made.
      const LabelRecord editing = l.LabelBuffer;
      OpenListWindow();
      ListProblem p;
      try {
        p = CreateList(now.path, l.ListName == "MORVEK" ? NewList::kWithDefaultSettings : NewList::kBlank);
      } catch (const RunErrorStop& stop) {
        // The disk refused it, within a command that goes on: nothing was
        // left under either name.
        CloseWindow();
        l.LabelBuffer = editing;
        SayInBox(now.path + " cannot be made anew: " + stop.detail);
        return ListProblem::kCannotOpen;
      }
      CloseWindow();
      l.LabelBuffer = editing;
      if (p != ListProblem::kNone) {
        SayProblem(p);
        return p;
      }
    }
  }
  return LockList(LockKind::kExclusive, true);
}

ListProblem RefreshNames() {
  ListProblem p = LockList(LockKind::kShared, true);
  if (p == ListProblem::kNone) UnlockList();
  return p;
}

bool ReadLabel(int k) {
  ListState& l = g_list;
  LabelsReadAhead& ahead = l.ReadAhead;
  const auto now = std::chrono::steady_clock::now();
  const auto at = static_cast<std::size_t>(k - ahead.first);
  if (k >= ahead.first && at < ahead.records.size() && now - ahead.read_at < kReadAheadLife &&
      l.File.is_open() && l.File.id() == ahead.file) {
    l.LabelBuffer = ahead.records[at];
    return true;
  }
  ahead.records.clear();
  if (LockList(LockKind::kShared) != ListProblem::kNone) return false;
  // A failed read leaves the label being edited as it was.
  ahead.records.resize(kReadAhead);
  ahead.records.resize(l.File.ReadRecords(k, ahead.records));
  UnlockList();
  ahead.first = k;
  ahead.file = l.File.id();
  ahead.read_at = now;
  if (ahead.records.empty()) return false;
  l.LabelBuffer = ahead.records.front();
  return true;
}

int WriteLockedLabel(int k) {
  g_list.ReadAhead.records.clear();
  return g_list.File.WriteRecord(k, g_list.LabelBuffer);
}

void SayNotSaved(int error) { SayInBox("Cannot save to " + g_list.File.path() + ": " + std::strerror(error)); }

bool WriteLabel(int k) {
  if (LockList(LockKind::kExclusive) != ListProblem::kNone) return false;
  const int error = WriteLockedLabel(k);
  UnlockList();
  if (error != 0) SayNotSaved(error);
  return error == 0;
}

int FindName(const std::string& name) { return morv::FindName(g_list.NameTable, g_list.LabelCount, name); }

void ReadSettings() {
  ListAccess f = OpenSettings(O_RDONLY, LockKind::kShared);
  LabelRecord header;
  if (!f.ReadRecord(0, header)) RunError(EIO, "read", f.path());
  EditorSettings& s = g_list.Settings;
  s.NextLabel = header.bytes[kNextLabelByte];
  if (s.NextLabel > 216) s.NextLabel = 216;
  s.ScreenMode = header.bytes[kScreenModeByte];
  if (s.ScreenMode > 2) s.ScreenMode = 1;
  s.OverlayScreen = header.bytes[kOverlayScreenByte];
  if (s.OverlayScreen > 2) s.OverlayScreen = 0;
  uint8_t sound = header.bytes[kSoundToggleByte];
  if (sound <= 1) s.SoundToggle = sound == 1;
  // Any other value of these two leaves them as they were: off.
  uint8_t erase = header.bytes[kEraseOnExitByte];
  if (erase <= 1) s.EraseOnExit = erase == 1;
  s.RunSetup = header.bytes[kRunSetupByte] == 1;
}

void StoreSettings() {
  ListAccess f = OpenSettings(O_RDWR, LockKind::kExclusive);
  // Bytes 6 to 9 are written back as they are: one write for all ten.
  uint8_t bytes[kRunSetupByte + 1];
  if (ReadAt(f.fd(), bytes, sizeof bytes, 0) != sizeof bytes) RunError(errno ? errno : EIO, "read", f.path());
  const EditorSettings& s = g_list.Settings;
  bytes[kNextLabelByte] = static_cast<uint8_t>(s.NextLabel & 0xFF);
  bytes[kScreenModeByte] = static_cast<uint8_t>(s.ScreenMode);
  bytes[kOverlayScreenByte] = static_cast<uint8_t>(s.OverlayScreen);
  bytes[kSoundToggleByte] = s.SoundToggle ? 1 : 0;
  bytes[kEraseOnExitByte] = s.EraseOnExit ? 1 : 0;
  bytes[kRunSetupByte] = 0;
  if (!WriteAt(f.fd(), bytes + 1, kRunSetupByte, 1)) RunError(errno, "write", f.path());
  if (Ops().fdatasync(f.fd()) != 0) RunError(errno, "sync", f.path());
}

}  // namespace morv
