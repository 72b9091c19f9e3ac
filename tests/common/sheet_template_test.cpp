// Sheet templates: read from glabels-data's files as installed, from the
// user's own folders, and refused with the reason.
#include "common/sheets/sheet_template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <sys/stat.h>

#include "common/sheets/sheet_catalog.h"
#include "common/sheets/sheet_fault.h"
#include "common/sheets/sheet_lengths.h"
#include "common/sheets/template_file.h"
#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"

namespace morv {
namespace {

// These tests follow a sheet template from text to cells. ParseLength and ParseCount turn
// attribute texts into numbers, ReadTemplateFile hands each template to a callback as an entry
// with a sheet and, where it cannot take labels, a refusal, and FindSheet and ListSheets pick
// sheets by name. SheetCells and PrintableArea then give the places to print on. Lengths are in
// points, so kMm and kIn convert the figures a case gives in millimetres or inches. Some tests
// read the installed glabels-data and are skipped without it; the rest use XML held in strings or
// the folders of SheetFolders.
constexpr double kMm = 72 / 25.4, kIn = 72;

// paper-sizes.xml stands for the whole package: where it exists, the tests that call this expect
// the template files beside it too.
bool Installed() { return std::filesystem::exists(std::string(kSystemSheetFolder) + "/paper-sizes.xml"); }

// Names are matched without regard to case, but the sheet keeps the file's spelling. The cases
// cover points, inches and millimetres, the three label shapes, and sheets laid out in one or in
// two layouts.
TEST(SheetTemplates, InstalledOnesReadWithTheirCellsInOrder) {
  if (!Installed()) GTEST_SKIP() << "glabels-data is not installed";
  struct Case {
    const char* name;       // as a user types it
    const char* proper;     // as the file spells it
    const char* paper;
    double paper_width, label_width, label_height, margin;
    LabelShape shape;
    std::size_t cells;
    // Fill order runs along a row before going down, so cell 2 lies one column to the right of
    // cell 1. For Avery L7160 the last of 3 x 7 cells starts at x = 21.2 + 2 * 187.2 = 395.6 and y
    // = 43.9 + 6 * 108 = 691.9.
    SheetArea first, second, last;  // cells 1, 2 and the last, in fill order
    // The full name of the sheet whose measures this one borrows, or "" when the template has its
    // own.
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
    // A sheet that is not found ends the whole test here, as the checks below would only compare
    // an unfilled one.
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
    // The count has to hold before the cells are indexed; the smallest case has 10, so cells[1]
    // exists.
    ASSERT_EQ(cells.size(), c.cells);
    // Only the first element names std::pair; the braced ones after it take their type from it.
    for (auto [got, want] : {std::pair{cells[0], c.first}, {cells[1], c.second}, {cells.back(), c.last}}) {
      EXPECT_NEAR(got.x, want.x, 0.001);
      EXPECT_NEAR(got.y, want.y, 0.001);
      EXPECT_NEAR(got.width, want.width, 0.001);
      EXPECT_NEAR(got.height, want.height, 0.001);
    }
  }
}

// Two kinds of failure share one message string: a sheet that exists but cannot take labels, and a
// name that no sheet has. A name without its brand, such as "L7160", is not a match but does bring
// up the full name as a close one.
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
    // Only the start of the message is compared, since the reason can be followed by more, such as
    // the file's path. If the message is shorter than expected, substr gives what there is and the
    // comparison fails.
    EXPECT_EQ(why.substr(0, std::string(c.why).size()), c.why) << why;
  }
}


