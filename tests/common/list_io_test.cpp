#include "common/list/list_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/run_error.h"
#include "tests/common/file_contents.h"
#include "tests/common/file_faults.h"
#include "tests/common/scratch_dir.h"

namespace morv {
namespace {

std::vector<uint8_t> Pattern(std::size_t size) {
  std::vector<uint8_t> v(size);
  for (std::size_t i = 0; i < size; ++i) v[i] = static_cast<uint8_t>(i * 7 + i / 251);
  return v;
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Entries() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ListIoTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRunErrorThrows(true); }
  void TearDown() override { SetRunErrorThrows(false); }
  ScratchDir dir;
};

TEST_F(ListIoTest, RecordsAreWrittenInPiecesOf64KiB) {
  const std::vector<uint8_t> bytes = Pattern(1001 * 894);
  FileFaults faults;
  RewriteFile f("NEW.TMP");
  for (std::size_t at = 0; at < bytes.size(); at += 894) f.Append(bytes.data() + at, 894);
  f.Close();
  EXPECT_EQ(faults.counts().Of(FileOp::kWrite), 14);  // 13 of 64 KiB and the rest
  EXPECT_EQ(FileBytes("NEW.TMP"), bytes);
}

TEST_F(ListIoTest, ReadsGoThroughTheWindow) {
  const std::vector<uint8_t> bytes = Pattern(kReadWindow * 2 + 100);
  WriteFileBytes("BIG.LST", bytes);
  BufferedReader r("big.lst", O_RDONLY);
  EXPECT_EQ(r.Size(), static_cast<int64_t>(bytes.size()));
  struct Case {
    int64_t offset;
    std::size_t size, got;
  } cases[] = {
      {0, 894, 894},
      {kReadWindow - 10, 894, 894},  // across the window's end
      {100, 894, 894},               // back before it
      {static_cast<int64_t>(bytes.size()) - 50, 894, 50},
      {static_cast<int64_t>(bytes.size()) + 5, 894, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> got(c.size);
    ASSERT_EQ(r.ReadUpTo(got.data(), c.size, c.offset), c.got) << c.offset;
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + static_cast<long>(c.got), bytes.begin() + c.offset))
        << c.offset;
  }
  std::vector<uint8_t> past(894);
  EXPECT_EQ(StopCode([&] { r.Read(past.data(), 894, static_cast<int64_t>(bytes.size()) - 50); }), EIO);
  std::filesystem::create_directory("DIR.LST");
  EXPECT_EQ(StopCode([] { BufferedReader d("DIR.LST", O_RDONLY); }), EISDIR);
}

TEST_F(ListIoTest, NewFileNeverTakesAnExistingOnesPlace) {
  const std::vector<uint8_t> bytes = Pattern(5000);
  int fd = CreateWhole("NEW.LST", bytes);
  EXPECT_EQ(FileBytes("NEW.LST"), bytes);
  std::vector<uint8_t> back(5000);
  EXPECT_EQ(pread(fd, back.data(), back.size(), 0), 5000);  // open for use
  close(fd);

  std::ofstream("OLD.LST") << "keep";
  EXPECT_EQ(StopCode([&] { CreateWhole("OLD.LST", bytes); }), EEXIST);
  EXPECT_EQ(FileText("OLD.LST"), "keep");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"NEW.LST", "OLD.LST"}));
}

TEST_F(ListIoTest, NewFileWhereRenamingCannotRefuseToReplace) {
  const std::vector<uint8_t> bytes = Pattern(3000);
  FileFaults faults;
  faults.FailAt(FileOp::kRename, 1, EINVAL);  // the second name instead
  close(CreateWhole("A.LST", bytes));
  EXPECT_EQ(FileBytes("A.LST"), bytes);
  faults.Clear();
  faults.FailAt(FileOp::kRename, 1, EINVAL);
  faults.FailAt(FileOp::kRename, 2, EPERM);
  EXPECT_EQ(StopCode([&] { CreateWhole("B.LST", bytes); }), EPERM);
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.LST"});
}

TEST_F(ListIoTest, RewriteTakesTheListsNameAndPermissions) {
  std::ofstream("list.lst") << "old";
  std::filesystem::permissions("list.lst", std::filesystem::perms::owner_read);
  RewriteFile f("MORVEK.TMP");
  f.Append("new", 3);
  EXPECT_EQ(f.ReplaceList("LIST.LST"), 0);
  EXPECT_EQ(FileText("list.lst"), "new");
  EXPECT_EQ(std::filesystem::status("list.lst").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Entries(), std::vector<std::string>{"list.lst"});

  // Written over from the start, the bytes after kept.
  std::ofstream("T.TMP") << "abcdef";
  RewriteFile over("T.TMP", RewriteFile::kOverExisting);
  over.Append("XY", 2);
  over.Close();
  EXPECT_EQ(FileText("T.TMP"), "XYcdef");
}

}  // namespace
}  // namespace morv
