// Targets that print the labels on any paper: each print command's bytes are
// rendered as the paper a 9-pin printer makes of them (common/render/), one page
// per label, as high as the label's pitch and as wide as a printed line: the
// 34 Normal characters of a label line (3.4 inches), however much of it the
// text fills, so every page has the size of the label stock.
//   pdf:PATH    the pages appended to the PDF at PATH
//   print:QUEUE the pages as an ordinary CUPS job (a PDF, media of the label size)
#pragma once
#include <string>

#include "common/printer/job_channel.h"
#include "common/render/label_pages.h"

namespace morv {

// 34 Normal characters of 12 dots.
constexpr int kLabelLineDots = 34 * 12;

class RenderedChannel : public JobChannel {
 protected:
  bool Deliver(const std::string& job, std::string& reason) override;
  virtual bool DeliverLabels(const LabelPages& pages, std::string& reason) = 0;
};

class PdfChannel : public RenderedChannel {
 public:
  explicit PdfChannel(std::string path) : path_(std::move(path)) {}
  std::string Name() const override { return path_; }

 protected:
  bool DeliverLabels(const LabelPages& pages, std::string& reason) override;

 private:
  std::string path_;
};

// The CUPS media option for the largest page of `cuts`, rounded up so that
// no dot row falls off: "media=Custom.86.44x29.64mm" for 244.8 x 84 points.
std::string MediaOption(const LabelCuts& cuts);

class PrintChannel : public RenderedChannel {
 public:
  // An empty queue means lp's default destination; `lp_program` is found on PATH.
  explicit PrintChannel(std::string queue, std::string lp_program = "lp")
      : queue_(std::move(queue)), lp_(std::move(lp_program)) {}
  std::string Name() const override { return queue_.empty() ? "the default printer" : queue_; }

 protected:
  bool DeliverLabels(const LabelPages& pages, std::string& reason) override;

 private:
  std::string queue_, lp_;
};

}  // namespace morv
