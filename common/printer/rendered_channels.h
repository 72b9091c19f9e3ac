// Targets that print the labels on any paper: each print command's bytes are
// rendered as the paper a 9-pin printer makes of them (common/render/), one page
// per label, as high as the label's pitch and as wide as a printed line: the
// 34 Normal characters of a label line (3.4 inches), however much of it the
// text fills, so every page has the size of the label stock. Or, with a
// sheet in the plan, the labels onto the cells of sheets for office printers,
// command after command: the pages are whole sheets. Either is drawn in the
// plan's look: text in an outline font, or the printer's dots.
//   pdf:PATH    the pages appended to the PDF at PATH; a sheet partly filled
//               is its last page, drawn again by the next command
//   print:QUEUE the pages as an ordinary CUPS job (a PDF, media of the label
//               size or the sheet's paper); a sheet goes when it is full, the
//               last when the printing ends
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/printer/job_channel.h"
#include "common/printer/sheet_filler.h"
#include "common/render/label_drawing.h"
#include "common/render/label_pages.h"
#include "common/render/page_set.h"
#include "common/render/pdf_pages.h"
#include "common/render/sheet_pages.h"

namespace morv {

// How a rendered target draws its pages.
struct PagePlan {
  Look look = Look::kText;
  std::optional<SheetPlan> sheet;  // the labels onto sheets; a page a label without
  // Why the plan cannot be followed (a setting not understood), said at
  // each print command instead of printing; empty when it can.
  std::string refusal;
};

// The plan the environment asks for: MORVEK_LOOK=text (the default) or
// dots; MORVEK_SHEET=NAME, a sheet template ("Avery L7160").
PagePlan PagePlanFromEnvironment();

class RenderedChannel : public JobChannel {
 public:
  explicit RenderedChannel(PagePlan plan);
  // The text look's font is opened meanwhile, for the first command's pages.
  bool Open() override;
  void Drop() override;
  bool Finish() override;
  std::string Note() const override;

 protected:
  bool Deliver(const std::string& job, std::string& reason) override;
  // A command's pages, or a sheet's.
  virtual bool DeliverPages(const PageSet& pages, std::string& reason) = 0;
  // A command's labels onto the sheets.
  virtual bool DeliverSheets(const std::string& job, std::string& reason) = 0;

  const PagePlan plan_;
  std::optional<SheetFiller> filler_;  // with a sheet in the plan

 private:
  bool ending_ = false;  // in Finish: what is given up now is what was held
};

class PdfChannel : public RenderedChannel {
 public:
  explicit PdfChannel(std::string path, PagePlan plan = {})
      : RenderedChannel(std::move(plan)), path_(std::move(path)) {}
  std::string Name() const override { return path_; }

 protected:
  bool DeliverPages(const PageSet& pages, std::string& reason) override;
  bool DeliverSheets(const std::string& job, std::string& reason) override;

 private:
  std::string path_;
  // Where the last update of a sheet left the file: its last page is the
  // sheet being filled only while the file still stands there.
  PdfMark left_;
};

// The CUPS media option for the pages: the sheet's paper by the name CUPS
// knows ("media=A4", "media=Letter"), else their size rounded up so that no
// dot row falls off: "media=Custom.86.44x29.64mm" for 244.8 x 84 points.
std::string MediaOption(const PageSet& pages);

class PrintChannel : public RenderedChannel {
 public:
  // An empty queue means lp's default destination; `lp_program` is found on PATH.
  explicit PrintChannel(std::string queue, std::string lp_program = "lp", PagePlan plan = {})
      : RenderedChannel(std::move(plan)), queue_(std::move(queue)), lp_(std::move(lp_program)) {}
  std::string Name() const override { return queue_.empty() ? "the default printer" : queue_; }
  std::string Note() const override;
  // The labels a sheet partly filled waits with are not yet delivered.
  std::uint64_t Delivered() const override;

 protected:
  bool DeliverPages(const PageSet& pages, std::string& reason) override;
  bool DeliverSheets(const std::string& job, std::string& reason) override;
  bool DeliverHeld(std::string& reason) override;

 private:
  std::string queue_, lp_;
};

}  // namespace morv
