// The deliverer's texts: who made the suite and where bug reports go. The
// editor's footer, exit screen and shell error box and the banners of
// morvtidy and morvlift all take them from here.
#pragma once
#include <string_view>

namespace morv {

// The author's credit: 20 characters ending with the year.
constexpr std::string_view kAuthorCredit = "Morvek Develop. 2026";
// The same with the year of the version 6 lists, for morvlift's banner.
constexpr std::string_view kLiftCredit = "Morvek Develop. 1990";

// Where bug reports go: a name and two address lines (at most 80 characters
// each), shown on the exit screen; the name also ends the shell's error box.
constexpr std::string_view kContactName = "The Morvek Developers";
constexpr std::string_view kContactStreet = "Issue tracker of the morvek label suite";
constexpr std::string_view kContactTown = "(how to report: README.md, \"Bug reports\")";

}  // namespace morv
