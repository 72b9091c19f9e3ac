// How the label roll is cut into PNG files, and what each file is named.
#include <gtest/gtest.h>

#include "preview/png_roll.h"

namespace morv {
namespace {

TEST(PngRollTest, FileNames) {
  struct Case {
    const char* path;
    int n;
    const char* name;
  } cases[] = {
      {"OUT.png", 1, "OUT.png"},          {"OUT.png", 2, "OUT-2.png"},
      {"roll", 3, "roll-3"},              {"a.d/roll", 2, "a.d/roll-2"},
      {"a.d/roll.png", 10, "a.d/roll-10.png"},
      {"dir/.png", 2, "dir/.png-2"},      {".png", 2, ".png-2"},
      {"page%d.png", 1, "page1.png"},     {"page%d.png", 12, "page12.png"},
      {"%d/%d.png", 2, "2/%d.png"},       {"100%.png", 2, "100%-2.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(RollFileName(c.path, c.n), c.name) << c.path << " " << c.n;
}

// Each file takes labels while they fit in kTallestPng pixels (a label of
// 1600 dots is 8000 pixels: two fill a file to the row).
TEST(PngRollTest, FilesHoldWholeLabelsUpToTheTallest) {
  struct Case {
    std::vector<int64_t> heights;  // dots
    std::vector<std::size_t> ends;
  } cases[] = {
      {{}, {}},
      {{72}, {1}},
      {{1600, 1600, 1}, {2, 3}},
      {{1600, 1601}, {1, 2}},
      {{kLongestPage, 400, kLongestPage}, {1, 2, 3}},
      {std::vector<int64_t>(100, 72), {44, 88, 100}},
  };
  for (const Case& c : cases) {
    LabelCuts cuts;
    int64_t y = 0;
    for (int64_t h : c.heights) {
      cuts.tops.push_back(y);
      cuts.bottoms.push_back(y += h);
    }
    EXPECT_EQ(RollFileEnds(cuts), c.ends) << ::testing::PrintToString(c.heights);
  }
}

}  // namespace
}  // namespace morv
