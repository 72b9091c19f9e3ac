// BoundedInput at its limit: a file or a pipe of the limit's size is read
// whole, one byte more is refused, a regular file before any byte is read.
#include "common/bounded_input.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/common/scratch_dir.h"

namespace morv {
namespace {

std::string ReadAll(BoundedInput& in) {
  std::string got;
  char buf[4];
  while (std::size_t n = in.Read(buf, sizeof buf)) got.append(buf, n);
  return got;
}

TEST(BoundedInput, TheLimitIsTheLargestRead) {
  ScratchDir dir;
  mkfifo("PIPE", 0600);
  const struct {
    std::size_t size;
    bool pipe, whole;
  } cases[] = {{10, false, true}, {11, false, false}, {10, true, true}, {11, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + (c.pipe ? " through a pipe" : " in a file"));
    const std::string bytes(c.size, 'x');
    if (!c.pipe) std::ofstream("FILE", std::ios::binary) << bytes;
    // The pipe's writer: the shell, so that the open of the reader returns.
    if (c.pipe) {
      ASSERT_EQ(system(("printf '" + bytes + "' >PIPE &").c_str()), 0);
    }
    BoundedInput in(c.pipe ? "PIPE" : "FILE", 10);
    if (!c.pipe && !c.whole) {
      EXPECT_EQ(in.error(), TooLargeText("FILE", 10)) << "before reading";
    }
    const std::string got = ReadAll(in);
    if (c.whole) {
      EXPECT_EQ(got, bytes);
    }
    EXPECT_LE(got.size(), 10u);
    EXPECT_EQ(in.error(), c.whole ? "" : TooLargeText(c.pipe ? "PIPE" : "FILE", 10));
  }
  BoundedInput missing("NONE");
  EXPECT_EQ(missing.error(), "cannot open NONE: No such file or directory");
  EXPECT_EQ(ReadAll(missing), "");
  BoundedInput folder(".");
  EXPECT_EQ(ReadAll(folder), "");
  EXPECT_EQ(folder.error(), "cannot read .: Is a directory");
}

}  // namespace
}  // namespace morv
