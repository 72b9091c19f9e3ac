#include "common/graphics/graphics_mode.h"

#include <chafa.h>
#include <unistd.h>

#include <cstdlib>

namespace morv {
namespace {

std::string_view Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::optional<ImageMode> ModeFromEnvironment() {
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environ);
  std::optional<ImageMode> mode;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) mode = ImageMode::kKitty;
  else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) mode = ImageMode::kIterm2;
  else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) mode = ImageMode::kSixel;
  chafa_term_info_unref(info);
  return mode;
}

}  // namespace

bool ReportsSixel(std::string_view attributes) {
  if (!attributes.empty() && attributes.front() == '?') attributes.remove_prefix(1);
  while (!attributes.empty()) {
    std::size_t end = attributes.find(';');
    if (attributes.substr(0, end) == "4") return true;
    if (end == std::string_view::npos) break;
    attributes.remove_prefix(end + 1);
  }
  return false;
}

SymbolColours SymbolColoursFromEnvironment() {
  std::string_view colorterm = Env("COLORTERM"), term = Env("TERM");
  if (colorterm == "truecolor" || colorterm == "24bit") return SymbolColours::kDirect;
  if (term.find("256") != std::string_view::npos || term.find("direct") != std::string_view::npos)
    return SymbolColours::k256;
  if (term == "linux" || term.starts_with("vt")) return SymbolColours::k8;
  return SymbolColours::k16;
}

GraphicsChoice ChooseGraphics() {
  GraphicsChoice c;
  c.colours = SymbolColoursFromEnvironment();
  if (const char* forced = std::getenv("MORVEK_GRAPHICS"); forced && *forced) {
    if (auto mode = ImageModeNamed(forced)) {
      c.mode = *mode;
    } else {
      c.ok = false;
      c.error = "MORVEK_GRAPHICS is kitty, iterm2, sixel or symbols";
    }
    return c;
  }
  if (auto mode = ModeFromEnvironment()) c.mode = *mode;
  else if (ReportsSixel(TheBackend().DeviceAttributes(kAttributesWaitMs))) c.mode = ImageMode::kSixel;
  return c;
}

}  // namespace morv
