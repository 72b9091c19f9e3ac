// The list file: 894-byte records, record 0 the header, labels from record 1.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace morv {

constexpr int kRecordSize = 894;
constexpr int kMaxLabels = 1000;
constexpr int kNameMax = 20;
constexpr int kLineMax = 56;
constexpr int kLineCount = 5;
constexpr int kPictureSize = 577;

// Field offsets of a LabelRecord.
constexpr int kNameOffset = 0;
constexpr int kLineModeOffset = 21;       // LineMode[1..5] at 21..25
constexpr int kJustificationOffset = 26;  // Justification[1..5] at 26..30
constexpr int kLineOffset = 31;           // Line[i] at 31 + 57 * (i - 1)
constexpr int kLineFieldSize = kLineMax + 1;
constexpr int kPictureOffset = 316;
constexpr int kGraphicFlagOffset = 893;

// Header bytes.
constexpr int kFormatVersionOffset = 9;
constexpr uint8_t kFormatVersion = 8;

// Settings bytes of MORVEK.LST (a byte's number is its offset).
constexpr int kNextLabelByte = 1;
constexpr int kScreenModeByte = 2;
constexpr int kOverlayScreenByte = 3;
constexpr int kSoundToggleByte = 4;
constexpr int kEraseOnExitByte = 5;
constexpr int kRunSetupByte = 10;

enum LineMode : uint8_t { kNormal = 1, kCondensed = 2, kUnderlined = 3, kEnlarged = 4 };

struct LabelRecord {
  std::array<uint8_t, kRecordSize> bytes{};

  std::string Name() const { return Text(kNameOffset, kNameMax); }
  std::string_view NameView() const { return TextView(kNameOffset, kNameMax); }
  void SetName(std::string_view name) { SetText(kNameOffset, kNameMax, name); }
  // Lines are numbered 1 to 5.
  std::string Line(int i) const { return Text(LineOffset(i), kLineMax); }
  // The same, as a view of the record's bytes: good while the record is.
  std::string_view LineView(int i) const { return TextView(LineOffset(i), kLineMax); }
  void SetLine(int i, std::string_view text) { SetText(LineOffset(i), kLineMax, text); }
  uint8_t Mode(int i) const { return bytes[kLineModeOffset + i - 1]; }
  void SetMode(int i, uint8_t m) { bytes[kLineModeOffset + i - 1] = m; }
  uint8_t Justification(int i) const { return bytes[kJustificationOffset + i - 1]; }
  void SetJustification(int i, uint8_t j) { bytes[kJustificationOffset + i - 1] = j; }
  uint8_t GraphicFlag() const { return bytes[kGraphicFlagOffset]; }
  void SetGraphicFlag(uint8_t g) { bytes[kGraphicFlagOffset] = g; }
  uint8_t* Picture() { return bytes.data() + kPictureOffset; }
  const uint8_t* Picture() const { return bytes.data() + kPictureOffset; }

  static constexpr int LineOffset(int i) { return kLineOffset + kLineFieldSize * (i - 1); }

 private:
  std::string Text(int offset, int max) const;
  std::string_view TextView(int offset, int max) const;
  void SetText(int offset, int max, std::string_view text);
};
static_assert(sizeof(LabelRecord) == kRecordSize);

// The record written into every slot of a new list, header included.
LabelRecord BlankRecord();

// A record whose name, trimmed of spaces at both ends, is empty.
bool IsFreeSlot(const LabelRecord& r);

// Spaces removed at both ends.
std::string TrimSpaces(std::string_view s);
// The same, as a view of `s`.
std::string_view TrimSpacesView(std::string_view s);

// The settings bytes a new MORVEK.LST gets, written into its header record:
// 5, 1, 1, 1, 1, 1, 1, 1, 8, 1 in bytes 1 to 10.
void CreateDefaultSettings(LabelRecord& header);

}  // namespace morv
