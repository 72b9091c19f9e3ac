/*
 * Picks the image mode, then checks it against what could be loaded. Chafa is loaded first,
 * because one step needs its terminal detection and every mode but sixel needs its drawing;
 * without it that step is skipped and only a sixel outcome is ok. The two reply parsers work on
 * text alone, without a terminal.
 */
#include "common/graphics/graphics_mode.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "common/graphics/chafa_library.h"

namespace morv {
namespace {

std::optional<ImageMode> ModeFromEnvironment(const Chafa& chafa) {
  ChafaTermInfo* info = chafa.term_db_detect(chafa.term_db_get_default(), environ);
  std::optional<ImageMode> mode;
  // A terminal may have several of these; the first found wins.
  if (chafa.term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) mode = ImageMode::kKitty;
  else if (chafa.term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) mode = ImageMode::kIterm2;
  else if (chafa.term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) mode = ImageMode::kSixel;
  chafa.term_info_unref(info);
  return mode;
}

}  // namespace

bool ReportsSixel(std::string_view attributes) {
  if (!attributes.empty() && attributes.front() == '?') attributes.remove_prefix(1);
  while (!attributes.empty()) {
    std::size_t end = attributes.find(';');
    // Fields are compared whole, so 64 or 14 does not count as 4.
    if (attributes.substr(0, end) == "4") return true;
    if (end == std::string_view::npos) break;
    attributes.remove_prefix(end + 1);
  }
  return false;
}

std::optional<PixelSize> SixelLimit(std::string_view reply) {
  if (!reply.starts_with("?2;0;")) return std::nullopt;
  reply.remove_prefix(5);
  int values[2] = {0, 0};
  for (int& v : values) {
    std::size_t digits = 0;
    // Six digits at most keep v within an int; a seventh is then no ';' and the reply is refused.
    while (digits < reply.size() && digits < 6 && reply[digits] >= '0' && reply[digits] <= '9')
      v = v * 10 + (reply[digits++] - '0');
    if (digits == 0 || (digits < reply.size() && reply[digits] != ';')) return std::nullopt;
    // The last number may have no ';' after it, hence the min.
    reply.remove_prefix(std::min(reply.size(), digits + 1));
  }
  if (values[0] < 1 || values[1] < 1) return std::nullopt;
  return PixelSize{values[0], values[1]};
}

GraphicsChoice ChooseGraphics() {
  GraphicsChoice c;
  std::string why;
  const Chafa* chafa = LoadedChafa(&why);
  // An empty value counts as unset; an unknown one fails rather than falling through to detection.
  if (const char* forced = std::getenv("MORVEK_GRAPHICS"); forced && *forced) {
    if (auto mode = ImageModeNamed(forced)) {
      c.mode = *mode;
    } else {
      c.ok = false;
      c.error = "MORVEK_GRAPHICS is kitty, iterm2, sixel or symbols";
      return c;
    }
  } else if (auto mode = chafa ? ModeFromEnvironment(*chafa) : std::nullopt) {
    c.mode = *mode;
  } else if (ReportsSixel(TheBackend().DeviceAttributes(kAttributesWaitMs))) {
    c.mode = ImageMode::kSixel;
  }
  // Sixel images are our own; every other kind is made by chafa.
  if (!chafa && c.mode != ImageMode::kSixel) {
    c.ok = false;
    c.error = why;
  }
  return c;
}

}  // namespace morv
