#include "common/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>


namespace morv {
namespace {

std::optional<int64_t> g_free_space_for_test;

struct SplitName {
  std::string dir;   // "" for the current directory, else ends with '/'
  std::string base;
};

SplitName Split(std::string_view name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(name)};
  return {std::string(name.substr(0, slash + 1)), std::string(name.substr(slash + 1))};
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Names in the directory matching the pattern case-insensitively, sorted.
std::vector<std::string> Matches(const SplitName& n) {
  std::vector<std::string> out;
  DIR* d = opendir(n.dir.empty() ? "." : n.dir.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (fnmatch(n.base.c_str(), entry.c_str(), FNM_CASEFOLD | FNM_PERIOD | FNM_NOESCAPE) != 0) continue;
    out.push_back(entry);
  }
  closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::string ResolveDosName(std::string_view name) {
  SplitName n = Split(name);
  struct stat st;
  if (lstat(std::string(name).c_str(), &st) == 0) return std::string(name);
  if (n.base.find_first_of("*?[") == std::string::npos) {
    std::vector<std::string> m = Matches(n);
    if (!m.empty()) return n.dir + m.front();
  }
  return n.dir + Upper(n.base);
}

bool FileExists(std::string_view name) {
  SplitName n = Split(name);
  if (n.base.empty()) return false;
  return !Matches(n).empty();
}

std::vector<std::string> SearchNames(std::string_view pattern) { return Matches(Split(pattern)); }

int32_t FileSizeOf(std::string_view name) {
  int fd = open(ResolveDosName(name).c_str(), O_RDONLY);
  if (fd < 0) return -1;
  struct stat st;
  int32_t size = -1;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    size = st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
  close(fd);
  return size;
}

void ClearAttributes(std::string_view name) {
  std::string path = ResolveDosName(name);
  struct stat st;
  if (stat(path.c_str(), &st) == 0) chmod(path.c_str(), st.st_mode | S_IWUSR);
}

bool RenameFile(std::string_view old_name, std::string_view new_name) {
  if (!FileExists(old_name)) return true;
  std::string from = ResolveDosName(old_name);
  ClearAttributes(from);
  return rename(from.c_str(), ResolveDosName(new_name).c_str()) == 0;
}

int64_t FreeSpace() {
  if (g_free_space_for_test) return *g_free_space_for_test;
  struct statvfs sv;
  if (statvfs(".", &sv) != 0) return 0;
  return static_cast<int64_t>(sv.f_bavail) * static_cast<int64_t>(sv.f_frsize);
}

void SetFreeSpaceForTest(std::optional<int64_t> bytes) { g_free_space_for_test = bytes; }

bool WriteAt(int fd, const void* data, std::size_t size, int64_t offset) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = pwrite(fd, p, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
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
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<int64_t>(got);
}

}  // namespace morv
