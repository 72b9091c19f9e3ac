// The labels as PNG files, one below the other as on the roll, at 360 pixels
// per inch: a dot is 3 pixels across (1/120 inch) and 5 down (1/72 inch).
// A file holds whole labels and is at most kTallestPng pixels high, as high
// as common viewers open (ImageMagick's default policy among them). A grey
// line marks the top of each label after a file's first where no dot covers
// it; a file without one is 1 bit a pixel, else 2.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "common/render/label_pages.h"

namespace morv {

constexpr int kTallestPng = 16000;
static_assert(kLongestPage * kPixelsDown <= kTallestPng, "every label fits in a file");

// The name of file `n` (from 1) of a roll written to `path`: with "%d" in
// `path`, n in its place; else `path` itself, then with -2, -3 ... before
// its extension.
std::string RollFileName(const std::string& path, int n);

// Where each file's labels end: file f holds the pages from ends[f - 1]
// (0 for the first) to before ends[f].
std::vector<std::size_t> RollFileEnds(const LabelCuts& cuts);

// Writes the files, each an output file (common/output_file.h), their names
// in `written`. False, with the file and the reason in `error`, when one
// cannot be written; then none of them is left.
bool WriteRollPng(const std::string& path, const LabelPages& pages, std::vector<std::string>& written,
                  std::string& error);

}  // namespace morv
