// The numbers of template files: lengths ("12.5mm", "0.5 in", "9", "0 pt")
// and counts ("3", "0x10", "010").
#pragma once
#include <string>
#include <string_view>

namespace morv {

// In points; a bare number is points, else pt, in, mm, cm or pc after it
// (spaces allowed around). An empty number counts as 0, as some shipped
// files have it ("", "in"). False for anything else, and for lengths beyond
// any paper.
bool ParseLength(std::string_view text, double& points);

// A whole number in decimal, hexadecimal (0x) or octal (a leading 0), at
// most `largest`. False otherwise.
bool ParseCount(std::string_view text, int largest, int& count);

// A length as people read it on a sheet's box: millimetres to a tenth, "63.5".
std::string InMillimetres(double points);

}  // namespace morv
