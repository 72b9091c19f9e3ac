#include "common/printer/rendered_channels.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/output_file.h"
#include "common/printer/lp_job.h"
#include "common/render/pdf_pages.h"
#include "common/render/prepared_text.h"
#include "common/sheets/sheet_template.h"

namespace morv {

PagePlan PagePlanFromEnvironment() {
  PagePlan plan;
  const char* look = std::getenv("MORVEK_LOOK");
  if (look && *look && !ParseLook(look, plan.look)) plan.refusal = "MORVEK_LOOK is text or dots";
  const char* sheet = std::getenv("MORVEK_SHEET");
  std::string why;
  if (sheet && *sheet && plan.refusal.empty()) {
    plan.sheet.emplace();
    if (!FindSheet(sheet, plan.sheet->sheet, why)) {
      plan.refusal = "MORVEK_SHEET: " + why;
      plan.sheet.reset();
    }
  }
  return plan;
}

RenderedChannel::RenderedChannel(PagePlan plan) : plan_(std::move(plan)) {
  if (plan_.sheet) filler_.emplace(*plan_.sheet);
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
  if (filler_) return DeliverSheets(job, reason);
  const LabelPages pages(job, kLabelLineDots);
  LabelPageSet set(pages, plan_.look);
  return pages.size() == 0 || DeliverPages(set, reason);
}

bool RenderedChannel::Finish() {
  ending_ = true;
  const bool done = JobChannel::Finish();
  ending_ = false;
  return done;
}

void RenderedChannel::Drop() {
  if (ending_ && filler_) filler_->LetGo(filler_->kept());
  JobChannel::Drop();
}

std::string RenderedChannel::Note() const { return filler_ ? NextCellNote(*filler_) : ""; }

bool PdfChannel::DeliverPages(const PageSet& pages, std::string& reason) { return AppendPdf(path_, pages, reason); }

bool PdfChannel::DeliverSheets(const std::string& job, std::string& reason) {
  std::unique_ptr<SheetFiller::Job> labels = SheetFiller::Take(job);
  if (labels->pages.size() == 0) return true;
  // The sheet being filled is drawn again, with the new labels after its
  // own, where it is still the file's last page; else they go on a page of
  // their own, in the cells after, and the earlier stay where they are.
  const bool again = filler_->kept() > 0 && PdfFileMark(path_) == left_;
  if (!again) filler_->LetGo(filler_->kept());
  const SheetPageSet sheets(*plan_.sheet, plan_.look, filler_->Labels(0, labels.get()), filler_->start());
  PdfMark left;
  if (!AppendPdf(path_, sheets, reason, again ? &left_ : nullptr, &left)) return false;
  left_ = left;
  filler_->Keep(std::move(labels));
  filler_->LetGo(filler_->OnFullSheets());
  return true;
}

std::string MediaOption(const PageSet& pages) {
  // glabels-data's paper names, as CUPS names the same sizes.
  const std::pair<const char*, const char*> known[] = {
      {"A3", "A3"}, {"A4", "A4"}, {"A5", "A5"}, {"A6", "A6"}, {"B5", "B5"}, {"US-Letter", "Letter"},
      {"US-Legal", "Legal"}, {"US-Executive", "Executive"}};
  for (const auto& [name, media] : known)
    if (pages.Paper() == name) return std::string("media=") + media;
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
  const PageSize size = pages.LargestPage();
  return "media=Custom." + millimetres(size.width) + "x" + millimetres(size.height) + "mm";
}

bool PrintChannel::DeliverPages(const PageSet& pages, std::string& reason) {
  int fd = AnonymousFile();
  if (fd < 0 || !WritePdfTo(fd, pages, reason) || lseek(fd, 0, SEEK_SET) != 0) {
    if (reason.empty()) reason = std::strerror(errno);
    if (fd >= 0) close(fd);
    return false;
  }
  return SubmitToLp(lp_, queue_, {"-o", MediaOption(pages)}, fd, reason);
}

bool PrintChannel::DeliverSheets(const std::string& job, std::string& reason) {
  std::unique_ptr<SheetFiller::Job> labels = SheetFiller::Take(job);
  // The sheets the new labels fill go now; the one they leave partly filled waits.
  const std::size_t cells = filler_->cells(), start = filler_->start();
  const std::size_t filled = (start + filler_->kept() + labels->pages.size()) / cells * cells;
  if (filled > start) {
    std::vector<SheetLabel> full = filler_->Labels(0, labels.get());
    full.resize(filled - start);
    if (!DeliverPages(SheetPageSet(*plan_.sheet, plan_.look, std::move(full), start), reason)) return false;
  }
  filler_->Keep(std::move(labels));
  filler_->LetGo(filled > start ? filled - start : 0);
  return true;
}

bool PrintChannel::DeliverHeld(std::string& reason) {
  if (!filler_ || filler_->kept() == 0) return true;
  if (!DeliverPages(SheetPageSet(*plan_.sheet, plan_.look, filler_->Labels(0), filler_->start()), reason))
    return false;
  filler_->LetGo(filler_->kept());
  return true;
}

std::uint64_t PrintChannel::Delivered() const {
  return JobChannel::Delivered() - (filler_ ? filler_->KeptBytes() : 0);
}

std::string PrintChannel::Note() const { return filler_ ? NextCellNote(*filler_, filler_->kept()) : ""; }

}  // namespace morv