// A bare number is in points, and an empty number counts as zero even with a unit after it, as in
// "in". A pica is 12 points, so "2pc" gives 24. Negative lengths are read, because a layout may
// start left of the paper. "1e400" does not fit a double, and "1e6in" is refused although it
// would.
TEST(SheetLengths, UnitsSpacesAndTheShippedFilesOddities) {
  struct Case {
    const char* text;
    bool read;
    double points;
  } cases[] = {
      {"12.5mm", true, 12.5 * kMm}, {"0.5 in", true, 36},   {"9", true, 9},         {"0 pt", true, 0},
      {"1cm", true, 10 * kMm},      {"2pc", true, 24},      {"11.in", true, 792},   {"", true, 0},
      {"in", true, 0},              {"+1.5pt", true, 1.5},  {"-3mm", true, -3 * kMm},
      {"3.93386e-16pt", true, 3.93386e-16},
      {"abc", false, 0},            {"1 ft", false, 0},     {"inf", false, 0},      {"nan", false, 0},
      {"1e400", false, 0},          {"1e6in", false, 0},    {"+-1", false, 0},      {"1.2.3mm", false, 0},
      {"5 mm mm", false, 0},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that a zero was really written: with 0 here, "" and "0 pt" would pass
    // even if ParseLength left its output alone.
    double points = -1;
    EXPECT_EQ(ParseLength(c.text, points), c.read) << c.text;
    if (c.read) {
      EXPECT_NEAR(points, c.points, 1e-9) << c.text;
    }
  }
}

// The prefix decides the base as in C: "0x10" is 16 and "010" is 8, which is why "08" is refused,
// 8 being no octal digit. Zero is a count here, although RefusalsByReason expects a layout with
// nx="0" to be refused.
TEST(SheetLengths, CountsInTheirBases) {
  struct Case {
    const char* text;
    bool read;
    int count;
  } cases[] = {{"3", true, 3}, {" 10 ", true, 10}, {"0x10", true, 16}, {"010", true, 8}, {"0", true, 0},
               {"08", false, 0}, {"-1", false, 0}, {"1001", false, 0}, {"", false, 0}, {"3.0", false, 0},
               {"0x", false, 0}};
  for (const Case& c : cases) {
    int count = -1;
    // The limit itself is passed in, and 1001 is the first count above it.
    EXPECT_EQ(ParseCount(c.text, 1000, count), c.read) << c.text;
    if (c.read) {
      EXPECT_EQ(count, c.count) << c.text;
    }
  }
}

// One template of a file on A4, with its label element as given.
std::string OneTemplate(const std::string& label, const std::string& template_attributes = "size=\"A4\"") {
  // Both arguments go into the XML unescaped, so they have to be well formed already.
  // template_attributes replaces the size attribute altogether: passing "" makes a template that
  // names no paper.
  return "<?xml version=\"1.0\"?>\n<Glabels-templates>\n  <Template brand=\"Test\" part=\"T1\" " +
         template_attributes + " _description=\"Trial\">\n    " + label + "\n  </Template>\n</Glabels-templates>\n";
}

// The known papers for the tests that read XML from a string: 595.28 by 841.89 points under the
// one name A4, so any other name is unknown unless the template gives its own size.
const std::vector<PaperSize> kA4{{"A4", 210 * kMm, 297 * kMm}};

// Reads a file that should hold exactly one template. The checks are EXPECT because gtest's ASSERT
// can only be used in functions returning void; an empty entry is therefore returned when nothing
// was read, so that the caller's comparison fails instead of indexing an empty vector.
TemplateEntry ReadOne(const std::string& file) {
  std::vector<TemplateEntry> entries;
  std::string why;
  EXPECT_EQ(ReadTemplateFile(file, kA4, [&](TemplateEntry& e) { entries.push_back(e); return true; }, why),
            TemplateFileKind::kTemplates)
      << why;
  EXPECT_EQ(entries.size(), 1u);
  return entries.empty() ? TemplateEntry{} : entries[0];
}

