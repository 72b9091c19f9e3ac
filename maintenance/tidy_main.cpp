/*
 * Runs the start-up checks, then lets two single-key questions choose between one sort and a loop
 * of browsing and rewriting. Both ways work on the shared Tidy() state in a fixed order: ReadList
 * fills as_read, LoadNames builds the table from it, then the table is sorted if asked for and
 * rebuilt into the list. A TidyExit thrown on the way ends in RunTidy as the exit code.
 */
#include "maintenance/tidy_main.h"

#include "common/list/list_lock.h"
#include "common/toolkit/console.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit_reset.h"
#include "common/toolkit/lock_wait_box.h"
#include "common/toolkit/screen.h"
#include "maintenance/browse_tags.h"
#include "maintenance/rebuild.h"
#include "maintenance/sort_names.h"
#include "maintenance/start_up.h"
#include "maintenance/tidy_exit.h"
#include "maintenance/tidy_table.h"

namespace morv {
namespace {

constexpr int kQuestionRow = 5;

void Ask(std::string_view question) {
  PlaceCursor(1, kQuestionRow);
  ConWrite(question);
}

void EraseQuestion() {
  PlaceCursor(1, kQuestionRow);
  ConClearEol();
}

// Each pass shows the list as read, or as the pass before wrote it.
void DeleteLoop(bool sort_after) {
  std::string message = std::string("Deleting ") + (sort_after ? "& Sorting " : "") + "Labels...Please Wait";
  ReadList(LockKind::kShared);
  do {
    LoadNames();
    BrowseTags();
    // Enter rewrites the list and goes round again; Esc ends the loop without a rebuild.
    if (Browse().last_key == kEnter) {
      if (sort_after) SortNames(1, Tidy().LoadedCount);
      RebuildList(message);
    }
  } while (Browse().last_key != kEsc);
}

}  // namespace

void MainSequence() {
  Ask("Would you like to ONLY to a Sort ? ");
  int only_sort = ReadKeyFrom(Keys({'N', 'Y'}), true);
  EraseQuestion();
  if (only_sort == 'Y') {
    // Nothing asked between the read and the rewrite: the list stays locked.
    ReadList(LockKind::kExclusive);
    LoadNames();
    // LoadNames has thrown if there were no labels, so SortNames gets l <= r.
    SortNames(1, Tidy().LoadedCount);
    RebuildList("Sorting Labels...Please Wait");
  } else {
    Ask("Would you like to Sort after the Deletions ? ");
    bool sort_after = UpperKey(ReadKey()) == 'Y';
    EraseQuestion();
    DeleteLoop(sort_after);
  }
  CloseList();
  ClearArea(1, 2, kCols, kRows, kWhite, kBlack);
  PlaceCursor(1, 3);
}

void ResetMorvtidy() {
  ResetToolkit();
  SetLockWaitHooks(nullptr);
  ResetTidy();
  ResetBrowse();
}

int RunTidy(const std::vector<std::string>& args) {
  SetLockWaitHooks(&LockWaitBox());
  try {
    StartUp(args);
    MainSequence();
  } catch (const TidyExit& e) {
    // The throw may have skipped the CloseList at the end of MainSequence.
    CloseList();
    return e.code;
  }
  return 0;
}

}  // namespace morv
