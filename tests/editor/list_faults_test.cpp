// morvek's writes to its lists with each failing point of the file
// operations: the list under its name afterwards holds its old bytes, or the
// complete new list. A new list that cannot be made is the run-time stop; a
// label that cannot be saved is said in a box and stays in the editor.
#include <algorithm>
#include <filesystem>

#include "common/toolkit/keyboard.h"
#include "editor/save_load.h"
#include "tests/common/file_faults.h"
#include "tests/editor/editor_fixture.h"

namespace morv {
namespace {

class ListFaultsTest : public EditorTest {
 protected:
  static std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
    return names;
  }
};

TEST_F(ListFaultsTest, CreatingAList) {
  auto run = [] {
    ResetMorvek();
    List().ListName = "NEW";
    List().ListSize = 1000;  // 14 writes
    OpenList();
    CloseList();
  };
  FileFaults faults;
  run();
  ASSERT_EQ(FileBytes("NEW.LST").size(), 1001u * kRecordSize);
  const FileOpCounts counted = faults.counts();
  // Not the close: the list is synced before it gets its name.
  std::vector<FaultPoint> points(std::begin(kWriteFaults), std::begin(kWriteFaults) + 4);
  points.insert(points.end(), std::begin(kRenameFaults), std::end(kRenameFaults));
  for (const FaultPoint& p : points) {
    SCOPED_TRACE(p.name);
    std::filesystem::remove("NEW.LST");
    ResetMorvek();
    Inject(faults, p, counted);
    EXPECT_EQ(StopCode(run), p.error);
    EXPECT_EQ(Entries(), std::vector<std::string>{});  // no list, nothing half-written
  }
}

TEST_F(ListFaultsTest, SavingALabel) {
  WriteRecords("work.lst", {BlankRecord(), Named("A"), Named("B"), BlankRecord(), BlankRecord()});
  const std::vector<uint8_t> old = FileBytes("work.lst");
  const LabelRecord editing = Named("EDITING");
  // Found in another case than its file's: each check of the list reads the
  // directory. A key for the box of a save that failed.
  auto run = [&] {
    ResetMorvek();
    std::filesystem::remove("work.lst");
    WriteRecords("work.lst", {BlankRecord(), Named("A"), Named("B"), BlankRecord(), BlankRecord()});
    List().ListName = "WORK";
    OpenList();
    List().LabelBuffer = editing;
    backend.keys.clear();
    backend.seen.clear();
    backend.Type("SC");
    backend.Push(kEnter);
    backend.Push(kSpace);
    SaveOrLoad();
    CloseList();
  };
  FileFaults faults;
  run();
  const std::vector<uint8_t> saved = FileBytes("work.lst");
  ASSERT_EQ(TrimSpaces(List().NameTable[3]), "C");
  const FileOpCounts counted = faults.counts();
  const struct {
    FaultPoint point;
    bool saved;
    const char* says;  // in the box; nullptr: the stop
  } cases[] = {
      {kWriteFaults[0], false, "Cannot save to work.lst: No space left on device"},  // the one write
      {kWriteFaults[3], true, "Cannot save to work.lst: Input/output error"},  // written, not known to be on the disk
      {kRenameFaults[1], false, nullptr},  // the check that the list is still the one under its name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point.name);
    Inject(faults, c.point, counted);
    EXPECT_EQ(StopCode(run), c.says ? 0 : c.point.error);
    EXPECT_EQ(FileBytes("work.lst"), c.saved ? saved : old);
    if (!c.says) continue;
    const bool shown = std::any_of(backend.seen.begin(), backend.seen.end(), [&](const ScreenBuffer& screen) {
      return screen.RowText(12).find(c.says) != std::string::npos;
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(List().LabelBuffer.Line(1), editing.Line(1));
  }
}

}  // namespace
}  // namespace morv
