#include "common/printer/rendered_channels.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/printer/lp_job.h"
#include "preview/pdf_pages.h"

namespace morv {

bool RenderedChannel::Deliver(const std::string& job, std::string& reason) {
  const LabelPages pages(job, kLabelLineDots);
  return pages.size() == 0 || DeliverLabels(pages, reason);
}

bool PdfChannel::DeliverLabels(const LabelPages& pages, std::string& reason) {
  return AppendPdf(path_, pages, reason);
}

std::string MediaOption(const LabelCuts& cuts) {
  int64_t height = 0;
  for (std::size_t k = 0; k < cuts.size(); ++k) height = std::max(height, cuts.bottoms[k] - cuts.tops[k]);
  auto points = [](int64_t dots, int per_inch) { return (dots * 72 + per_inch - 1) / per_inch; };
  return "media=Custom." + std::to_string(points(cuts.width, kDotsAcross)) + "x" +
         std::to_string(points(height, kDotsDown));
}

bool PrintChannel::DeliverLabels(const LabelPages& pages, std::string& reason) {
  int fd = NewJobFile();
  if (fd < 0 || !WritePdfTo(fd, pages, reason) || lseek(fd, 0, SEEK_SET) != 0) {
    if (reason.empty()) reason = std::strerror(errno);
    if (fd >= 0) close(fd);
    return false;
  }
  return SubmitToLp(lp_, queue_, {"-o", MediaOption(pages.cuts())}, fd, reason);
}

}  // namespace morv