// Each case breaks one thing in a template that is otherwise usable, and the whole reason is
// compared. Where two reasons apply, the table also fixes which one is given: the CD labels are
// 116 mm across at a pitch of 90 mm and would overlap, yet the hole is what is reported.
TEST(TemplateFile, RefusalsByReason) {
  // With labels of 80 by 30 mm this ends at 10 + 90 + 80 = 180 mm across and 10 + 2 * 40 + 30 =
  // 120 mm down, well inside A4. Labels 100 mm wide still fit the paper but exceed the 90 mm pitch
  // by 10 mm.
  const std::string kLayout = "<Layout nx=\"2\" ny=\"3\" x0=\"10mm\" y0=\"10mm\" dx=\"90mm\" dy=\"40mm\"/>";
  struct Case {
    std::string file;
    const char* refusal;  // "" when it takes labels
  } cases[] = {
      {OneTemplate("<Label-rectangle id=\"0\" width=\"80mm\" height=\"30mm\">" + kLayout + "</Label-rectangle>"), ""},
      {OneTemplate("<Label-cd id=\"0\" radius=\"58mm\" hole=\"20mm\">" + kLayout + "</Label-cd>"),
       "it is a CD label, with a hole in the middle: labels go only on rectangular, round and elliptical ones"},
      {OneTemplate("<Label-rectangle id=\"0\" height=\"30mm\">" + kLayout + "</Label-rectangle>"), "it gives no width"},
      {OneTemplate("<Label-rectangle id=\"0\" width=\"80 furlongs\" height=\"30mm\">" + kLayout + "</Label-rectangle>"),
       "width \"80 furlongs\" is no length"},
      {OneTemplate("<Label-rectangle id=\"0\" width=\"80mm\" height=\"30mm\"><Layout nx=\"0\" ny=\"3\"/></Label-rectangle>"),
       "nx \"0\" is no count of 1 to 1000"},
      {OneTemplate("<Label-rectangle id=\"0\" width=\"80mm\" height=\"30mm\"/>"), "it places no label"},
      {OneTemplate("<Label-rectangle id=\"0\" width=\"80mm\" height=\"30mm\"><Markup-margin size=\"15mm\"/>" + kLayout +
                   "</Label-rectangle>"),
       "its markup margin of 15.0 mm leaves no room on a 80.0 mm by 30.0 mm label"},
      {OneTemplate("<Label-rectangle id=\"0\" width=\"100mm\" height=\"30mm\">" + kLayout + "</Label-rectangle>"),
       "its labels overlap by 10.0 mm"},
      {OneTemplate("<Label-rectangle id=\"0\" width=\"80mm\" height=\"30mm\"><Layout nx=\"2\" ny=\"1\" x0=\"0\" "
                   "dx=\"70mm\"/></Label-rectangle>"),
       "its labels overlap by 10.0 mm"},
      // A few millimetres past the edge are wrong figures of a real sheet; more is no sheet.
      {OneTemplate("<Label-rectangle id=\"0\" width=\"70mm\" height=\"30mm\"><Layout nx=\"3\" ny=\"1\" x0=\"4.5mm\" "
                   "dx=\"70mm\"/></Label-rectangle>"),
       ""},
      {OneTemplate("<Label-rectangle id=\"0\" width=\"70mm\" height=\"30mm\"><Layout nx=\"1\" ny=\"10\" y0=\"5mm\" "
                   "dy=\"30mm\"/></Label-rectangle>"),
       "its labels stand 8.0 mm past the paper's bottom edge"},
      {OneTemplate("<Label-rectangle id=\"0\" width=\"70mm\" height=\"30mm\"><Layout nx=\"1\" ny=\"1\" x0=\"-6mm\"/>"
                   "</Label-rectangle>"),
       "its labels stand 6.0 mm past the paper's left edge"},
      // Round labels packed in staggered rows touch only where their boxes do.
      {OneTemplate("<Label-round id=\"0\" radius=\"20mm\"><Layout nx=\"2\" ny=\"1\" x0=\"10mm\" y0=\"10mm\" dx=\"60mm\"/>"
                   "<Layout nx=\"2\" ny=\"1\" x0=\"40mm\" y0=\"45mm\" dx=\"60mm\"/></Label-round>"),
       ""},
      {OneTemplate("<Label-rectangle id=\"0\" width=\"40mm\" height=\"40mm\"><Layout nx=\"2\" ny=\"1\" x0=\"10mm\" "
                   "y0=\"10mm\" dx=\"60mm\"/><Layout nx=\"2\" ny=\"1\" x0=\"40mm\" y0=\"45mm\" dx=\"60mm\"/>"
                   "</Label-rectangle>"),
       "its labels overlap by 5.0 mm"},
      {OneTemplate("<Label-rectangle id=\"0\" width=\"80mm\" height=\"30mm\">" + kLayout +
                   "</Label-rectangle><Label-round id=\"1\" radius=\"5mm\">" + kLayout + "</Label-round>"),
       "it holds labels of more than one size"},
      {OneTemplate("<Meta category=\"label\"/>"), "it holds no label"},
      {OneTemplate("<Label-rectangle id=\"0\" width=\"80mm\" height=\"30mm\">" + kLayout + "</Label-rectangle>",
                   "size=\"Letterish\""),
       "its paper \"Letterish\" is not among the paper sizes"},
      {OneTemplate("<Label-rectangle id=\"0\" width=\"80mm\" height=\"30mm\">" + kLayout + "</Label-rectangle>", ""),
       "it names no paper size"},
      {OneTemplate("<Label-rectangle id=\"0\" width=\"80mm\" height=\"30mm\">" + kLayout + "</Label-rectangle>",
                   "size=\"Other\" width=\"100mm\" height=\"300mm\""),
       "its labels stand 80.0 mm past the paper's right edge"},
  };
  // The edge cases in figures: three 70 mm labels from 4.5 mm end at 214.5 mm, 4.5 past A4's 210,
  // and pass; ten of 30 mm from 5 mm end at 305 mm, 8 past 297, and do not. In the staggered rows
  // the round labels' centres are about 46 mm apart, more than their 40 mm diameter. Square boxes
  // at the same places share 10 mm across and 5 mm down, and the smaller figure is reported.
  for (const Case& c : cases) EXPECT_EQ(ReadOne(c.file).refusal, c.refusal) << c.file;
}

