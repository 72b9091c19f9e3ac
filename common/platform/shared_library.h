// A shared library loaded while the program runs, the first time a piece of
// work needs it (dlopen), and the functions taken from it: a program that
// never shows a picture or sounds a tone never maps chafa, glib or ALSA,
// and starts the sooner. The library stays loaded to the end.
//
//   SharedLibrary chafa("libchafa.so.0");
//   decltype(&chafa_canvas_new) canvas_new;
//   if (!chafa.Take(canvas_new, "chafa_canvas_new")) ... chafa.error() ...
#pragma once
#include <string>

namespace morv {

class SharedLibrary {
 public:
  explicit SharedLibrary(const char* soname);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // `f` set to the function `name` (searched in the library and the ones it
  // loaded); false, with error() saying why, when either is not there.
  template <typename F>
  bool Take(F*& f, const char* name) {
    f = reinterpret_cast<F*>(Symbol(name));
    return f != nullptr;
  }
  const std::string& error() const { return error_; }

 private:
  void* Symbol(const char* name);

  void* handle_;
  std::string error_;
};

}  // namespace morv
