// How this terminal shows pictures: MORVEK_GRAPHICS when set, else what
// chafa knows from the environment (kitty, iTerm2 and the sixel terminals it
// lists), else sixel when the terminal says it has them in its answer to the
// primary device attributes query (attribute 4, as xterm -ti vt340), else
// character symbols.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "common/graphics/presenter.h"

namespace morv {

// How long the terminal has to answer the attributes query.
constexpr int kAttributesWaitMs = 250;

struct GraphicsChoice {
  bool ok = true;
  std::string error;  // when not ok: why
  ImageMode mode = ImageMode::kSymbols;
};

// Asks the terminal (through TheBackend()) only when nothing else decides.
GraphicsChoice ChooseGraphics();

// Whether attribute 4 is among the parameters of a reply ("?63;1;4;6").
bool ReportsSixel(std::string_view attributes);

// The largest sixel image of a reply to the graphics attributes query
// ("?2;0;1000;1000": item 2, status 0 for success, width, height); none
// when it is another item, a failure or no size (mlterm's "?1;3;0").
std::optional<PixelSize> SixelLimit(std::string_view reply);

}  // namespace morv
