// The labels as a PNG, one below the other as on the roll, at 360 pixels per
// inch: a dot is 3 pixels across (1/120 inch) and 5 down (1/72 inch). A grey
// line marks the top of each label after the first where no dot covers it.
#pragma once
#include <string>

#include "preview/label_pages.h"

namespace morv {

constexpr int kPixelsPerInch = 360;
constexpr int kPixelsAcross = kPixelsPerInch / kDotsAcross;  // per dot
constexpr int kPixelsDown = kPixelsPerInch / kDotsDown;

// False, with the reason in `error`, when the file cannot be written.
bool WriteRollPng(const std::string& path, const LabelPages& pages, std::string& error);

}  // namespace morv
