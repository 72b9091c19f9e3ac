// The version morvek's screens show ("Morvek v8.4", "MORVEK v8.4"): the
// suite's major and minor version, held so by a test.
#pragma once
#include <string_view>

namespace morv {

constexpr std::string_view kMorvekVersion = "v8.4";

}  // namespace morv
