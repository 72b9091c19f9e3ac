#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maintenance/sort_names.h"
#include "maintenance/tidy_main.h"
#include "maintenance/tidy_table.h"

namespace morv {
namespace {

struct Order {
  const char* a;
  const char* b;
  bool less;
};

TEST(NameLess, ByteOrder) {
  const Order cases[] = {
      {"B", "a", true},        // upper case before lower case
      {"a", "B", false},
      {"AB", "ABC", true},     // a prefix before the longer name
      {"ABC", "AB", false},
      {"SAME", "SAME", false}, // equal names are not less
      {"", "A", true},
      {"Z", "\x80", true},     // codes above 127 after the letters
      {"\x80", "Z", false},
      {"A B", "AB", true},     // space (32) before letters
  };
  for (const Order& c : cases) EXPECT_EQ(NameLess(c.a, c.b), c.less) << '"' << c.a << "\" < \"" << c.b << '"';
}

// Sorts `names` as table entries 1..n and gives back the names and the
// record numbers that moved with them.
std::vector<std::pair<std::string, int>> Sorted(const std::vector<std::string>& names) {
  ResetMorvtidy();
  auto& table = Tidy().TidyTable;
  for (std::size_t k = 0; k < names.size(); ++k)
    table[k + 1] = TidyEntry{names[k], static_cast<int16_t>(k + 1), static_cast<uint8_t>(k % 2)};
  SortNames(1, static_cast<int>(names.size()));
  std::vector<std::pair<std::string, int>> out;
  for (std::size_t k = 1; k <= names.size(); ++k) {
    out.emplace_back(table[k].name, table[k].record);
    EXPECT_EQ(table[k].tag, (table[k].record - 1) % 2) << "tag moves with " << table[k].name;
  }
  return out;
}

TEST(SortNames, Table) {
  using Result = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(Sorted({"ONLY"}), (Result{{"ONLY", 1}}));
  EXPECT_EQ(Sorted({"b", "a", "B", "A"}), (Result{{"A", 4}, {"B", 3}, {"a", 2}, {"b", 1}}));
  EXPECT_EQ(Sorted({"ABC", "AB", "A", "ABCD"}), (Result{{"A", 3}, {"AB", 2}, {"ABC", 1}, {"ABCD", 4}}));
  EXPECT_EQ(Sorted({"Z", "\xE9T\xE9", "M"}), (Result{{"M", 3}, {"Z", 1}, {"\xE9T\xE9", 2}}));

  Result equal = Sorted({"X", "W", "X", "X", "W"});
  std::vector<std::string> names;
  for (auto& [n, rec] : equal) names.push_back(n);
  EXPECT_EQ(names, (std::vector<std::string>{"W", "W", "X", "X", "X"}));
}

TEST(SortNames, ThousandNamesInOrder) {
  std::vector<std::string> names;
  for (int k = 0; k < 1000; ++k) names.push_back(std::to_string((k * 7919) % 1000));
  auto sorted = Sorted(names);
  for (std::size_t k = 1; k < sorted.size(); ++k) EXPECT_FALSE(NameLess(sorted[k].first, sorted[k - 1].first));
  ResetMorvtidy();
}

}  // namespace
}  // namespace morv
