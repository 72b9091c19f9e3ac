/*
 * Turns DOS-style names into real directory entries and reads, writes and measures files. A lookup
 * tries the exact name first, then scans the directory without regard to case, and falls back to
 * the upper-case name only when the scan fails; the resolving, stopping and existence calls all
 * build on that one lookup. Most failures travel in errno, so it is saved around calls that could
 * change it. Lookups and positioned writes go through the replaceable table of system calls, while
 * positioned reads and the size and free space queries go straight to the system.
 */
#include "common/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/file_ops.h"
#include "common/regular_file.h"
#include "common/run_error.h"

namespace morv {
namespace {

// Unset means the file system is asked; a set 0 is a real figure, a full disk.
std::optional<int64_t> g_free_space_for_test;

struct SplitName {
  std::string dir;   // "" for the current directory, else ends with '/'
  std::string base;
};

// "A/b.lst" gives "A/" and "b.lst"; the slash stays with the directory, so joining the two parts
// always gives a usable path.
SplitName Split(std::string_view name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(name)};
  return {std::string(name.substr(0, slash + 1)), std::string(name.substr(slash + 1))};
}

// Folds only a to z, whatever the locale; bytes above 127 must match exactly.
char UpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Upper(std::string s) {
  for (char& c : s) c = UpperChar(c);
  return s;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  return true;
}

// lstat does not follow links, so a dangling symbolic link still counts as an entry.
bool HasEntry(const std::string& path) {
  struct stat st;
  return Ops().lstat(path.c_str(), &st) == 0;
}

// The first entry by name order that matches `base` case-insensitively, ""
// when none does; false (errno set) when the directory cannot be read.
bool FindIgnoringCase(const SplitName& n, std::string& entry) {
  DIR* d = Ops().opendir(n.dir.empty() ? "." : n.dir.c_str());
  if (!d) return false;
  entry.clear();
  for (;;) {
    // readdir returns null both at the end and on an error; only an errno cleared beforehand tells
    // the two apart.
    errno = 0;
    dirent* e = Ops().readdir(d);
    if (!e) break;
    // Directory order is arbitrary, so the smallest match is kept: of "List.lst" and "LIST.lst"
    // the latter wins on every run.
    if (SameIgnoringCase(e->d_name, n.base) && (entry.empty() || e->d_name < entry)) entry = e->d_name;
  }
  // closedir may change errno, which the caller reads as the reason.
  int error = errno;
  Ops().closedir(d);
  errno = error;
  return error == 0;
}

}  // namespace

DosName LookUpDosName(std::string_view name) {
  SplitName n = Split(name);
  std::string upper = n.dir + Upper(n.base);
  // A name that is empty or ends in '/' has nothing to look for and comes back unchanged.
  if (n.base.empty()) return {Presence::kMissing, std::string(name)};
  if (HasEntry(std::string(name))) return {Presence::kFound, std::string(name)};
  std::string entry;
  if (FindIgnoringCase(n, entry))
    return entry.empty() ? DosName{Presence::kMissing, upper} : DosName{Presence::kFound, n.dir + entry};
  // Taken before the next lstat, which would overwrite the reason the scan failed.
  int error = errno;
  if (HasEntry(upper)) return {Presence::kFound, upper};
  // Another case of the name may be there, unseen.
  return {Presence::kUnknown, upper, error};
}

std::string ResolveDosName(std::string_view name) { return LookUpDosName(name).path; }

DosName LookUpOrStop(std::string_view name) {
  DosName n = LookUpDosName(name);
  if (n.presence == Presence::kUnknown) {
    SplitName s = Split(name);
    RunError(n.error, "search", (s.dir.empty() ? "." : s.dir) + " for " + s.base);
  }
  return n;
}

bool FileExists(std::string_view name) { return LookUpOrStop(name).presence == Presence::kFound; }

bool FindByExtension(std::string_view extension, std::vector<std::string>& names) {
  names.clear();
  DIR* d = Ops().opendir(".");
  if (!d) return false;
  for (;;) {
    errno = 0;
    dirent* e = Ops().readdir(d);
    if (!e) break;
    std::string_view entry = e->d_name;
    // Strictly longer, so an entry named just ".SHP" does not match the extension ".SHP".
    if (entry.size() > extension.size() && SameIgnoringCase(entry.substr(entry.size() - extension.size()), extension))
      names.emplace_back(entry);
  }
  int error = errno;
  Ops().closedir(d);
  std::sort(names.begin(), names.end());
  errno = error;
  return error == 0;
}

int32_t FileSizeOf(std::string_view name) {
  // Never a FIFO's open, which would wait for a writer.
  RegularOpen file = OpenRegular(ResolveDosName(name), O_RDONLY);
  if (file.fd < 0) return -1;
  struct stat st;
  int32_t size = -1;
  // Sizes past the 32-bit range are reported as INT32_MAX rather than wrapping to a negative,
  // which would read as a failure.
  if (fstat(file.fd, &st) == 0) size = st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
  close(file.fd);
  return size;
}

int64_t FreeSpace() {
  if (g_free_space_for_test) return *g_free_space_for_test;
  struct statvfs sv;
  if (statvfs(".", &sv) != 0) return 0;
  // Both factors are widened before the multiplication, so that the product is a 64-bit one.
  return static_cast<int64_t>(sv.f_bavail) * static_cast<int64_t>(sv.f_frsize);
}

void SetFreeSpaceForTest(std::optional<int64_t> bytes) { g_free_space_for_test = bytes; }

bool WriteAt(int fd, const void* data, std::size_t size, int64_t offset) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = Ops().pwrite(fd, p, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write of nothing sets no errno and would loop for ever if retried, so it is reported as a
    // full disk.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    // After 60 of 100 bytes, the next turn writes the other 40 at offset + 60.
    p += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

int64_t ReadAt(int fd, void* data, std::size_t size, int64_t offset) {
  char* p = static_cast<char*>(data);
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = pread(fd, p + got, size - got, offset + static_cast<int64_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    // End of file: the count returned is then short, which is not an error.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<int64_t>(got);
}

}  // namespace morv
