// The spreadsheets of office programs read as the import's rows: a table
// of an OpenDocument spreadsheet (.ods, or the flat XML of a .fods) or of an
// Excel workbook (.xlsx), each cell as the office program shows it. The
// table is the first one that is not hidden, or the one `table` names
// (letter case aside). The XML is read as it is inflated, a block at a
// time.
#pragma once
#include <string>
#include <string_view>

#include "common/xml/xml_reader.h"
#include "tools/csv/sheet_table.h"
#include "tools/csv/zip_archive.h"

namespace morv {

TableRead ReadOds(const ZipArchive& zip, const std::string& table);
TableRead ReadFlatOds(std::string_view xml, const std::string& table);
TableRead ReadXlsx(const ZipArchive& zip, const std::string& table);

// What the readers share.

// A member of the archive through the handler of `stream`. False with the
// reason in `why` when it is missing or damaged, or not XML; a handler that
// has what it needs, or has failed its table, ends the reading with
// Stop("") (the rest is never inflated).
bool ReadXmlMember(const ZipArchive& zip, std::string_view name, XmlStream& stream, std::string& why);

// Whether a table's name is the one asked for.
bool SameTableName(std::string_view name, std::string_view asked);
// "no table "X": the tables are "A", "B"" / "no table that is not hidden".
std::string NoSuchTable(const std::string& asked, const std::vector<std::string>& names);

// Text from a file as a message may show it: control characters as "?".
std::string Printable(std::string_view text);

}  // namespace morv
