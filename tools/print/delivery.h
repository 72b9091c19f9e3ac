// Which labels of a run reached the target, and the message for the rest.
// The port counts the bytes the channel took; the channel counts those it
// delivered (written to a device, synced in a file, taken with a job), so a
// label is delivered when its last byte is.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/list/list_file.h"

namespace morv {

class LabelDelivery {
 public:
  // The next label's bytes end where the port's count of bytes taken is now.
  void Ended(std::uint64_t taken) { ends_.push_back(taken); }
  // How many labels, from the first, are in the first `delivered` bytes.
  std::size_t Delivered(std::uint64_t delivered) const;

 private:
  std::vector<std::uint64_t> ends_;
};

// "2 of 3 labels delivered; label 3 (SMITH): REASON", with a second line
// naming the labels not delivered when there is more than one.
std::string DeliveryReport(const std::vector<LabelRecord>& labels, std::size_t delivered, std::string_view reason);

}  // namespace morv
