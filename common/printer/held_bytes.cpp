/*
 * Gathers bytes until 65536 are pending, then writes; a short write removes only its written
 * prefix, so retries resume there.
 */
#include "common/printer/held_bytes.h"

#include "common/printer/write_all.h"

namespace morv {

bool HeldBytes::Add(int fd, std::string_view bytes) {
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
