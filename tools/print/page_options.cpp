#include "tools/print/page_options.h"

#include <charconv>
#include <cmath>

#include "common/sheets/sheet_template.h"

namespace morv {
namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;

bool Number(std::string_view text, double& n) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(n);
}

bool Count(std::string_view text, std::size_t& n) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() && n > 0;
}

}  // namespace

bool TakePageOption(const std::vector<std::string>& args, std::size_t& i, PageOptions& options, std::string& bad) {
  const std::string& a = args[i];
  if (a == "--outlines") {
    options.outlines = true;
    return true;
  }
  if (a != "--look" && a != "--sheet" && a != "--first" && a != "--offset") return false;
  if (i + 1 == args.size()) {
    bad = a + " needs a value";
    return false;
  }
  const std::string& value = args[++i];
  if (a == "--look") {
    Look look;
    if (!ParseLook(value, look)) bad = "--look is text or dots";
    options.look = look;
  } else if (a == "--sheet") {
    options.sheet = value;
  } else if (a == "--first") {
    if (!Count(value, options.first)) bad = "--first is a cell's number, from 1";
  } else {
    const std::size_t comma = value.find(',');
    double x = 0, y = 0;
    if (comma == std::string::npos || !Number(std::string_view(value).substr(0, comma), x) ||
        !Number(std::string_view(value).substr(comma + 1), y))
      bad = "--offset is X,Y in millimetres, right and down (2.5,-1)";
    options.offset_x = x;
    options.offset_y = y;
  }
  return bad.empty();
}

bool MakePagePlan(const PageOptions& options, TargetKind kind, std::string_view printer, PagePlan& plan,
                  std::string& why) {
  plan = PagePlanFromEnvironment();
  // The options say what the environment would.
  if (options.look) {
    plan.look = *options.look;
    if (plan.refusal.starts_with("MORVEK_LOOK")) plan.refusal.clear();
  }
  if (!options.sheet.empty()) {
    if (plan.refusal.starts_with("MORVEK_SHEET")) plan.refusal.clear();
    plan.sheet.emplace();
    if (!FindSheet(options.sheet, plan.sheet->sheet, why)) return false;
  }
  const bool sheet_options = options.first > 0 || options.offset_x || options.outlines;
  if (!plan.sheet) {
    why = "--first, --offset and --outlines go with --sheet";
    return !sheet_options;
  }
  if (kind != TargetKind::kPdf && kind != TargetKind::kPrint) {
    // MORVEK_SHEET is for the targets that draw pages.
    if (options.sheet.empty() && !sheet_options) {
      plan.sheet.reset();
      return true;
    }
    why = "--sheet prints on pdf:PATH and print:QUEUE targets, not on " +
          (printer.empty() ? std::string("a printer's raw bytes") : std::string(printer));
    return false;
  }
  const SheetTemplate& sheet = plan.sheet->sheet;
  const std::size_t cells = SheetCells(sheet).size();
  if (options.first > cells) {
    why = "--first " + std::to_string(options.first) + ": " + sheet.Name() + " has " + std::to_string(cells) +
          " labels a sheet";
    return false;
  }
  plan.sheet->first = options.first == 0 ? 1 : options.first;
  plan.sheet->offset_x = options.offset_x.value_or(0) * kPointsPerMillimetre;
  plan.sheet->offset_y = options.offset_y.value_or(0) * kPointsPerMillimetre;
  if (std::fabs(plan.sheet->offset_x) > sheet.paper_width || std::fabs(plan.sheet->offset_y) > sheet.paper_height) {
    why = "--offset moves the labels off the paper";
    return false;
  }
  plan.sheet->outlines = options.outlines;
  return true;
}

}  // namespace morv
