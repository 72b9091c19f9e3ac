// Loaded into morvek (LD_PRELOAD) by lock_bench: the same program with every
// lock on a list answered at once without the kernel, the reference the
// locks' cost is measured against.
#include <dlfcn.h>
#include <fcntl.h>

#include <cstdarg>

extern "C" int fcntl(int fd, int cmd, ...) {
  va_list args;
  va_start(args, cmd);
  void* arg = va_arg(args, void*);
  va_end(args);
  if (cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW) return 0;
  using Fcntl = int (*)(int, int, ...);
  static const Fcntl real = reinterpret_cast<Fcntl>(dlsym(RTLD_NEXT, "fcntl"));
  return real(fd, cmd, arg);
}
