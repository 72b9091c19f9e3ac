/*
 * These tests pin the byte layout of a label record: setters are called and the raw bytes looked
 * at, or raw bytes are set and read through the getters. The fixed offsets matter because a moved
 * field would change what each stored byte means.
 */
#include <gtest/gtest.h>

#include "common/list/list_file.h"
#include "common/pstring.h"

namespace morv {
namespace {

TEST(LabelRecord, FieldOffsets) {
  LabelRecord r;
  r.SetName("ABC");
  EXPECT_EQ(r.bytes[0], 3);
  EXPECT_EQ(r.bytes[1], 'A');
  for (int i = 1; i <= 5; ++i) {
    r.SetMode(i, static_cast<uint8_t>(10 + i));
    r.SetJustification(i, static_cast<uint8_t>(20 + i));
    r.SetLine(i, std::string(1, static_cast<char>('0' + i)));
  }
  EXPECT_EQ(r.bytes[21], 11);
  EXPECT_EQ(r.bytes[25], 15);
  EXPECT_EQ(r.bytes[26], 21);
  EXPECT_EQ(r.bytes[30], 25);
  // A line takes a length byte and 56 characters, so the starts lie 57 apart; 259 + 57 = 316 is
  // where the picture begins.
  const int line_offsets[] = {31, 88, 145, 202, 259};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(r.bytes[line_offsets[i - 1]], 1) << "line " << i;
    EXPECT_EQ(r.bytes[line_offsets[i - 1] + 1], '0' + i) << "line " << i;
  }
  r.SetGraphicFlag(1);
  EXPECT_EQ(r.bytes[893], 1);
  EXPECT_EQ(r.Picture() - r.bytes.data(), 316);
  EXPECT_EQ(kPictureOffset + kPictureSize, kGraphicFlagOffset);
}

TEST(LabelRecord, LengthByteNeverReadsPastField) {
  LabelRecord r = BlankRecord();
  r.bytes[0] = 255;
  EXPECT_EQ(r.Name().size(), 20u);
  r.bytes[LabelRecord::LineOffset(5)] = 200;
  EXPECT_EQ(r.Line(5).size(), 56u);
}

TEST(LabelRecord, BlankRecordBytes) {
  LabelRecord r = BlankRecord();
  EXPECT_EQ(r.Name(), std::string(20, ' '));
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(r.Mode(i), 1);
    EXPECT_EQ(r.Justification(i), 1);
    EXPECT_EQ(r.Line(i), std::string(56, ' '));
  }
  for (int b = 316; b < 894; ++b) EXPECT_EQ(r.bytes[b], 0) << b;
  EXPECT_TRUE(IsFreeSlot(r));
  // One character other than a blank is enough to make the slot count as taken.
  r.SetName(" X ");
  EXPECT_FALSE(IsFreeSlot(r));
}

}  // namespace
}  // namespace morv
