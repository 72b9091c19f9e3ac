// A zip archive in memory (an .ods, an .xlsx) through libzip: its members
// looked up by name and inflated a block at a time, each no further than
// kLargestInput, so that a member that inflates without end (a zip bomb)
// is refused and never held.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace morv {

struct Zip;

class ZipArchive {
 public:
  // `bytes` stay the caller's, and must outlive the archive.
  explicit ZipArchive(std::string_view bytes);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Empty when the bytes are a zip archive; else what libzip found.
  const std::string& error() const { return error_; }
  bool Has(std::string_view name) const;
  // The first `most` members' names.
  std::vector<std::string> Names(std::size_t most) const;

  // Each piece of the member as it is inflated, until `piece` says false,
  // with `last` on the final one (which may be empty); a member that says
  // it is smaller than 4 MB comes in one piece if it is. False, with the
  // reason in `why`, when it cannot be read whole.
  bool Read(std::string_view name, const std::function<bool(std::string_view piece, bool last)>& piece,
            std::string& why) const;

 private:
  // The member's index, its name looked up as it is, else without regard to case.
  long long Find(std::string_view name) const;

  const Zip* zip_;
  ::zip* archive_ = nullptr;
  std::string error_;
};

}  // namespace morv
