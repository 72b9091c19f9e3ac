#include "tools/print/delivery.h"

#include <algorithm>

#include "common/text/cp437.h"

namespace morv {
namespace {

// "label 3 (SMITH)": the label's number in the run and its name.
std::string Label(const std::vector<LabelRecord>& labels, std::size_t k) {
  return "label " + std::to_string(k + 1) + " (" + Cp437ToUtf8(TrimSpaces(labels[k].Name())) + ")";
}

}  // namespace

std::size_t LabelDelivery::Delivered(std::uint64_t delivered) const {
  return static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), delivered) - ends_.begin());
}

std::string DeliveryReport(const std::vector<LabelRecord>& labels, std::size_t delivered, std::string_view reason) {
  const std::size_t total = labels.size();
  std::string report = "morvprint: " + std::to_string(delivered) + " of " + std::to_string(total) +
                       (total == 1 ? " label" : " labels") + " delivered";
  if (delivered >= total) return report + "\n";
  report += "; " + Label(labels, delivered) + ": " + std::string(reason) + "\n";
  if (total - delivered > 1)
    report += "morvprint: not delivered: " + Label(labels, delivered) + " to " + Label(labels, total - 1) + "\n";
  return report;
}

}  // namespace morv
