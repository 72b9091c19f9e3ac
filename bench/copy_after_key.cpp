// The reference of a print timed inside a session: on its terminal it says
// "Copy:", and once a key comes it copies FROM into the new file TO as cat
// copies (reads and writes of 128 KiB), with --sync syncs it as a print to
// a PDF does, then says "Copied". The window from the key to "Copied" is
// timed as morvek's from the key that starts Auto to the editor back.
//   copy_after_key FROM TO [--sync]
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace {

bool WriteAll(int fd, const char* data, ssize_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, static_cast<std::size_t>(size));
    if (n <= 0) return false;
    data += n;
    size -= n;
  }
  return true;
}

bool Say(const char* text) { return WriteAll(STDOUT_FILENO, text, static_cast<ssize_t>(std::strlen(text))); }

}  // namespace

int main(int argc, char** argv) {
  const bool sync = argc == 4 && std::strcmp(argv[3], "--sync") == 0;
  if ((argc != 3 && !sync) || !Say("Copy:")) return 2;
  char key;
  if (read(STDIN_FILENO, &key, 1) != 1) return 1;
  const int in = open(argv[1], O_RDONLY);
  const int out = open(argv[2], O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (in < 0 || out < 0) return 1;
  static char buffer[128 * 1024];
  ssize_t n;
  while ((n = read(in, buffer, sizeof buffer)) > 0)
    if (!WriteAll(out, buffer, n)) return 1;
  if (n < 0 || (sync && fsync(out) != 0) || close(out) != 0 || !Say("Copied")) return 1;
  return 0;
}
