#include "common/printer/rendered_channels.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "common/printer/lp_job.h"
#include "preview/pdf_pages.h"

namespace morv {

bool RenderedChannel::Deliver(const std::string& job) {
  const LabelPages pages(job, kLabelLineDots);
  return pages.size() == 0 || DeliverLabels(pages);
}

bool PdfChannel::DeliverLabels(const LabelPages& pages) {
  std::string error;
  return AppendPdf(path_, pages, error);
}

std::string MediaOption(const LabelCuts& cuts) {
  int64_t height = 0;
  for (std::size_t k = 0; k < cuts.size(); ++k) height = std::max(height, cuts.bottoms[k] - cuts.tops[k]);
  char option[80];
  std::snprintf(option, sizeof option, "media=Custom.%gx%gin", static_cast<double>(cuts.width) / kDotsAcross,
                static_cast<double>(height) / kDotsDown);
  return option;
}

bool PrintChannel::DeliverLabels(const LabelPages& pages) {
  int fd = NewJobFile();
  if (fd < 0) return false;
  std::string error;
  if (!WritePdfTo(fd, pages, error) || lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return false;
  }
  return SubmitToLp(lp_, queue_, {"-o", MediaOption(pages.cuts())}, fd);
}

}  // namespace morv