// The names also show how spaces are treated: those at the ends go and a run inside becomes one,
// so " Roll  Co " and "R 1 " join to "Roll Co R 1".
TEST(TemplateFile, PaperOfItsOwnSizeAndEquivalents) {
  const std::string file =
      "<Glabels-templates xmlns=\"http://glabels.org/xmlns/3.0/\">"
      "<Template brand=\" Roll  Co \" part=\"R 1 \" size=\"other\" width=\"4in\" height=\"6in\" description=\"Own\">"
      "<Label-ellipse id=\"0\" width=\"3in\" height=\"2in\"><Markup-margin size=\"2pt\"/><Markup-margin size=\"4pt\"/>"
      "<Layout nx=\"1\" ny=\"2\" x0=\"0.5in\" y0=\"0.5in\" dy=\"3in\"/></Label-ellipse></Template>"
      "<Template brand=\"Roll Co\" part=\"R2\" equiv=\"R 1\"/></Glabels-templates>";
  std::vector<TemplateEntry> entries;
  std::string why;
  // No paper sizes are passed, so the sheet can only get its size from the template's own width
  // and height. The callback returns true to be given the next template as well.
  ASSERT_EQ(ReadTemplateFile(file, {}, [&](TemplateEntry& e) { entries.push_back(e); return true; }, why),
            TemplateFileKind::kTemplates);
  ASSERT_EQ(entries.size(), 2u);
  const SheetTemplate& s = entries[0].sheet;
  EXPECT_EQ(entries[0].refusal, "");
  EXPECT_EQ(s.Name(), "Roll Co R 1");
  EXPECT_EQ(s.paper, "Other");
  EXPECT_EQ(s.paper_width, 4 * kIn);
  // Of the two margins, 2pt and 4pt, the 4pt one holds; it is both the larger and the later.
  EXPECT_EQ(s.markup_margin, 4);
  EXPECT_EQ(s.shape, LabelShape::kEllipse);
  // The reader keeps the reference as written, without a brand. Following it to another template
  // is left to the search, which may find that template in another file.
  EXPECT_EQ(entries[1].equivalent, "R 1");
}

