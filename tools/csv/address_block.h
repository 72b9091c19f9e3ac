// The contact exports of address books, told by their header rows, and the
// standard address block each contact becomes: name, company, street lines,
// postcode and city on one line (city, region and postcode in the US and
// Canada), country.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/csv/address_template.h"

namespace morv {

struct ContactExport;

// The export whose columns the header holds; nullptr for none.
const ContactExport* RecogniseExport(const std::vector<std::string>& header);
// "Outlook", "Google Contacts", "Thunderbird", "vCard".
std::string_view ExportName(const ContactExport& e);
// "an Outlook contacts export", ... "vCards".
std::string_view ExportWhat(const ContactExport& e);

// The address blocks of an export's rows, its columns found in its header
// once.
class AddressBlocks {
 public:
  AddressBlocks(const ContactExport& e, const std::vector<std::string>& header);
  // A contact's block; `used` gets the places of the cells it was made of.
  // Empty when the contact has no postal address.
  std::vector<BlockLine> Of(const std::vector<std::string>& row, std::vector<std::size_t>& used) const;

 private:
  struct Address {
    std::vector<int> street;  // its lines, in order
    int po_box, city, region, postcode, country, label;
  };
  const ContactExport& export_;
  std::vector<int> name_parts_;
  int full_name_, company_;
  std::vector<Address> addresses_;  // in the order they are preferred
};

}  // namespace morv
