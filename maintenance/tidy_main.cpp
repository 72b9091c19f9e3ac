#include "maintenance/tidy_main.h"

#include "common/toolkit/console.h"
#include "common/toolkit/keyboard.h"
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

void DeleteLoop(bool sort_after) {
  std::string message = std::string("Deleting ") + (sort_after ? "& Sorting " : "") + "Labels...Please Wait";
  do {
    LoadNames();
    BrowseTags();
    if (Browse().last_key == kEnter) {
      if (sort_after) SortNames(1, Tidy().LoadedCount);
      RebuildList(message);
    }
  } while (Browse().last_key != kEsc);
}

}  // namespace

std::optional<std::string> InfoRequest(const std::vector<std::string>& args) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--help")
      return "Usage: morvtidy [LIST]\n"
             "\n"
             "Tags labels of LIST (default MORVEK.LST) for deletion and writes the list anew\n"
             "without them, sorted by name if asked, or only sorts it. LIST is upper-cased\n"
             "and gets \".LST\" unless it holds it. The new list is written to MORVTIDY.TMP\n"
             "in the current directory, then renamed over LIST.\n"
             "\n"
             "  --help, --version\n"
             "\n"
             "The terminal must be at least 80 x 25.\n";
    if (args[i] == "--version") return "morvtidy 8.2\n";
  }
  return std::nullopt;
}

void MainSequence() {
  Ask("Would you like to ONLY to a Sort ? ");
  int only_sort = ReadKeyFrom(Keys({'N', 'Y'}), true);
  EraseQuestion();
  if (only_sort == 'Y') {
    LoadNames();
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

int Run(const std::vector<std::string>& args) {
  SetLockWaitHooks(&LockWaitBox());
  try {
    StartUp(args);
    MainSequence();
  } catch (const TidyExit& e) {
    CloseList();
    return e.code;
  }
  return 0;
}

}  // namespace morv
