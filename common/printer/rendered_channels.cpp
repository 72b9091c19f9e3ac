#include "common/printer/rendered_channels.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/output_file.h"
#include "common/printer/lp_job.h"
#include "common/render/pdf_pages.h"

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
  // CUPS keeps a size in hundredths of a millimetre and the PDF printer cuts
  // it down to whole points: whole points rounded up, then hundredths of a
  // millimetre rounded up, come back as those whole points.
  auto millimetres = [](int64_t dots, int per_inch) {
    const int64_t points = (dots * 72 + per_inch - 1) / per_inch;
    const int64_t hundredths = (points * 2540 + 71) / 72;
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return std::string(text);
  };
  return "media=Custom." + millimetres(cuts.width, kDotsAcross) + "x" + millimetres(height, kDotsDown) + "mm";
}

bool PrintChannel::DeliverLabels(const LabelPages& pages, std::string& reason) {
  int fd = AnonymousFile();
  if (fd < 0 || !WritePdfTo(fd, pages, reason) || lseek(fd, 0, SEEK_SET) != 0) {
    if (reason.empty()) reason = std::strerror(errno);
    if (fd >= 0) close(fd);
    return false;
  }
  return SubmitToLp(lp_, queue_, {"-o", MediaOption(pages.cuts())}, fd, reason);
}

}  // namespace morv