// The line end, return and tab are written as references because XML turns literal ones in an
// attribute into spaces before the reader sees them. The string literals are split after \x9B
// because C++ would otherwise take the digits that follow into the escape.
TEST(TemplateFile, ItsTextsReachNoTerminalAsControls) {
  // What XML lets through: line ends and tabs as references, DEL, and C1
  // controls such as CSI, the escape sequence's start in one character.
  const TemplateEntry e = ReadOne(
      "<Glabels-templates><Template brand=\"Ev&#10;&#13;i&#9;l\x7F\" part=\"1\" size=\"A4\" "
      "description=\"a\xC2\x9B" "31mred\"><Label-rectangle id=\"0\" width=\"8\xC2\x9B" "2J0mm\" height=\"30mm\"/>"
      "</Template></Glabels-templates>");
  // Each control becomes a space, then spaces are tidied as in any name: the two after "Ev" become
  // one and the one left by DEL at the end goes.
  EXPECT_EQ(e.sheet.brand, "Ev i l");
  EXPECT_EQ(e.sheet.description, "a 31mred");
  // A refusal quotes the file's text, so the quoted text is cleaned too. The label has no layout
  // either, but its width is reported first.
  EXPECT_EQ(e.refusal, "width \"8 2J0mm\" is no length");
}

// The root element tells templates from other documents. Another root is no fault, while a
// templates file that ends too early is broken and gets a message with the line.
TEST(TemplateFile, OtherDocumentsAndBrokenOnes) {
  std::string why;
  auto none = [](TemplateEntry&) { return true; };
  EXPECT_EQ(ReadTemplateFile("<Glabels-paper-sizes/>", kA4, none, why), TemplateFileKind::kOther);
  EXPECT_EQ(ReadTemplateFile("<Glabels-templates><Template>", kA4, none, why), TemplateFileKind::kBroken);
  EXPECT_EQ(why, "line 1: no element found");
}

TEST(SheetGeometry, PrintableAreaInsideTheMarginAndTheShape) {
  SheetTemplate s;
  s.label_width = 100;
  s.label_height = 50;
  s.markup_margin = 5;
  struct Case {
    LabelShape shape;
    SheetArea area;
  } cases[] = {
      {LabelShape::kRectangle, {5, 5, 90, 40}},
      {LabelShape::kEllipse, {50 - 50 / std::sqrt(2.0) + 5, 25 - 25 / std::sqrt(2.0) + 5, 100 / std::sqrt(2.0) - 10,
                              50 / std::sqrt(2.0) - 10}},
  };
  for (const Case& c : cases) {
    s.shape = c.shape;
    const SheetArea a = PrintableArea(s);
    EXPECT_NEAR(a.x, c.area.x, 1e-9);
    EXPECT_NEAR(a.y, c.area.y, 1e-9);
    EXPECT_NEAR(a.width, c.area.width, 1e-9);
    EXPECT_NEAR(a.height, c.area.height, 1e-9);
  }
}

// A layout is columns, rows, x0, y0, dx, dy. The three layouts place 4 + 4 + 2 = 10 cells, and the
// four doubled ones are merged, which leaves 6. Without the merging a label would be printed twice
// on one place.
TEST(SheetGeometry, CellsOfTwoLayoutsAtOnePlaceAreOneAndRowsToleratedRounding) {
  SheetTemplate s;
  s.label_width = s.label_height = 10;
  // Both sides of a card printable: the same layout twice. A second column a
  // hair lower is still the first row.
  s.layouts = {{2, 2, 0, 0, 20, 20}, {2, 2, 0, 0, 20, 20}, {1, 2, 40, 0.3, 0, 20}};
  const std::vector<SheetArea> cells = SheetCells(s);
  ASSERT_EQ(cells.size(), 6u);
  // The third column keeps its own y of 0.3 and 20.3: it counts as part of the row without being
  // moved to the row's height.
  const double want[][2] = {{0, 0}, {20, 0}, {40, 0.3}, {0, 20}, {20, 20}, {40, 20.3}};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].x, want[i][0]) << i;
    EXPECT_EQ(cells[i].y, want[i][1]) << i;
  }
}

