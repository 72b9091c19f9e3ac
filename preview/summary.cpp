/*
 * Puts label, sheet and skipped-code counts into one-line English texts, with both summaries
 * ending in the phrase that Skipped builds.
 */
#include "preview/summary.h"

#include <cstdio>

#include "common/render/paper.h"

namespace morv {
namespace {

// Only exactly 1 takes the singular, so none gives "0 labels".
const char* Plural(long n, const char* one, const char* many) { return n == 1 ? one : many; }

}  // namespace

std::string Skipped(int codes) {
  return std::to_string(codes) + " unknown " + Plural(codes, "code", "codes") + " skipped";
}

std::string Summary(const LabelPages& pages) {
  char text[160];
  const auto labels = static_cast<long>(pages.size());
  // Dots become inches: 408 at 120 an inch prints as 3.40. Text past 159 characters would be cut.
  std::snprintf(text, sizeof text, "%ld %s, %.2f inches wide; %s", labels, Plural(labels, "label", "labels"),
                static_cast<double>(pages.cuts().width) / kDotsAcross, Skipped(pages.skipped()).c_str());
  return text;
}

std::string SheetSummary(const LabelPages& pages, std::size_t sheets, const std::string& sheet) {
  const auto labels = static_cast<long>(pages.size());
  return std::to_string(labels) + " " + Plural(labels, "label", "labels") + " on " + std::to_string(sheets) + " " +
         Plural(static_cast<long>(sheets), "sheet", "sheets") + " of " + sheet + "; " + Skipped(pages.skipped());
}

}  // namespace morv
