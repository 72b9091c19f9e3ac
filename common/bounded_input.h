// A file the user names (a sheet, a printer file, an image), read a piece at
// a time and refused once it holds more than any such file does: a device or
// a program that never stops writing (/dev/zero, `yes |`) is never read for
// ever, and a reader never holds more than the limit. A pipe from another
// program is read like a file.
#pragma once
#include <cstddef>
#include <string>

namespace morv {

// No address list, printer file or picture comes near it.
constexpr std::size_t kLargestInput = std::size_t{64} << 20;

// "NAME is larger than 64 MB ...", the refusal of anything past `limit`.
std::string TooLargeText(const std::string& name, std::size_t limit = kLargestInput);

class BoundedInput {
 public:
  explicit BoundedInput(const std::string& path, std::size_t limit = kLargestInput);
  ~BoundedInput();
  BoundedInput(const BoundedInput&) = delete;
  BoundedInput& operator=(const BoundedInput&) = delete;

  // Up to `size` bytes; 0 at the end, and from the first failure on:
  // the file cannot be opened or read, or passed the limit.
  std::size_t Read(char* data, std::size_t size);
  // "cannot open NAME: reason", "cannot read NAME: reason" or TooLargeText;
  // "" while it can be read.
  const std::string& error() const { return error_; }
  // The size a regular file says it has; 0 for anything else.
  std::size_t size_hint() const { return size_hint_; }

 private:
  void Fail(std::string why);

  std::string path_, error_;
  std::size_t limit_, read_ = 0, size_hint_ = 0;
  int fd_;
};

}  // namespace morv