// Goes through the package file by file instead of by name, so a template that a search would pass
// over is still read and counted.
TEST(SheetTemplates, EveryInstalledTemplateReadsAndOnlyCdsAndWrongFiguresAreRefused) {
  if (!Installed()) GTEST_SKIP() << "glabels-data is not installed";
  std::vector<PaperSize> papers;
  std::string why;
  // Without the paper sizes, templates naming a paper such as A4 would be refused for that and
  // hide the reasons this test is about.
  ASSERT_TRUE(ReadPaperSizes(FileText(std::string(kSystemSheetFolder) + "/paper-sizes.xml"), papers, why)) << why;
  // Sheets that may be refused for their measures. The check runs one way: a sheet refused but not
  // listed fails, while one listed but accepted goes unnoticed.
  const std::set<std::string> wrong_figures{"Endisch B200147A5", "Hisago ELM024", "Hisago GB865",
                                            "Hisago OP3005",     "Hisago OP3010", "Rayfilm 7001"};
  int templates = 0, files = 0;
  for (const auto& f : std::filesystem::directory_iterator(kSystemSheetFolder)) {
    // The folder holds other files as well, such as paper-sizes.xml, which are not templates and
    // must stay out of the count.
    if (f.path().filename().string().find("-templates.xml") == std::string::npos) continue;
    ++files;
    const TemplateFileKind kind = ReadTemplateFile(FileText(f.path()), papers, [&](TemplateEntry& e) {
      // Counted before the refusal is looked at, so the total includes refused templates and
      // equivalents.
      ++templates;
      if (!e.refusal.empty() && !e.refusal.starts_with("it is a CD label")) {
        EXPECT_TRUE(wrong_figures.count(e.sheet.Name())) << e.sheet.Name() << ": " << e.refusal;
      }
      return true;
    }, why);
    EXPECT_EQ(kind, TemplateFileKind::kTemplates) << f.path() << ": " << why;
  }
  // Both totals belong to the contents of the installed package, so a package with more or fewer
  // templates fails here even if each one reads well.
  EXPECT_EQ(files, 35);
  EXPECT_EQ(templates, 1756);
  // The listed sheets are held to the same tolerance at all four edges: a cell may stand past the
  // paper by kPastPaper at most. The first cell beyond it ends the test.
  for (const SheetTemplate& s : ListSheets("")) {
    for (const SheetArea& c : SheetCells(s)) {
      ASSERT_GE(c.x, -kPastPaper) << s.Name();
      ASSERT_GE(c.y, -kPastPaper) << s.Name();
      ASSERT_LE(c.x + c.width, s.paper_width + kPastPaper) << s.Name();
      ASSERT_LE(c.y + c.height, s.paper_height + kPastPaper) << s.Name();
    }
  }
}

// Template folders of a test's own: the user's folder `own`, and one in
// place of glabels-data's (with A4 among its paper sizes).
class SheetFolders : public ::testing::Test {
 protected:
  // The user's folder comes first in places_.folders, and that order decides which of two
  // templates with the same name is used. The folders are made before anything is written, because
  // Write creates no directories.
  SheetFolders() {
    std::filesystem::create_directories(scratch_.path() / "own");
    std::filesystem::create_directories(scratch_.path() / "system");
    places_.folders = {(scratch_.path() / "own").string(), (scratch_.path() / "system").string()};
    places_.paper_sizes = (scratch_.path() / "system" / "paper-sizes.xml").string();
    Write("system/paper-sizes.xml",
          "<Glabels-paper-sizes><Paper-size id=\"A4\" width=\"210mm\" height=\"297mm\"/></Glabels-paper-sizes>");
  }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // a search on the next line sees all of it. Writing a name again replaces its text.
    std::ofstream(scratch_.path() / name) << text;
  }
  // A template file of sheets on A4 whose cells are `across` 60 mm labels.
  static std::string Templates(const std::vector<std::pair<std::string, int>>& parts,
                               const std::string& more = "") {
    // Labels start at 5 mm and repeat every 65 mm in two rows, so a sheet has twice `across`
    // cells. Three across end at 5 + 2 * 65 + 60 = 195 mm and fit A4; four end at 260 mm and are
    // refused. Part names and `more` go in as raw XML, which lets a test use references or add
    // whole templates.
    std::string file = "<Glabels-templates>";
    for (const auto& [part, across] : parts)
      file += "<Template brand=\"Test\" part=\"" + part + "\" size=\"A4\"><Label-rectangle id=\"0\" width=\"60mm\" "
              "height=\"30mm\"><Layout nx=\"" + std::to_string(across) + "\" ny=\"2\" x0=\"5mm\" y0=\"5mm\" "
              "dx=\"65mm\" dy=\"30mm\"/></Label-rectangle></Template>";
    return file + more + "</Glabels-templates>";
  }
  // Leaves its result in sheet_ and why_, which the next call reuses, so they have to be checked
  // in between. Files written since the last call are seen.
  bool Find(const std::string& name) { return FindSheetIn(places_, name, sheet_, why_); }

  // Declared first so that the directory exists before the constructor's body uses it and is
  // removed after the other members are gone.
  ScratchDir scratch_;
  SheetPlaces places_;
  SheetTemplate sheet_;
  std::string why_;
};

