#include "common/printer/held_bytes.h"

#include "common/printer/write_all.h"

namespace morv {

bool HeldBytes::Add(int fd, std::string_view bytes) {
  // Room for a piece and what completes it, made once, not grown to it.
  if (pending_.capacity() < 2 * kPiece) pending_.reserve(2 * kPiece);
  pending_.append(bytes);
  return pending_.size() < kPiece || Flush(fd);
}

bool HeldBytes::Flush(int fd) {
  const std::size_t done = WriteAll(fd, pending_);
  pending_.erase(0, done);
  written_ += done;
  return pending_.empty();
}

}  // namespace morv
