// The whole way of an old list: a 6.x list through morvlift and morvstep,
// then opened by morvek's list operations.
#include <gtest/gtest.h>

#include "common/platform/backend.h"
#include "common/platform/headless.h"
#include "common/run_error.h"
#include "common/toolkit/kit.h"
#include "editor/list_ops.h"
#include "editor/start_up.h"
#include "tests/common/scratch_dir.h"
#include "tests/convert/convert_fixture.h"

namespace morv {
namespace {

TEST(WholePath, Version6LabelsOpenInMorvek) {
  ScratchDir dir;
  HeadlessBackend backend;
  ResetMorvek();
  SetBackend(&backend);
  SetRunErrorThrows(true);

  std::string v6;
  for (int k = 1; k <= kV6Labels; ++k) {
    if (k == 3)
      v6 += V6Record("   ACME STORES", {V6Line{'1', "ACME STORES"}, V6Line{'2', "   12 Main Street"},
                                       V6Line{'3', "Springfield"}, V6Line{'4', ""}, V6Line{'7', "Tel 555"}});
    else
      v6 += V6Record(k == 10 ? "" : "LABEL " + std::to_string(k));  // a blank name ends the labels
  }
  WriteBytes("shop.LST", v6);
  // The lift has to come first, as RunStep turns away a list too short for the 7.x form. It
  // returns 0 for that too, so the checks after OpenList are what prove the conversion.
  ASSERT_EQ(RunProgram(RunLift, {"shop"}).rc, 0);
  ASSERT_EQ(RunProgram(RunStep, {"shop"}).rc, 0);

  List().ListName = "SHOP";
  OpenList();
  // The blank name of record 10 ends the count at 9, whatever follows it.
  EXPECT_EQ(List().LabelCount, 9);
  EXPECT_EQ(List().NameTable[3], "ACME STORES");
  EXPECT_EQ(List().NameTable[9], "LABEL 9");
  ASSERT_TRUE(ReadLabel(3));
  const LabelRecord& r = List().LabelBuffer;
  EXPECT_EQ(r.Name(), "ACME STORES");
  const std::string pad = std::string(56, ' ');
  const std::string lines[] = {"ACME STORES" + pad.substr(11), "12 Main Street" + pad.substr(17),
                               "Springfield" + pad.substr(11), "", "Tel 555" + pad.substr(7)};
  const uint8_t modes[] = {kEnlarged, kCondensed, kUnderlined, kNormal, 0};
  const uint8_t justifications[] = {1, 2, 1, 2, 1};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(r.Line(i), lines[i - 1]) << "line " << i;
    EXPECT_EQ(r.Mode(i), modes[i - 1]) << "line " << i;
    EXPECT_EQ(r.Justification(i), justifications[i - 1]) << "line " << i;
  }
  EXPECT_EQ(r.GraphicFlag(), 0);
  CloseList();
  ResetMorvek();
  // The backend is a local of this test, so the pointer to it must not outlive the test.
  SetBackend(nullptr);
}

}  // namespace
}  // namespace morv