// A1 is in both folders, and its cells tell which one was taken: 3 across gives 6 in the user's
// file, 1 across gives 2 in the other. A9 takes its measures from A2 in the other folder, although
// its brand is spelled "test", and keeps its own name.
TEST_F(SheetFolders, TheUsersOwnComeFirstAndEquivalentsReachAcrossFiles) {
  Write("system/b-templates.xml", Templates({{"A1", 1}, {"A2", 2}}));
  Write("own/mine.xml", Templates({{"A1", 3}}, "<Template brand=\"test\" part=\"A9\" equiv=\"A2\"/>"));
  ASSERT_TRUE(Find("TEST a1")) << why_;
  EXPECT_EQ(SheetCells(sheet_).size(), 6u);
  ASSERT_TRUE(Find("test a9")) << why_;
  EXPECT_EQ(sheet_.Name(), "test A9");
  EXPECT_EQ(sheet_.equivalent_of, "Test A2");
  EXPECT_EQ(SheetCells(sheet_).size(), 4u);

  std::vector<std::string> problems;
  std::vector<std::string> names;
  for (const SheetTemplate& s : ListSheetsIn(places_, "", problems)) names.push_back(s.Name() + " " + std::to_string(SheetCells(s).size()));
  // The hidden A1 is not listed a second time, and the order goes by name, not by folder: A2 from
  // the second folder stands between two of the user's own.
  EXPECT_EQ(names, (std::vector<std::string>{"Test A1 6", "Test A2 4", "test A9 4"}));
  EXPECT_TRUE(problems.empty());
}

// &#76; is the letter L. Neither file contains the sought name as plain bytes, so a search that
// skipped files by looking for the name in their raw text would miss both.
TEST_F(SheetFolders, ANameSpelledWithReferencesOrInUtf16IsStillFound) {
  Write("system/ref-templates.xml", Templates({{"&#76;7160X", 1}}));
  ASSERT_TRUE(Find("Test L7160X")) << why_;
  // The byte order mark for little-endian UTF-16. The text has no XML declaration, so the mark
  // alone tells the encoding.
  std::string utf16 = "\xFF\xFE";
  // Putting a zero byte after each character is right only because the template text is plain
  // ASCII.
  for (char c : Templates({{"W12", 2}})) utf16 += std::string{c, '\0'};
  Write("own/wide.xml", utf16);
  ASSERT_TRUE(Find("Test W12")) << why_;
}

