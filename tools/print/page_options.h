// morvprint's options of the pages pdf: and print: targets draw: --look,
// and the labels onto sheets with --sheet NAME, --first N, --offset X,Y and
// --outlines.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/printer/printer_target.h"
#include "common/printer/rendered_channels.h"

namespace morv {

struct PageOptions {
  std::optional<Look> look;
  std::string sheet;       // the template's name; empty for a page a label
  std::size_t first = 0;   // the first cell, from 1; 0 when not given
  std::optional<double> offset_x, offset_y;  // millimetres
  bool outlines = false;
};

// The option at args[i] (with its value, i moved past it) when it is one of
// these: true. False when it is none; false with `bad` saying why when its
// value is not understood.
bool TakePageOption(const std::vector<std::string>& args, std::size_t& i, PageOptions& options, std::string& bad);

// The plan for a target of `kind`, named `printer` (MORVEK_LOOK and
// MORVEK_SHEET where the options do not say); false with why not: sheet
// options without a sheet, a sheet for a target that prints raw bytes, a
// template not found, a first cell past the sheet's last, an offset past
// the paper.
bool MakePagePlan(const PageOptions& options, TargetKind kind, std::string_view printer, PagePlan& plan,
                  std::string& why);

}  // namespace morv
