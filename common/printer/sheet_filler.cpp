/*
 * Holds the labels of successive commands in a queue and counts cells modulo the sheet size, so
 * that the sheet being filled can be laid out again. A command is parsed by Take, laid out through
 * Labels beside what is held, and joins the queue only with Keep. LetGo then takes delivered
 * labels off the front and moves the start cell on by as many. The kept count equals the labels
 * left in the queue, and the start cell stays below the number of cells.
 */
#include "common/printer/sheet_filler.h"

#include <algorithm>

namespace morv {

SheetFiller::Job::Job(std::string job) : bytes(std::move(job)), pages(bytes, kLabelLineDots) {}

SheetFiller::SheetFiller(const SheetPlan& plan)
    : plan_(plan), cells_(std::max<std::size_t>(1, SheetCells(plan.sheet).size())) {
  // The plan counts cells from 1: first 6 gives start 5, 0 starts at the first cell, and a number
  // past the sheet ends on the last cell.
  start_ = std::min(plan.first > 0 ? plan.first - 1 : 0, cells_ - 1);
}

std::unique_ptr<SheetFiller::Job> SheetFiller::Take(const std::string& job) { return std::make_unique<Job>(job); }

// The result points into the jobs' pages, so it must not be used after LetGo has freed those jobs
// or `job` itself is gone.
std::vector<SheetLabel> SheetFiller::Labels(std::size_t from, const Job* job) const {
  std::vector<SheetLabel> labels;
  std::size_t at = 0;
  for (const Held& h : held_)
    for (std::size_t k = h.first; k < h.job->pages.size(); ++k, ++at)
      if (at >= from) labels.push_back({&h.job->pages, k});
  if (job)
    for (std::size_t k = 0; k < job->pages.size(); ++k) labels.push_back({&job->pages, k});
  return labels;
}

std::size_t SheetFiller::OnFullSheets() const {
  // Rounds down to whole sheets, then takes off the cells before the first label: 21 cells, start
  // 5 and 20 kept give 21 - 5 = 16 labels, with 4 left over.
  const std::size_t full = (start_ + kept_) / cells_ * cells_;
  return full > start_ ? full - start_ : 0;
}

std::uint64_t SheetFiller::KeptBytes() const {
  std::uint64_t bytes = 0;
  for (const Held& h : held_) bytes += h.job->bytes.size() - h.job->pages.Begins(h.first);
  return bytes;
}

void SheetFiller::Keep(std::unique_ptr<Job> job) {
  kept_ += job->pages.size();
  // A job without labels is dropped here, since LetGo expects each held job to have at least one
  // left.
  if (job->pages.size() > 0) held_.push_back({std::move(job), 0});
}

void SheetFiller::LetGo(std::size_t labels) {
  labels = std::min(labels, kept_);
  start_ = (start_ + labels) % cells_;
  kept_ -= labels;
  while (labels > 0) {
    Held& h = held_.front();
    const std::size_t here = std::min(labels, h.job->pages.size() - h.first);
    h.first += here;
    labels -= here;
    // A job is freed only with its last label; until then its bytes stay whole and just `first`
    // moves.
    if (h.first == h.job->pages.size()) held_.erase(held_.begin());
  }
}

std::string NextCellNote(const SheetFiller& filler, std::size_t waiting) {
  // As wide as a message box on the screen can be: a long name left out.
  constexpr std::size_t kWidest = 73;
  std::string note = "the next label goes to cell " + std::to_string(filler.NextCell() + 1) + " of " +
                     std::to_string(filler.cells());
  if (waiting > 0) note += "; " + std::to_string(waiting) + " wait for a full sheet";
  const std::string named = filler.plan().sheet.Name() + ": " + note;
  return named.size() <= kWidest ? named : note;
}

}  // namespace morv
