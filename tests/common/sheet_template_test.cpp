// Sheet templates: read from glabels-data's files as installed, from the
// user's own folders, and refused with the reason.
#include "common/sheets/sheet_template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/sheets/sheet_catalog.h"
#include "common/sheets/sheet_lengths.h"
#include "common/sheets/template_file.h"
#include "tests/common/scratch_dir.h"

namespace morv {
namespace {

constexpr double kMm = 72 / 25.4, kIn = 72;

bool Installed() { return std::filesystem::exists(std::string(kSystemSheetFolder) + "/paper-sizes.xml"); }

TEST(SheetTemplates, InstalledOnesReadWithTheirCellsInOrder) {
  if (!Installed()) GTEST_SKIP() << "glabels-data is not installed";
  struct Case {
    const char* name;       // as a user types it
    const char* proper;     // as the file spells it
    const char* paper;
    double paper_width, label_width, label_height, margin;
    LabelShape shape;
    std::size_t cells;
    SheetArea first, second, last;  // cells 1, 2 and the last, in fill order
    const char* equivalent_of;
  } cases[] = {
      // A4 3 x 7, an equivalent, bare points.
      {"avery l7160", "Avery L7160", "A4", 210 * kMm, 181.4, 108.0, 5, LabelShape::kRectangle, 21,
       {21.2, 43.9, 181.4, 108}, {21.2 + 187.2, 43.9, 181.4, 108}, {21.2 + 2 * 187.2, 43.9 + 6 * 108, 181.4, 108},
       "Avery 7160"},
      // Letter 3 x 10 in inches.
      {"AVERY 5160", "Avery 5160", "US-Letter", 8.5 * kIn, 2.625 * kIn, 1 * kIn, 0.0625 * kIn,
       LabelShape::kRectangle, 30, {0.15625 * kIn, 0.5 * kIn, 2.625 * kIn, kIn},
       {(0.15625 + 2.78125) * kIn, 0.5 * kIn, 2.625 * kIn, kIn},
       {(0.15625 + 2 * 2.78125) * kIn, 9.5 * kIn, 2.625 * kIn, kIn}, ""},
      // Millimetres; an empty x0 as the file has it.
      {"Zweckform 3474", "Zweckform 3474", "A4", 210 * kMm, 70 * kMm, 37 * kMm, 0, LabelShape::kRectangle, 24,
       {0, 0, 70 * kMm, 37 * kMm}, {70 * kMm, 0, 70 * kMm, 37 * kMm}, {140 * kMm, 7 * 37 * kMm, 70 * kMm, 37 * kMm},
       ""},
      {"zweckform 3490", "Zweckform 3490", "A4", 210 * kMm, 198.425, 102.047, 5, LabelShape::kRectangle, 24,
       {0, 12.557, 198.425, 102.047}, {198.425, 12.557, 198.425, 102.047},
       {2 * 198.425, 12.557 + 7 * 102.047, 198.425, 102.047}, ""},
      // Two layouts of one column each: filled row by row across both.
      {"Staples EU BC Supreme", "Staples EU BC Supreme", "A4", 210 * kMm, 240.945, 155.906, 9.07087,
       LabelShape::kRectangle, 10, {42.5197, 28.3465, 240.945, 155.906}, {311.811, 28.3465, 240.945, 155.906},
       {311.811, 28.3465 + 4 * 155.906, 240.945, 155.906}, ""},
      // Round, and the equivalent of a round one.
      {"Avery 3112", "Avery 3112", "US-Letter", 8.5 * kIn, 1.5 * kIn, 1.5 * kIn, 0.0625 * kIn, LabelShape::kRound,
       20, {0.5 * kIn, 0.75 * kIn, 1.5 * kIn, 1.5 * kIn}, {2.5 * kIn, 0.75 * kIn, 1.5 * kIn, 1.5 * kIn},
       {6.5 * kIn, 8.75 * kIn, 1.5 * kIn, 1.5 * kIn}, "Avery 3274.2"},
      {"begalabel v-200", "Begalabel V-200", "US-Letter", 8.5 * kIn, 2 * kIn, 1 * kIn, 0, LabelShape::kEllipse, 27,
       {1 * kIn, 0.5 * kIn, 2 * kIn, kIn}, {3.25 * kIn, 0.5 * kIn, 2 * kIn, kIn},
       {5.5 * kIn, 9.5 * kIn, 2 * kIn, kIn}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetTemplate s;
    std::string why;
    ASSERT_TRUE(FindSheet(c.name, s, why)) << why;
    EXPECT_EQ(s.Name(), c.proper);
    EXPECT_EQ(s.paper, c.paper);
    EXPECT_NEAR(s.paper_width, c.paper_width, 0.01);
    EXPECT_EQ(s.shape, c.shape);
    EXPECT_NEAR(s.label_width, c.label_width, 0.001);
    EXPECT_NEAR(s.label_height, c.label_height, 0.001);
    EXPECT_NEAR(s.markup_margin, c.margin, 0.001);
    EXPECT_EQ(s.equivalent_of, c.equivalent_of);
    const std::vector<SheetArea> cells = SheetCells(s);
    ASSERT_EQ(cells.size(), c.cells);
    for (auto [got, want] : {std::pair{cells[0], c.first}, {cells[1], c.second}, {cells.back(), c.last}}) {
      EXPECT_NEAR(got.x, want.x, 0.001);
      EXPECT_NEAR(got.y, want.y, 0.001);
      EXPECT_NEAR(got.width, want.width, 0.001);
      EXPECT_NEAR(got.height, want.height, 0.001);
    }
  }
}

TEST(SheetTemplates, InstalledOnesRefusedSayWhy) {
  if (!Installed()) GTEST_SKIP() << "glabels-data is not installed";
  struct Case {
    const char* name;
    const char* why;
  } cases[] = {
      {"Avery L6015", "sheet \"Avery L6015\" cannot take labels: it is a CD label"},
      {"Hisago GB865", "sheet \"Hisago GB865\" cannot take labels: its labels stand 11.0 mm past the paper's bottom edge"},
      {"Avery L716", "no sheet \"Avery L716\"; close names: Avery L7160, Avery L7161, Avery L7162"},
      {"L7160", "no sheet \"L7160\"; close names: Avery L7160"},
      {"", "no sheet \"\""},
  };
  for (const Case& c : cases) {
    SheetTemplate s;
    std::string why;
    EXPECT_FALSE(FindSheet(c.name, s, why)) << c.name;
    EXPECT_EQ(why.substr(0, std::string(c.why).size()), c.why) << why;
  }
}

}  // namespace
}  // namespace morv
