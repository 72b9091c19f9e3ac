// Targets that print the labels on any paper: each print command's bytes are
// rendered as the paper a 9-pin printer makes of them (common/render/), one page
// per label, as high as the label's pitch and as wide as a printed line: the
// 34 Normal characters of a label line (3.4 inches), however much of it the
// text fills, so every page has the size of the label stock. The pages are
// drawn in the plan's look: text in an outline font, or the printer's dots.
//   pdf:PATH    the pages appended to the PDF at PATH
//   print:QUEUE the pages as an ordinary CUPS job (a PDF, media of the label size)
#pragma once
#include <string>

#include "common/printer/job_channel.h"
#include "common/render/label_drawing.h"
#include "common/render/label_pages.h"
#include "common/render/page_set.h"

namespace morv {

// 34 Normal characters of 12 dots.
constexpr int kLabelLineDots = 34 * 12;

// How a rendered target draws its pages.
struct PagePlan {
  Look look = Look::kText;
  // Why the plan cannot be followed (a setting not understood), said at
  // each print command instead of printing; empty when it can.
  std::string refusal;
};

// The plan the environment asks for: MORVEK_LOOK=text (the default) or dots.
PagePlan PagePlanFromEnvironment();

class RenderedChannel : public JobChannel {
 public:
  explicit RenderedChannel(PagePlan plan) : plan_(std::move(plan)) {}
  // The text look's font is opened meanwhile, for the first command's pages.
  bool Open() override;

 protected:
  bool Deliver(const std::string& job, std::string& reason) override;
  virtual bool DeliverPages(const PageSet& pages, std::string& reason) = 0;

 private:
  PagePlan plan_;
};

class PdfChannel : public RenderedChannel {
 public:
  explicit PdfChannel(std::string path, PagePlan plan = {})
      : RenderedChannel(std::move(plan)), path_(std::move(path)) {}
  std::string Name() const override { return path_; }

 protected:
  bool DeliverPages(const PageSet& pages, std::string& reason) override;

 private:
  std::string path_;
};

// The CUPS media option for pages of `size`, rounded up so that no dot row
// falls off: "media=Custom.86.44x29.64mm" for 244.8 x 84 points.
std::string MediaOption(const PageSize& size);

class PrintChannel : public RenderedChannel {
 public:
  // An empty queue means lp's default destination; `lp_program` is found on PATH.
  explicit PrintChannel(std::string queue, std::string lp_program = "lp", PagePlan plan = {})
      : RenderedChannel(std::move(plan)), queue_(std::move(queue)), lp_(std::move(lp_program)) {}
  std::string Name() const override { return queue_.empty() ? "the default printer" : queue_; }

 protected:
  bool DeliverPages(const PageSet& pages, std::string& reason) override;

 private:
  std::string queue_, lp_;
};

}  // namespace morv
