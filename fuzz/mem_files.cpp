/*
 * Keeps files in memory as memfds and puts functions over them into the table that Ops() returns.
 * Those functions are plain pointers with no object at hand, so they reach the map of names
 * through the global g_files, which the constructor sets before filling the table. The map owns
 * one descriptor per name; what Open returns is a separate descriptor that belongs to the caller.
 * The destructor closes the map's descriptors and calls ResetFileOps before it clears g_files.
 */
#include "fuzz/mem_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/dos_files.h"
#include "common/file_ops.h"

namespace morv {
namespace {

std::map<std::string, int>* g_files = nullptr;

int NewFile() { return memfd_create("morv", MFD_CLOEXEC); }

int* Find(const char* path) {
  if (std::strncmp(path, "./", 2) == 0) path += 2;  // as files found by listing "." are named
  auto it = g_files->find(path);
  return it == g_files->end() ? nullptr : &it->second;
}

// Fails the way a system call does, so callers can test for -1 and read errno as usual.
int Fail(int error) {
  errno = error;
  return -1;
}

int Open(const char* path, int flags, mode_t) {
  int* fd = Find(path);
  if (!fd) {
    if (!(flags & O_CREAT)) return Fail(ENOENT);
    fd = &(*g_files)[path];
    *fd = NewFile();
  } else if ((flags & O_CREAT) && (flags & O_EXCL)) {
    return Fail(EEXIST);
  }
  // A description of its own: its own offset, O_TRUNC and O_APPEND as asked.
  std::string again = "/proc/self/fd/" + std::to_string(*fd);
  // The memfd exists by now, and O_CREAT with O_EXCL would fail on the /proc link, so the flags
  // Open has already acted on are dropped.
  return ::open(again.c_str(), flags & ~(O_CREAT | O_EXCL | O_NOCTTY));
}

int Stat(const char* path, struct stat* st) {
  int* fd = Find(path);
  return fd ? fstat(*fd, st) : Fail(ENOENT);
}

int Unlink(const char* path) {
  auto it = g_files->find(path);
  if (it == g_files->end()) return Fail(ENOENT);
  ::close(it->second);
  // Descriptors from Open keep the bytes alive after the name is gone.
  g_files->erase(it);
  return 0;
}

int Rename(const char* from, const char* to) {
  auto it = g_files->find(from);
  if (it == g_files->end()) return Fail(ENOENT);
  if (std::strcmp(from, to) == 0) return 0;
  // Copied out first, because erase invalidates the iterator.
  int fd = it->second;
  g_files->erase(it);
  if (int* old = Find(to)) ::close(*old);
  (*g_files)[to] = fd;
  return 0;
}

int RenameNoReplace(const char* from, const char* to) { return Find(to) ? Fail(EEXIST) : Rename(from, to); }

int Link(const char* from, const char* to) {
  int* fd = Find(from);
  if (!fd) return Fail(ENOENT);
  if (Find(to)) return Fail(EEXIST);
  // Both names share one memfd, so a write through either shows in both, yet each entry has its
  // own descriptor to close.
  int second = dup(*fd);
  (*g_files)[to] = second;
  return 0;
}

// A listing of the names as they were at opendir; the DIR* handed out is
// one of these.
struct Listing {
  std::vector<std::string> names;
  std::size_t next = 0;
  // Reused by every Readdir, so a returned pointer holds only until the next call or Closedir.
  dirent entry{};
};

DIR* Opendir(const char* dir) {
  if (std::strcmp(dir, ".") != 0) {
    errno = ENOENT;
    return nullptr;
  }
  auto* listing = new Listing;
  for (const auto& [name, fd] : *g_files) listing->names.push_back(name);
  return reinterpret_cast<DIR*>(listing);
}

dirent* Readdir(DIR* d) {
  auto* listing = reinterpret_cast<Listing*>(d);
  if (listing->next == listing->names.size()) return nullptr;
  const std::string& name = listing->names[listing->next++];
  std::memset(&listing->entry, 0, sizeof listing->entry);
  // copy adds no terminator; the memset and the spare last byte provide it.
  name.copy(listing->entry.d_name, sizeof listing->entry.d_name - 1);
  listing->entry.d_type = DT_REG;
  return &listing->entry;
}

int Closedir(DIR* d) {
  delete reinterpret_cast<Listing*>(d);
  return 0;
}

// No file here is a link, and memory needs no sync.
ssize_t Readlink(const char*, char*, std::size_t) { return Fail(EINVAL); }
int SyncDir(const char*) { return 0; }

}  // namespace

MemFiles::MemFiles() {
  g_files = &files_;
  FileOps& ops = Ops();
  ops.open = Open;
  ops.lstat = Stat;
  ops.stat = Stat;
  ops.unlink = Unlink;
  ops.rename = Rename;
  ops.rename_noreplace = RenameNoReplace;
  ops.link = Link;
  ops.opendir = Opendir;
  ops.readdir = Readdir;
  ops.closedir = Closedir;
  ops.readlink = Readlink;
  ops.sync_dir = SyncDir;
}

MemFiles::~MemFiles() {
  Clear();
  ResetFileOps();
  g_files = nullptr;
}

void MemFiles::Put(const std::string& name, std::string_view bytes) {
  if (int* old = Find(name.c_str())) ::close(*old);
  int fd = NewFile();
  WriteAt(fd, bytes.data(), bytes.size(), 0);
  files_[name] = fd;
}

std::string MemFiles::Get(const std::string& name) const {
  auto it = files_.find(name);
  if (it == files_.end()) return {};
  struct stat st;
  if (fstat(it->second, &st) != 0) return {};
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  ReadAt(it->second, bytes.data(), bytes.size(), 0);
  return bytes;
}

void MemFiles::Clear() {
  // The map is the only record of these descriptors, so they are closed before it is emptied.
  for (const auto& [name, fd] : files_) ::close(fd);
  files_.clear();
}

}  // namespace morv
