// Contact exports as address books write them: their header rows, and rows
// of contacts in their quoting, line ends and character set.
#pragma once
#include <iconv.h>

#include <map>
#include <string>
#include <vector>

#include "tools/csv/csv_text.h"

namespace morv {

// Outlook's "Comma Separated Values" export: 92 columns, every cell quoted,
// CR LF, in the Windows code page.
inline const std::vector<std::string> kOutlookHeader = {
    "Title", "First Name", "Middle Name", "Last Name", "Suffix", "Company", "Department", "Job Title",
    "Business Street", "Business Street 2", "Business Street 3", "Business City", "Business State",
    "Business Postal Code", "Business Country/Region", "Home Street", "Home Street 2", "Home Street 3", "Home City",
    "Home State", "Home Postal Code", "Home Country/Region", "Other Street", "Other Street 2", "Other Street 3",
    "Other City", "Other State", "Other Postal Code", "Other Country/Region", "Assistant's Phone", "Business Fax",
    "Business Phone", "Business Phone 2", "Callback", "Car Phone", "Company Main Phone", "Home Fax", "Home Phone",
    "Home Phone 2", "ISDN", "Mobile Phone", "Other Fax", "Other Phone", "Pager", "Primary Phone", "Radio Phone",
    "TTY/TDD Phone", "Telex", "Account", "Anniversary", "Assistant's Name", "Billing Information", "Birthday",
    "Business Address PO Box", "Categories", "Children", "Directory Server", "E-mail Address", "E-mail Type",
    "E-mail Display Name", "E-mail 2 Address", "E-mail 2 Type", "E-mail 2 Display Name", "E-mail 3 Address",
    "E-mail 3 Type", "E-mail 3 Display Name", "Gender", "Government ID Number", "Hobby", "Home Address PO Box",
    "Initials", "Internet Free Busy", "Keywords", "Language", "Location", "Manager's Name", "Mileage", "Notes",
    "Office Location", "Organizational ID Number", "Other Address PO Box", "Priority", "Private", "Profession",
    "Referred By", "Sensitivity", "Spouse", "User 1", "User 2", "User 3", "User 4", "Web Page"};

// Google Contacts' export ("Google CSV") as it is made now: UTF-8, cells
// quoted only where they must be; address columns for as many addresses as
// a contact has.
inline const std::vector<std::string> kGoogleHeader = {
    "First Name", "Middle Name", "Last Name", "Phonetic First Name", "Phonetic Middle Name", "Phonetic Last Name",
    "Name Prefix", "Name Suffix", "Nickname", "File As", "Organization Name", "Organization Title",
    "Organization Department", "Birthday", "Notes", "Photo", "Labels", "E-mail 1 - Label", "E-mail 1 - Value",
    "E-mail 2 - Label", "E-mail 2 - Value", "Phone 1 - Label", "Phone 1 - Value", "Phone 2 - Label",
    "Phone 2 - Value", "Address 1 - Label", "Address 1 - Formatted", "Address 1 - Street", "Address 1 - City",
    "Address 1 - PO Box", "Address 1 - Region", "Address 1 - Postal Code", "Address 1 - Country",
    "Address 1 - Extended Address", "Address 2 - Label", "Address 2 - Formatted", "Address 2 - Street",
    "Address 2 - City", "Address 2 - PO Box", "Address 2 - Region", "Address 2 - Postal Code",
    "Address 2 - Country", "Address 2 - Extended Address", "Website 1 - Label", "Website 1 - Value"};

// Thunderbird's address book export ("Comma Separated"): its header ends in
// a comma.
inline const std::vector<std::string> kThunderbirdHeader = {
    "First Name", "Last Name", "Display Name", "Nickname", "Primary Email", "Secondary Email", "Screen Name",
    "Work Phone", "Home Phone", "Fax Number", "Pager Number", "Mobile Number", "Home Address", "Home Address 2",
    "Home City", "Home State", "Home ZipCode", "Home Country", "Work Address", "Work Address 2", "Work City",
    "Work State", "Work ZipCode", "Work Country", "Job Title", "Department", "Organization", "Web Page 1",
    "Web Page 2", "Birth Year", "Birth Month", "Birth Day", "Custom 1", "Custom 2", "Custom 3", "Custom 4", "Notes",
    ""};

// The table a vCard file is read into, one row per card.
inline const std::vector<std::string> kVcardHeader = {
    "Full Name", "Prefix", "Given Name", "Middle Name", "Family Name", "Suffix", "Organization", "Department",
    "PO Box", "Extended Address", "Street", "City", "Region", "Postal Code", "Country"};

using Contact = std::map<std::string, std::string>;

// A header and rows, each contact's cells under their columns; every cell
// quoted, or only those that must be.
inline std::string ExportSheet(const std::vector<std::string>& header, const std::vector<Contact>& contacts,
                               bool quote_all, const std::string& line_end) {
  const auto row = [&](const std::vector<std::string>& cells) {
    if (quote_all) {
      std::string line = CsvLine(cells);
      return line.substr(0, line.size() - 2) + line_end;
    }
    std::string line;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const std::string& cell = cells[c];
      if (c) line += ',';
      if (cell.find_first_of(",\"\r\n") == std::string::npos) {
        line += cell;
        continue;
      }
      line += '"';
      for (char ch : cell) line += ch == '"' ? std::string("\"\"") : std::string(1, ch);
      line += '"';
    }
    return line + line_end;
  };
  std::string sheet = row(header);
  for (const Contact& contact : contacts) {
    std::vector<std::string> cells;
    for (const std::string& column : header) cells.push_back(contact.count(column) ? contact.at(column) : "");
    sheet += row(cells);
  }
  return sheet;
}

// UTF-8 text in Windows-1252, as Outlook saves it.
inline std::string Windows1252(const std::string& utf8) {
  iconv_t cd = iconv_open("CP1252", "UTF-8");
  std::string out(utf8.size(), '\0');
  char* in = const_cast<char*>(utf8.data());
  char* at = out.data();
  std::size_t in_left = utf8.size(), out_left = out.size();
  iconv(cd, &in, &in_left, &at, &out_left);
  iconv_close(cd);
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace morv
