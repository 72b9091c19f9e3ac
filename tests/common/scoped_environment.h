// Runs a piece of a test with exactly the given environment variables
// ("NAME=value"), which getenv and chafa's terminal detection then see; the
// old environment comes back when it goes.
#pragma once
#include <unistd.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace morv {

class ScopedEnvironment {
 public:
  ScopedEnvironment(std::initializer_list<std::string> vars) : vars_(vars), saved_(environ) {
    for (std::string& v : vars_) pointers_.push_back(v.data());
    pointers_.push_back(nullptr);
    environ = pointers_.data();
  }
  ~ScopedEnvironment() { environ = saved_; }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::vector<std::string> vars_;
  std::vector<char*> pointers_;
  char** saved_;
};

}  // namespace morv
