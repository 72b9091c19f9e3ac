// Bytes for a target that is always ready, where no status check can stop
// them: held, and written to the descriptor in pieces once enough have come
// and at the end of each print command. Bytes a failed write left are kept
// for the next try.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morv {

class HeldBytes {
 public:
  // Takes the bytes; false (errno set) when a piece was due and could not all
  // be written.
  bool Add(int fd, std::string_view bytes);
  // Writes all that is held; false (errno set) when not all of it went out.
  bool Flush(int fd);
  bool empty() const { return pending_.empty(); }
  void Clear() { pending_.clear(); }
  // How many bytes have been written, from the first.
  std::uint64_t written() const { return written_; }

 private:
  static constexpr std::size_t kPiece = 64 * 1024;
  std::string pending_;
  std::uint64_t written_ = 0;
};

}  // namespace morv
