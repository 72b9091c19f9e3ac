/*
 * Wraps dlopen and dlsym, keeping the latest failure's text.
 */
#include "common/platform/shared_library.h"

#include <dlfcn.h>

namespace morv {

SharedLibrary::SharedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) error_ = dlerror();
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  // Drops any older error, so a failed lookup reports its own.
  dlerror();
  void* f = dlsym(handle_, name);
  if (!f) error_ = dlerror();
  return f;
}

}  // namespace morv
