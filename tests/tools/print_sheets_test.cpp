// morvprint --sheets: the sheet templates as a table, the user's own among
// glabels-data's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/common/scoped_environment.h"
#include "tests/common/scratch_dir.h"
#include "tools/print/morvprint.h"

namespace morv {
namespace {

struct Listing {
  int status;
  std::string out, err;
};

// Calls RunPrint inside the test process, with the terminal flag false. Output and messages go to
// separate streams, so a test can tell a row from a complaint.
Listing Morvprint(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunPrint(args, out, err, false);
  return {status, out.str(), err.str()};
}

TEST(MorvprintSheets, ListsTheUsersOwnAsATableByName) {
  ScratchDir dir;
  // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
  // before the listing reads it.
  std::ofstream(dir.path() / "mine.xml")
      << "<Glabels-templates>"
         "<Template brand=\"Zz Own\" part=\"b-2\" size=\"Other\" width=\"100mm\" height=\"100mm\" description=\"Jars\">"
         "<Label-round id=\"0\" radius=\"10mm\"><Layout nx=\"4\" ny=\"3\" x0=\"2mm\" y0=\"2mm\" dx=\"24mm\" "
         "dy=\"24mm\"/></Label-round></Template>"
         "<Template brand=\"ZZ OWN\" part=\"A-1\" size=\"A4\"><Label-rectangle id=\"0\" width=\"1in\" height=\"12.7mm\">"
         "<Layout nx=\"1\" ny=\"2\" dy=\"1in\"/><Layout nx=\"1\" ny=\"2\" x0=\"30mm\" dy=\"1in\"/></Label-rectangle>"
         "</Template>"
         "<Template brand=\"Zz Own\" part=\"C-3\" equiv=\"b-2\"/>"
         "<Template brand=\"Zz Own\" part=\"D-4\" size=\"A4\"><Label-cd id=\"0\" radius=\"58mm\" hole=\"20mm\">"
         "<Layout nx=\"1\" ny=\"1\"/></Label-cd></Template>"
         "</Glabels-templates>";
  // HOME moves along with MORVEK_SHEETS, so that templates in the real home directory cannot add
  // rows.
  ScopedEnvironment env{"MORVEK_SHEETS=" + dir.path().string(), "HOME=" + dir.path().string()};
  const Listing l = Morvprint({"--sheets", "zz own"});
  EXPECT_EQ(l.status, 0);
  // Rows are ordered without regard to case: by bytes, C-3 would come before b-2. A-1's two
  // layouts of 1 x 2, the second starting at 30 mm, count as one grid of 2 x 2, and its 1in width
  // reads 25.4 mm. C-3 has only an equiv, and shows b-2's size, layout and description. The
  // Label-cd template D-4 gets no row.
  EXPECT_EQ(l.out,
            "ZZ OWN A-1  A4     25.4 x 12.7 mm  2 x 2\n"
            "Zz Own b-2  Other  20.0 mm round   4 x 3  Jars\n"
            "Zz Own C-3  Other  20.0 mm round   4 x 3  Jars\n");
  EXPECT_EQ(l.err, "");
}

TEST(MorvprintSheets, NoneFoundOrTooManyWords) {
  ScratchDir dir;
  ScopedEnvironment env{"MORVEK_SHEETS=" + dir.path().string(), "HOME=" + dir.path().string()};
  const Listing none = Morvprint({"--sheets", "no such sheet anywhere"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  // The scratch directory is empty, so the message depends on whether the machine has the
  // templates of glabels-data; the status is 1 either way.
  EXPECT_EQ(none.err, std::filesystem::exists("/usr/share/libglabels-3.0/templates/paper-sizes.xml")
                          ? "morvprint: no sheet template's name holds \"no such sheet anywhere\"\n"
                          : "morvprint: no sheet template files (the package glabels-data brings them)\n");
  // A second search word is a usage error, not a search that found nothing.
  EXPECT_EQ(Morvprint({"--sheets", "a", "b"}).status, kPrintUsage);
}

}  // namespace
}  // namespace morv
