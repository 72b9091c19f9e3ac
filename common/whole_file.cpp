#include "common/whole_file.h"

#include <algorithm>

#include "common/bounded_input.h"

namespace morv {

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& why) {
  BoundedInput in(path);
  // Room for it all at once where the file says its size: grown as it
  // comes, a string would hold up to three times the file while it is
  // copied to a larger one.
  bytes.reserve(in.size_hint());
  char buf[65536];
  while (std::size_t n = in.Read(buf, sizeof buf)) {
    // Grown as a string grows, but never past the most it may hold.
    if (bytes.size() + n > bytes.capacity())
      bytes.reserve(std::min(std::max(2 * bytes.capacity(), bytes.size() + n), kLargestInput));
    bytes.append(buf, n);
  }
  why = in.error();
  if (!why.empty()) {
    bytes.clear();
    bytes.shrink_to_fit();
  }
  return why.empty();
}

}  // namespace morv
