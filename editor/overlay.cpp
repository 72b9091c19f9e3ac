#include "editor/overlay.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/contact.h"
#include "common/dos_files.h"
#include "common/platform/backend.h"
#include "common/regular_file.h"
#include "common/run_error.h"
#include "common/toolkit/ansi_writer.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"
#include "editor/display.h"
#include "editor/list_ops.h"

namespace morv {
namespace {

OverlayState g_overlay;

constexpr uint8_t kEndOfFile = 26;  // Ctrl-Z: what follows (a SAUCE record) is not shown
constexpr uint8_t kShade = 176;
// The picture is drawn a row at a time (a line end, or 80 bytes), with this
// pause for a key after each, so that the drawing can be seen and stopped.
constexpr int kRowPauseMs = 4;
constexpr int kRowBytes = 80;

// The picture file read through a 1024-byte buffer; a file that cannot be
// opened or read is a run-time error stop.
class PictureFile {
 public:
  explicit PictureFile(const std::string& name) : path_(ResolveDosName(name)) {
    RegularOpen opened = OpenRegular(path_, O_RDONLY);
    if (opened.type) StopWithMessage(NotAFileText(path_, opened.type));
    if (opened.fd < 0) RunError(opened.error, "open", path_);
    fd_ = opened.fd;
  }
  ~PictureFile() { close(fd_); }
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  // The next byte, or -1 at the end.
  int Next() {
    if (pos_ == len_) {
      ssize_t n;
      while ((n = read(fd_, buf_, sizeof buf_)) < 0 && errno == EINTR) {
      }
      if (n < 0) RunError(errno, "read", path_);
      pos_ = 0;
      len_ = n;
      if (n == 0) return -1;
    }
    return buf_[pos_++];
  }

 private:
  std::string path_;
  int fd_;
  uint8_t buf_[1024];
  ssize_t pos_ = 0, len_ = 0;
};

// True when a key came within the pause; the key is dropped.
bool KeyCutsShort() {
  Refresh();
  return TheBackend().WaitKey(kRowPauseMs) >= 0;
}

}  // namespace

OverlayState& Overlay() { return g_overlay; }
void ResetOverlay() { g_overlay = OverlayState{}; }

void ShowOverlay() {
  const int overlay = List().Settings.OverlayScreen;
  const bool ansi = AnsiLoaded();
  g_overlay.Drawn = true;
  if (ansi && overlay == 1 && FileExists(kOverlayFile))
    ShowAnsiFile(kOverlayFile);
  else if ((ansi && overlay == 1) || overlay == 2)
    FillArea(1, 1, kCols, kRows, kLightGrey, kBlack, kShade);
  else
    g_overlay.Drawn = false;
  SaveScreen(5);
}

void ShowAnsiFile(const std::string& name) {
  PictureFile file(name);
  AnsiWriter writer;
  int row_bytes = 0;
  bool cut = KeyCutsShort();
  for (int byte; !cut && (byte = file.Next()) >= 0 && byte != kEndOfFile;) {
    writer.Put(static_cast<uint8_t>(byte));
    if (byte == '\n' || ++row_bytes == kRowBytes) {
      row_bytes = 0;
      cut = KeyCutsShort();
    }
  }
  Refresh();
}

void ShowThankYou(int col, int row, int title_fg, int text_fg, int contact_fg, int bg, const std::string& program) {
  PutText(col, row, title_fg, bg, "Thank You For Using " + program);
  PutText(col, row + 2, text_fg, bg, "If You Find This Program Useful, Please Consider a Small Donation,");
  PutText(col, row + 3, text_fg, bg, "Or If You Have Any Bug Reports, Write To:");
  PutText(col + 4, row + 5, contact_fg, bg, std::string(kContactName));
  PutText(col + 4, row + 6, contact_fg, bg, std::string(kContactStreet));
  PutText(col + 4, row + 7, contact_fg, bg, std::string(kContactTown));
}

}  // namespace morv
