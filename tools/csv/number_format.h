// A number as a spreadsheet cell shows it, from the cell's number format
// code as an .xlsx keeps it: General; digits with zeros in front (00000 for
// a postcode), decimals, thousands, percent, text around and between the
// digits ("(000) 000-0000"), sections for negative numbers and zero, simple
// conditions; dates and times as ISO 8601 (2024-03-15, 14:30). What the
// format code says beyond these (fractions, exponents) shows as General.
// Decimals take a point and thousands a comma, as the codes write them.
#pragma once
#include <string>
#include <string_view>

namespace morv {

// Up to 15 significant digits, a whole number without a point, E+ for the
// largest and smallest.
std::string GeneralNumber(double value);

// The format codes of an .xlsx's built-in formats 0 to 49 that are not
// General or text; empty for those.
std::string_view BuiltInFormat(int id);

// `date1904`: the workbook counts its dates from 1904 (as old Macs did).
std::string FormatNumber(double value, std::string_view code, bool date1904 = false);

}  // namespace morv