// E1 and E2 refer to each other, so following equivalents has to notice a name it has already met
// or it would never end. The messages name the first step of the chain, with the brand put before
// the bare part.
TEST_F(SheetFolders, EquivalentsThatLeadNowhere) {
  Write("own/eq.xml", "<Glabels-templates><Template brand=\"Test\" part=\"E1\" equiv=\"E2\"/>"
                      "<Template brand=\"Test\" part=\"E2\" equiv=\"E1\"/>"
                      "<Template brand=\"Test\" part=\"E3\" equiv=\"Gone\"/></Glabels-templates>");
  EXPECT_FALSE(Find("Test E1"));
  EXPECT_EQ(why_, "sheet \"Test E1\" is the same as \"Test E2\", whose equivalents go round in a circle");
  EXPECT_FALSE(Find("Test E3"));
  EXPECT_EQ(why_, "sheet \"Test E3\" is the same as \"Test Gone\", which no template file holds");
  std::vector<std::string> problems;
  // Sheets whose equivalents cannot be resolved are left out of the list instead of appearing
  // without cells.
  EXPECT_TRUE(ListSheetsIn(places_, "", problems).empty());
}

TEST_F(SheetFolders, TheUsersFaultyFilesAreNamed) {
  Write("system/b-templates.xml", Templates({{"A1", 1}}));
  Write("own/broken.xml", "<Glabels-templates><Template brand=\"Test\" part=\"B1\">\n</Glabels>");
  Write("own/wide.xml", Templates({{"W5", 4}}));
  // Opening a FIFO for reading waits for a writer, so the kind of file must be checked before it
  // is opened; otherwise the test would hang here.
  ASSERT_EQ(mkfifo((scratch_.path() / "own" / "pipe.xml").c_str(), 0600), 0);
  // Found elsewhere, a faulty file is no matter.
  EXPECT_TRUE(Find("Test A1")) << why_;
  EXPECT_FALSE(Find("Test B1"));
  const std::string own = (scratch_.path() / "own").string();
  // Only when the name is not found are the unreadable files mentioned, since the sheet might have
  // been in one of them. W5 is not offered as a close name.
  EXPECT_EQ(why_, "no sheet \"Test B1\"; close names: Test A1 (morvprint --sheets lists them all); " + own +
                      "/broken.xml: line 2: mismatched tag; " + own + "/pipe.xml is not a file (a FIFO)");
  EXPECT_FALSE(Find("test w5"));
  // The four labels end at 5 + 3 * 65 + 60 = 260 mm on paper 210 mm wide. The message uses the
  // file's spelling of the name, not the one asked for, and ends with the file to correct.
  EXPECT_EQ(why_, "sheet \"Test W5\" cannot take labels: its labels stand 50.0 mm past the paper's right edge (" +
                      own + "/wide.xml)");
  std::vector<std::string> problems;
  EXPECT_EQ(ListSheetsIn(places_, "A", problems).size(), 1u);
  // Of the three files in the user's folder two count as problems, and the filter "A" does not
  // hide them.
  EXPECT_EQ(problems.size(), 2u);
}

TEST_F(SheetFolders, WithoutTemplateFilesTheProgramsSayWhichPackageBringsThem) {
  // With this file gone both folders are empty but still exist, which is the state the first
  // messages are about.
  std::filesystem::remove(scratch_.path() / "system" / "paper-sizes.xml");
  EXPECT_FALSE(Find("Avery L7160"));
  EXPECT_EQ(why_, "no sheet template files in " + places_.folders[0] + ", " + places_.folders[1] +
                      " (the package glabels-data brings them)");
  std::vector<std::string> problems;
  EXPECT_TRUE(ListSheetsIn(places_, "", problems).empty());
  EXPECT_EQ(problems, (std::vector<std::string>{"no sheet template files (the package glabels-data brings them)"}));
  // The user's own templates on a paper only paper-sizes.xml knows.
  Write("own/mine.xml", Templates({{"M1", 1}}));
  // The template itself is sound; it fails because the width and height of A4 come from
  // paper-sizes.xml. The reason therefore names the package as well as the user's file.
  EXPECT_FALSE(Find("Test M1"));
  EXPECT_EQ(why_, "sheet \"Test M1\" cannot take labels: its paper \"A4\" is not among the paper sizes (no "
                  "paper-sizes.xml: the package glabels-data brings it) (" + places_.folders[0] + "/mine.xml)");
}

}  // namespace
}  // namespace morv
