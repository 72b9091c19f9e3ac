#include "common/printer/rendered_channels.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/printer/lp_job.h"
#include "common/render/pdf_pages.h"

namespace morv {

PagePlan PagePlanFromEnvironment() {
  PagePlan plan;
  const char* look = std::getenv("MORVEK_LOOK");
  if (look && *look && !ParseLook(look, plan.look)) plan.refusal = "MORVEK_LOOK is text or dots";
  return plan;
}

bool RenderedChannel::Open() {
  if (plan_.look == Look::kText && plan_.refusal.empty()) PrepareTextFont();
  return JobChannel::Open();
}

bool RenderedChannel::Deliver(const std::string& job, std::string& reason) {
  if (!plan_.refusal.empty()) {
    reason = plan_.refusal;
    return false;
  }
  const LabelPages pages(job, kLabelLineDots);
  LabelPageSet set(pages, plan_.look);
  return pages.size() == 0 || DeliverPages(set, reason);
}

bool PdfChannel::DeliverPages(const PageSet& pages, std::string& reason) { return AppendPdf(path_, pages, reason); }

std::string MediaOption(const PageSize& size) {
  // CUPS keeps a size in hundredths of a millimetre and the PDF printer cuts
  // it down to whole points: whole points rounded up, then hundredths of a
  // millimetre rounded up, come back as those whole points.
  auto millimetres = [](double length) {
    const auto points = static_cast<int64_t>(std::ceil(length - 1e-9));
    const int64_t hundredths = (points * 2540 + 71) / 72;
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return std::string(text);
  };
  return "media=Custom." + millimetres(size.width) + "x" + millimetres(size.height) + "mm";
}

bool PrintChannel::DeliverPages(const PageSet& pages, std::string& reason) {
  int fd = NewJobFile();
  if (fd < 0 || !WritePdfTo(fd, pages, reason) || lseek(fd, 0, SEEK_SET) != 0) {
    if (reason.empty()) reason = std::strerror(errno);
    if (fd >= 0) close(fd);
    return false;
  }
  return SubmitToLp(lp_, queue_, {"-o", MediaOption(pages.LargestPage())}, fd, reason);
}

}  // namespace morv
