// The labels of print commands onto sheets, one command after another: the
// labels of the sheet being filled are kept, with the bytes they are played
// from, so a later command can draw that sheet again with its own labels
// after them; a sheet that is full and delivered lets its labels go.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/render/label_pages.h"
#include "common/render/sheet_pages.h"

namespace morv {

class SheetFiller {
 public:
  // A command's labels.
  struct Job {
    explicit Job(std::string job);
    std::string bytes;
    LabelPages pages;  // played from `bytes`
  };

  // Starts at the plan's first cell.
  explicit SheetFiller(const SheetPlan& plan);

  // A command's labels, apart until Keep takes them.
  static std::unique_ptr<Job> Take(const std::string& job);
  // The kept labels from the `from`-th on, then those of `job` (if any).
  std::vector<SheetLabel> Labels(std::size_t from, const Job* job = nullptr) const;
  // How many labels are kept, and which cell of the sheet being filled the
  // first of them takes (from 0).
  std::size_t kept() const { return kept_; }
  std::size_t start() const { return start_; }
  std::size_t cells() const { return cells_; }
  // The cell of the sheet being filled the next label takes, from 0.
  std::size_t NextCell() const { return (start_ + kept_) % cells_; }
  // How many of the kept labels, from the first, fill whole sheets.
  std::size_t OnFullSheets() const;
  // The bytes of the kept labels, from the first's beginning.
  std::uint64_t KeptBytes() const;

  // `job`'s labels kept after the others.
  void Keep(std::unique_ptr<Job> job);
  // The first `labels` kept let go: they went out on sheets of their own;
  // the next sheet begins where they end.
  void LetGo(std::size_t labels);

  const SheetPlan& plan() const { return plan_; }

 private:
  struct Held {
    std::unique_ptr<Job> job;
    std::size_t first;  // its first label still kept
  };

  const SheetPlan& plan_;
  std::size_t cells_;
  std::vector<Held> held_;
  std::size_t kept_ = 0, start_ = 0;
};

// What the user is told of where the next label goes: "Avery L7160: the
// next label goes to cell 6 of 21", and how many labels are `waiting` to be
// printed with those after them ("; 5 wait for a full sheet").
std::string NextCellNote(const SheetFiller& filler, std::size_t waiting = 0);

}  // namespace morv
