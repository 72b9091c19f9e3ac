// morvek's writes to its lists with each failing point of the file
// operations: the list under its name afterwards holds its old bytes, or the
// complete new list, and the failure is the run-time stop.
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
    ResetList();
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
    ResetToolkit();
    Inject(faults, p, counted);
    EXPECT_EQ(StopCode(run), p.error);
    EXPECT_EQ(Entries(), std::vector<std::string>{});  // no list, nothing half-written
  }
}

TEST_F(ListFaultsTest, SavingALabel) {
  WriteRecords("work.lst", {BlankRecord(), Named("A"), Named("B"), BlankRecord(), BlankRecord()});
  const std::vector<uint8_t> old = FileBytes("work.lst");
  // Found in another case than its file's: each check of the list reads the
  // directory.
  auto run = [&] {
    ResetList();
    ResetToolkit();
    std::filesystem::remove("work.lst");
    WriteRecords("work.lst", {BlankRecord(), Named("A"), Named("B"), BlankRecord(), BlankRecord()});
    List().ListName = "WORK";
    OpenList();
    backend.Type("SC");
    backend.Push(kEnter);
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
  } cases[] = {
      {kWriteFaults[0], false},  // the one write
      {kWriteFaults[3], true},   // written, not known to be on the disk
      {kRenameFaults[1], false},  // the check that the list is still the one under its name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point.name);
    Inject(faults, c.point, counted);
    EXPECT_EQ(StopCode(run), c.point.error);
    EXPECT_EQ(FileBytes("work.lst"), c.saved ? saved : old);
  }
}

}  // namespace
}  // namespace morv
